#pragma once
// The skill picker: a sheet over the main window that asks for one skill of a skill group.

#include <QPointer>

#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"

namespace quorvant {

class SelectSkillDialog : public platform::Sheet {
 public:
  SelectSkillDialog();
  void Open() {}

  platform::PushButton* SelectSkillButton;
  platform::PopupMenu* SkillsPopupMenu;
  platform::Label* SkillsLabel;
  platform::Label* SkillsSelectLabel;
  platform::Label* SkillsDescLabel;
  platform::TextArea* SkillsTextArea;

  void SkillsPopupMenu_Change();
  void SelectSkillButton_Action();
};

// Fills the picker with the group in Module1::SkillSelection and shows it modally; on return
// Module1::SkillSelection holds the skill chosen.
void ShowSkillPicker();

}  // namespace quorvant

// The one picker sheet, built when none is open.
quorvant::SelectSkillDialog* SelectSkillDialog();
