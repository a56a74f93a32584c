// Pages 10 and 11: reenlistment and the mustering-out rolls.
#include "main_window/main.h"
#include "main_window/weapon_sheets.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"

namespace quorvant {

using namespace Module1;

void Main::ReenlistRadioButton_Action(platform::RadioButton*) {
  ReenlistButton->setEnabled(true);
}

void Main::ReenlistButton_Action() {
  bool nextTerm;
  if (ReenlistRadioButton(0)->Value()) {
    int dm = GetBool("Officer") ? 1 : 0;
    nextTerm = Roll2Dice() + dm >= 4;
    AddToLog(nextTerm ? "Reenlistment successful" : "Forced to muster out");
  } else {
    nextTerm = Roll2Dice() == 12;
    AddToLog(nextTerm ? "Mustering out denied" : "Mustering out of service");
  }
  if (!nextTerm) {
    PagePanel1->SetValue(11);
    return;
  }
  SetTerm(GetInt("Term") + 1, 1);
  bool seniorOfficer =
      DepartmentText->text() != "Free Trader" && GetBool("Officer") && GetInt("Rank") >= 4;
  PagePanel1->SetValue(seniorOfficer ? 6 : 5);
}

void Main::MusterRadioButton_Action(platform::RadioButton* button) {
  MusterButton->setEnabled(button->Index == 0 || button->Index == 1);
}

void Main::MusterButton_Action() {
  // The rolls are spent: a press that still reaches the button takes none.
  if (TotalRolls <= 0) return;
  if (MusterRadioButton(0)->Value()) {
    DoMaterialBenefit();
  } else if (MusterRadioButton(1)->Value()) {
    int amount = GetCashBenefit(LineText->text());
    AddToLog("Cash benefit: CR" + QString::number(amount));
    SaveInt("Cash", amount + GetInt("Cash"));
    --CashRolls;
    --TotalRolls;
  }
  if (platform::Quitting()) return;
  MusterCashLabel->SetText(QString::number(CashRolls));
  MusterTotalLabel->SetText(QString::number(TotalRolls));
  if (CashRolls <= 0) {
    MusterRadioButton(1)->setEnabled(false);
    MusterCLabel->setEnabled(false);
    MusterDMCLabel->setEnabled(false);
    // The rolls left after the cash rolls are all material rolls, taken at once.
    while (TotalRolls > 0 && !platform::Quitting()) DoMaterialBenefit();
    if (platform::Quitting()) return;
  }
  if (TotalRolls <= 0) PagePanel1->SetValue(7);
}

void Main::DoMaterialBenefit() {
  QString benefit = GetMaterialBenefit(LineText->text());
  if (benefit.startsWith('+')) {
    IncAttribute(benefit);
    if (benefit.mid(1, 1) == "2") IncAttribute(benefit);
  } else if (benefit == "Blade") {
    ShowWeaponSheet(::SelectBladeDialog(), GetBladeSet());
  } else if (benefit == "Gun") {
    ShowWeaponSheet(::SelectGunDialog(), GetGunSet());
  } else if (!benefit.isEmpty()) {
    AddToLog("Benefit: " + benefit);
    AddBenefit(benefit);
  }
  // Quit ended a weapon sheet: the roll records nothing and the mustering out goes no further.
  if (platform::Quitting()) return;
  --TotalRolls;
  if (TotalRolls < CashRolls) CashRolls = TotalRolls;
}

}  // namespace quorvant
