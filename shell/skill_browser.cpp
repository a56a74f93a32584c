/*
 * Lists the skills of the rules database and describes the chosen one. Each activation reads and
 * sorts the names anew, and choosing a row reads its description into the text area. Both reads
 * run inside RunLookup, so a failed one is reported there and the activation its error box gives
 * back starts no second refill.
 */
#include "shell/skill_browser.h"

#include <QAction>
#include <algorithm>

#include "platform/widgets/builders.h"
#include "rules/module1.h"
#include "shell/app.h"

namespace quorvant {

using namespace platform::build;

static QPointer<SkillBrowser> theSkillBrowser;

SkillBrowser::SkillBrowser() {
  Layout();
  CreateControls();
}

void SkillBrowser::Layout() {
  setWindowTitle("Skills");
  SetContentSize(401, 228, true);
}

void SkillBrowser::CreateControls() {
  _CreateControls0();
}

void SkillBrowser::_CreateControls0() {
  QWidget* w = Content();
  SkillsListbox = control<platform::ListBox>(w, "SkillsListbox", 20, 14, 175, 194);
  SkillsListbox->setSelectionMode(QAbstractItemView::SingleSelection);
  SkillsListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SkillsListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SkillsListbox->setAttribute(Qt::WA_MacShowFocusRect, false);
  SkillsListbox->setFocusPolicy(Qt::StrongFocus);
  SkillsListbox->setAccessibleName("Skills");
  SkillsListbox->Change = [this] { SkillsListbox_Change(); };

  SkillsTextArea1 = control<platform::TextArea>(w, "SkillsTextArea1", 214, 14, 167, 194);
  SkillsTextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SkillsTextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SkillsTextArea1->setAttribute(Qt::WA_MacShowFocusRect, false);
  SkillsTextArea1->setFocusPolicy(Qt::StrongFocus);
  SkillsTextArea1->setAccessibleName("Skill description");
}

void SkillBrowser::Event_Activate() {
  RunLookup([this] {
    // Without this each activation would add the whole list once more below the old rows.
    SkillsListbox->DeleteAllRows();
    QStringList names = Module1::GetAllSkills();
    // Ascending as a reader expects it: case aside, then case for names that differ only so.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
      // For "admin", "Broker" and "Admin" the first comparison puts both spellings of admin before
      // "Broker"; they tie at 0, and the plain comparison then puts "Admin" first. The plain one
      // alone would put "Broker" before "admin".
      const int c = QString::compare(a, b, Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a < b;
    });
    for (const QString& name : names) SkillsListbox->AddRow(name);
  });
}

void SkillBrowser::SkillsListbox_Change() {
  RunLookup(
      [this] { SkillsTextArea1->SetText(Module1::GetSkillDescription(SkillsListbox->Text())); });
}

// Closing by the close box bypasses the menu command, so the item's text is set back here; the
// next command then shows the window.
void SkillBrowser::Event_Close() {
  if (QAction* item = MenuBar1()->Item("ShowSkillsMenuItem")) item->setText("Show Skills");
}

}  // namespace quorvant

quorvant::SkillBrowser* SkillBrowser() {
  return platform::SingleInstance(quorvant::theSkillBrowser);
}
