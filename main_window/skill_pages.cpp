// Pages 3, 6, 8 and 9: the owner/captain's confirmation, the senior officer's option, and the
// skill tables.
#include "main_window/main.h"
#include "main_window/skill_tables.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"

namespace quorvant {

using namespace Module1;

void Main::AssignmentConfirmButton_Action() {
  AssignmentConfirm = AssignmentConfirmCheckBox->Value() ? 2 : 1;
  PagePanel1->SetValue(5);
}

void Main::O4DMButton_Action() {
  AssignmentDM = O4DMCheckBox->Value();
  PagePanel1->SetValue(5);
}

void Main::SkillRadioButton_Action(platform::RadioButton*) {
  SkillButton->setEnabled(true);
}
void Main::FTSkillRadioButton_Action(platform::RadioButton*) {
  FTSkillButton->setEnabled(true);
}

namespace {

// Adds skills, then logs each gain, in the order given.
void addAndLog(const QStringList& skills) {
  for (const QString& s : skills) AddSkill(s);
  for (const QString& s : skills) AddToLog(s + " +1");
}

// Applies one skill-table result: a raise, a skill group resolved by the picker, or a skill.
// False when Quit ended the picker: the year then takes no further step.
bool applySkillResult(const QString& result) {
  if (result.startsWith('+')) {
    IncAttribute(result);
  } else if (result == "Blade Combat" || result == "Gun Combat" || result == "Vehicle") {
    SkillSelection = result;
    DoSkillPicker();
    if (platform::Quitting()) return false;
    QString choice = SkillSelection;
    if (choice == "Handgun")
      addAndLog({"Automatic Pistol", "Revolver", "Body Pistol"});
    else if (choice == "Laser Weapons")
      addAndLog({"Laser Carbine", "Laser Rifle"});
    else if (!choice.isEmpty())
      addAndLog({choice});
  } else if (!result.isEmpty()) {
    addAndLog({result});
  }
  return true;
}

int firstOn(const platform::RadioArray& array) {
  for (int i = 0; i < array.Count(); ++i)
    if (array(i)->Value()) return i;
  return -1;
}

}  // namespace

void Main::SkillButton_Action() {
  int member = firstOn(SkillRadioButton);
  if (member < 0) return;
  TakeSkill(member == 7 ? GetDepartmentSkill(DepartmentText->text())
                        : GetSkillTableSkill(skill_tables::Page8[member]->name));
}

void Main::FTSkillButton_Action() {
  int member = firstOn(FTSkillRadioButton);
  if (member < 0) return;
  TakeSkill(GetSkillTableSkill(skill_tables::Page9[member]->name));
}

// After a promotion's extra skill the year goes back to page 5 for its own skill decision;
// after the year's own skill it ends.
void Main::TakeSkill(const QString& result) {
  if (!applySkillResult(result)) return;
  if (PromotionSkill)
    PagePanel1->SetValue(5);
  else
    EndAssignmentYear();
}

}  // namespace quorvant
