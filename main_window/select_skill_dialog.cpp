#include "main_window/select_skill_dialog.h"

#include "main_window/main.h"
#include "platform/widgets/builders.h"
#include "platform/widgets/seams.h"
#include "rules/module1.h"

namespace quorvant {

using namespace platform::build;

static QPointer<SelectSkillDialog> theSheet;

SelectSkillDialog::SelectSkillDialog() : platform::Sheet(::Main()) {
  setObjectName("SelectSkillDialog");
  setWindowTitle("Untitled");
  // The title is the design's; a screen reader says what the sheet asks.
  setAccessibleName("Select a skill");
  setFixedSize(401, 288);
  SelectSkillButton = button(this, "SelectSkillButton", 301, 248, 80, 20, "Select");
  SelectSkillButton->setDefault(true);
  SelectSkillButton->SetDefaultButton(true);
  SkillsPopupMenu = control<platform::PopupMenu>(this, "SkillsPopupMenu", 182, 63, 199, 20);
  SkillsLabel = label(this, "SkillsLabel", 20, 14, 361, 20, "", 1);
  SkillsSelectLabel =
      label(this, "SkillsSelectLabel", 20, 63, 150, 20, "Select an available skill:", 2);
  SkillsDescLabel = label(this, "SkillsDescLabel", 59, 95, 111, 20, "Skill description:", 2);
  SkillsTextArea = control<platform::TextArea>(this, "SkillsTextArea", 182, 96, 199, 140);
  SkillsTextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SkillsTextArea->setFocusPolicy(Qt::NoFocus);
  platform::SetSmallFont(SkillsTextArea);
  SkillsSelectLabel->setBuddy(SkillsPopupMenu);
  SkillsDescLabel->setBuddy(SkillsTextArea);
  // Tab goes round the popup and Select; the sheet opens on the popup.
  tabStop(SkillsPopupMenu);
  tabStop(SelectSkillButton);
  SkillsPopupMenu->setFocus();
  SelectSkillButton->Action = [this] { SelectSkillButton_Action(); };
  SkillsPopupMenu->Change = [this] { SkillsPopupMenu_Change(); };
}

void SelectSkillDialog::SkillsPopupMenu_Change() {
  SkillsTextArea->SetText(Module1::GetSkillDescription(SkillsPopupMenu->Text()));
}

void SelectSkillDialog::SelectSkillButton_Action() {
  Module1::SkillSelection = SkillsPopupMenu->Text();
  CloseSheet();
}

void ShowSkillPicker() {
  QString group = Module1::SkillSelection;
  SelectSkillDialog* sheet = ::SelectSkillDialog();
  sheet->SkillsLabel->SetText(group + " requires a specific Skill selection");
  sheet->SkillsPopupMenu->DeleteAllRows();
  for (const QString& name : Module1::GetSkillSet(group)) sheet->SkillsPopupMenu->AddRow(name);
  // A group without members leaves nothing selected, and the choice comes back empty.
  sheet->SkillsPopupMenu->SetListIndex(0);
  // Only Select gives a choice: a sheet ended by Quit leaves none, never the group's own name.
  Module1::SkillSelection.clear();
  platform::ShowSheet(sheet, ::Main());
}

}  // namespace quorvant

quorvant::SelectSkillDialog* SelectSkillDialog() {
  return platform::SingleInstance(quorvant::theSheet);
}
