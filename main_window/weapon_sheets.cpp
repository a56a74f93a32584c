#include "main_window/weapon_sheets.h"

#include <QEvent>

#include "main_window/main.h"
#include "platform/widgets/accessible.h"
#include "platform/widgets/builders.h"
#include "platform/widgets/seams.h"
#include "rules/module1.h"

namespace quorvant {

using namespace platform::build;

WeaponSheet::WeaponSheet(const QString& className, const QString& prefix,
                         std::function<QString(const QString&)> describe)
    : platform::Sheet(::Main()),
      RadioButton(prefix + "RadioButton"),
      describe_(std::move(describe)) {
  setObjectName(className);
  setWindowTitle("Untitled");
  resize(401, 282);
  setMinimumSize(64, 64);
  Button = button(this, prefix + "Button", 301, 242, 80, 20, "Select");
  Button->setDefault(true);
  Button->SetDefaultButton(true);
  TextArea = control<platform::TextArea>(this, prefix + "TextArea", 182, 96, 199, 102);
  TextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea->setFocusPolicy(Qt::NoFocus);
  platform::SetSmallFont(TextArea);
  DescLabel = label(this, prefix + "DescLabel", 34, 95, 136, 20, "Weapon description:", 2);
  PopupMenu = control<platform::PopupMenu>(this, prefix + "PopupMenu", 182, 63, 199, 20);
  radio(RadioButton, this, 0, 20, 63, 128, 20, "Select a weapon:");
  radio(RadioButton, this, 1, 20, 210, 232, 20, "Increase skill in selected weapon");
  Label =
      label(this, prefix + "Label", 67, 14, 266, 20, "Select a weapon, then select an option", 1);
  // The popup's caption is the option beside it, which labels it; the description has a label
  // of its own.
  PopupMenu->setAccessibleName("Weapon");
  platform::SetLabelledBy(PopupMenu, RadioButton(0));
  DescLabel->setBuddy(TextArea);
  // Tab goes round the popup, the options (one stop) and Select, in the order they were made
  // in; the sheet opens on the popup.
  tabStop(PopupMenu);
  tabStop(Button);
  PopupMenu->setFocus();
  Button->Action = [this] { Button_Action(); };
  PopupMenu->Change = [this] { PopupMenu_Change(); };
  RadioButton.Action = [this](platform::RadioButton* b) { RadioButton_Action(b); };
}

bool WeaponSheet::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Event_Activate();
  return platform::Sheet::event(e);
}

void WeaponSheet::PopupMenu_Change() {
  QString weapon = PopupMenu->Text();
  TextArea->SetText(describe_(weapon));
  bool held = Module1::HasBenefit(weapon);
  RadioButton(1)->setEnabled(held);
  // Only a weapon held can be raised: a disabled option gives way to taking the weapon.
  if (!held && RadioButton(1)->Value()) RadioButton(0)->SetValue(true);
}

void WeaponSheet::RadioButton_Action(platform::RadioButton* button) {
  Button->setEnabled(button->Index == 0 || button->Index == 1);
}

void WeaponSheet::Event_Activate() {
  if (!RadioButton(0)->Value() && !RadioButton(1)->Value()) Button->setEnabled(false);
}

void WeaponSheet::Button_Action() {
  QString weapon = PopupMenu->Text();
  // An empty list leaves no weapon to record: a nameless benefit or skill would be no gain.
  if (!weapon.isEmpty()) {
    if (RadioButton(0)->Value()) {
      Module1::AddBenefit(weapon);
      Module1::AddToLog("Weapon: " + weapon);
    } else if (RadioButton(1)->Value()) {
      Module1::AddSkill(weapon);
      Module1::AddToLog(weapon + " +1");
    }
  }
  CloseSheet();
}

SelectBladeDialog::SelectBladeDialog()
    : WeaponSheet("SelectBladeDialog", "Blade", Module1::GetBladeDescription) {
  // The title is the design's; a screen reader says what the sheet asks.
  setAccessibleName("Select a blade");
}

SelectGunDialog::SelectGunDialog()
    : WeaponSheet("SelectGunDialog", "Gun", Module1::GetGunDescription) {
  setAccessibleName("Select a gun");
}

void ShowWeaponSheet(WeaponSheet* sheet, const QStringList& weapons) {
  sheet->PopupMenu->DeleteAllRows();
  for (const QString& w : weapons) sheet->PopupMenu->AddRow(w);
  sheet->PopupMenu->SetListIndex(0);
  platform::ShowSheet(sheet, ::Main());
}

static QPointer<SelectBladeDialog> theBladeSheet;
static QPointer<SelectGunDialog> theGunSheet;

}  // namespace quorvant

quorvant::SelectBladeDialog* SelectBladeDialog() {
  return platform::SingleInstance(quorvant::theBladeSheet);
}
quorvant::SelectGunDialog* SelectGunDialog() {
  return platform::SingleInstance(quorvant::theGunSheet);
}
