// The About command and the View toggles of the two reference windows.
#include <QAction>

#include "shell/about_box.h"
#include "shell/app.h"
#include "shell/rank_browser.h"
#include "shell/skill_browser.h"

namespace quorvant {

namespace {

// A View item's text is its state: the show text shows the window (built when none exists), the
// hide text hides it and keeps it; any other text leaves everything as it is.
template <class W>
void Toggle(const char* itemName, const QString& showText, const QString& hideText,
            W* (*window)()) {
  QAction* item = MenuBar1()->Item(itemName);
  if (!item) return;
  if (item->text() == showText) {
    W* w = window();
    w->show();
    w->raise();
    w->activateWindow();
    item->setText(hideText);
  } else if (item->text() == hideText) {
    window()->hide();
    item->setText(showText);
  }
}

}  // namespace

bool App::_AboutMenuItem_Action() {
  quorvant::AboutBox* box = ::AboutBox();
  box->show();
  box->raise();
  box->activateWindow();
  return true;
}

bool App::_ShowSkillsMenuItem_Action() {
  Toggle("ShowSkillsMenuItem", "Show Skills", "Hide Skills", &::SkillBrowser);
  return true;
}

bool App::_ShowRanksMenuItem_Action() {
  Toggle("ShowRanksMenuItem", "Show Ranks", "Hide Ranks", &::RankBrowser);
  return true;
}

}  // namespace quorvant
