#pragma once
// The skill reference window: every skill of the rules database, sorted, with the description of
// the one chosen.

#include <QPointer>

#include "platform/widgets/controls.h"
#include "shell/floating_window.h"

namespace quorvant {

class SkillBrowser : public ReferenceWindow {
 public:
  SkillBrowser();
  platform::ListBox* SkillsListbox;
  platform::TextArea* SkillsTextArea1;

  void SkillsListbox_Change();

 protected:
  // Fills the list anew, sorted, with no row chosen.
  void Event_Activate() override;
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
  void _CreateControls0();
};

}  // namespace quorvant

// The skill window; built when none is open.
quorvant::SkillBrowser* SkillBrowser();
