/*
 * Shows a department's officer ranks and what the chosen one requires, read through Module1.
 * Activating the window or changing the department refills the titles and then the qualifications;
 * changing the title renews the qualifications alone. These handlers go through RunLookup, which
 * reports a failed read and keeps the closing error box from starting another refill.
 */
#include "shell/rank_browser.h"

#include <QAction>

#include "platform/widgets/builders.h"
#include "rules/module1.h"
#include "shell/app.h"

namespace quorvant {

using namespace platform::build;

// Turns null by itself when the window is destroyed, so no dangling pointer stays behind.
static QPointer<RankBrowser> theRankBrowser;

RankBrowser::RankBrowser() {
  Layout();
  CreateControls();
}

void RankBrowser::Layout() {
  setWindowTitle("Officer Ranks");
  SetContentSize(360, 149, true);
  CenterOnScreen();
}

void RankBrowser::CreateControls() {
  _CreateControls0();
}

static platform::PopupMenu* popup(QWidget* w, const char* name, int left, int top, int width,
                                  int height, const QStringList& rows) {
  auto* p = control<platform::PopupMenu>(w, name, left, top, width, height);
  for (const QString& row : rows) p->AddRow(row);
  p->SetListIndex(0);
  return p;
}

void RankBrowser::_CreateControls0() {
  QWidget* w = Content();
  RankDeptPopupMenu =
      popup(w, "RankDeptPopupMenu", 125, 13, 139, 20,
            {"Deck", "Engineering", "Purser", "Administration", "Sales", "Free Trader"});
  // Set after popup() has chosen row 0, so building the window starts no lookup.
  RankDeptPopupMenu->Change = [this] { RankDeptPopupMenu_Change(); };
  RankLabel = label(w, "RankLabel", 32, 14, 81, 20, "Department:", 2, false);
  RankLabel1 = label(w, "RankLabel1", 78, 46, 35, 20, "Title:", 2, false);
  RankTitlePopupMenu =
      popup(w, "RankTitlePopupMenu", 125, 45, 215, 20, {"O3 - Assistant Station Head"});
  RankTitlePopupMenu->Change = [this] { RankTitlePopupMenu_Change(); };
  RankLabel3 = label(w, "RankLabel3", 125, 94, 182, 35,
                     "Mechanical-1 or Electronics-1 or Gravitics-1", 0, true);
  RankLabel2 = label(w, "RankLabel2", 20, 78, 93, 35, "Required Qualifications:", 2, true);
  // The keyboard reaches both popups with Tab.
  RankDeptPopupMenu->setFocusPolicy(Qt::TabFocus);
  RankTitlePopupMenu->setFocusPolicy(Qt::TabFocus);
  // Each popup is spoken by its label.
  RankLabel->setBuddy(RankDeptPopupMenu);
  RankLabel1->setBuddy(RankTitlePopupMenu);
  RankLabel2->setBuddy(RankLabel3);
}

void RankBrowser::Event_Activate() {
  RunLookup([this] { RefillTitles(); });
}

void RankBrowser::RankDeptPopupMenu_Change() {
  RunLookup([this] { RefillTitles(); });
}

void RankBrowser::RankTitlePopupMenu_Change() {
  RunLookup([this] { ShowQualifications(); });
}

void RankBrowser::RefillTitles() {
  // Emptied before the read, so that a read that fails leaves no titles of the former department.
  RankTitlePopupMenu->DeleteAllRows();
  for (const QString& entry : Module1::GetRankSet(RankDeptPopupMenu->Text()))
    RankTitlePopupMenu->AddRow(entry);
  {
    // The qualifications follow below, once: a change event here would read them twice.
    QSignalBlocker quiet(RankTitlePopupMenu);
    RankTitlePopupMenu->SetListIndex(0);
  }
  ShowQualifications();
}

// For "O3 - Assistant Station Head", mid(5) drops the five characters "O3 - " and "Assistant
// Station Head" is looked up; a two-digit rank would leave a stray space before the title.
void RankBrowser::ShowQualifications() {
  // No title (none listed, or the list could not be read): nothing to look up, and a failed
  // read has been reported already.
  if (RankTitlePopupMenu->ListIndex() < 0) {
    RankLabel3->SetText("");
    return;
  }
  // The entry is "O" + rank digit + " - " + title.
  RankLabel3->SetText(
      Module1::GetQualifications(RankDeptPopupMenu->Text(), RankTitlePopupMenu->Text().mid(5)));
}

void RankBrowser::Event_Close() {
  // The View command takes the item's text as the window's state: left at "Hide Ranks", its next
  // use would hide instead of show.
  if (QAction* item = MenuBar1()->Item("ShowRanksMenuItem")) item->setText("Show Ranks");
}

}  // namespace quorvant

quorvant::RankBrowser* RankBrowser() {
  return platform::SingleInstance(quorvant::theRankBrowser);
}
