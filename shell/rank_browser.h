#pragma once
// The officer rank reference window: a department, its officer ranks and titles, and what the
// chosen rank requires.

#include <QPointer>

#include "platform/widgets/controls.h"
#include "shell/floating_window.h"

namespace quorvant {

class RankBrowser : public ReferenceWindow {
 public:
  RankBrowser();
  platform::PopupMenu* RankDeptPopupMenu;
  platform::Label* RankLabel;
  platform::Label* RankLabel1;
  platform::PopupMenu* RankTitlePopupMenu;
  platform::Label* RankLabel3;
  platform::Label* RankLabel2;

  void RankDeptPopupMenu_Change();
  void RankTitlePopupMenu_Change();

 protected:
  // Lists the chosen department's titles again, from the first.
  void Event_Activate() override;
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void RefillTitles();
  void ShowQualifications();
};

}  // namespace quorvant

// The rank window; built when none is open.
quorvant::RankBrowser* RankBrowser();
