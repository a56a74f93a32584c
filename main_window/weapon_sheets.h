#pragma once
// The blade and gun sheets: the user picks a weapon and takes it as a possession or as one more
// level of skill in a weapon already held.

#include <QPointer>
#include <functional>

#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"

namespace quorvant {

class WeaponSheet : public platform::Sheet {
 public:
  // prefix names the controls ("Blade", "Gun"); describe gives a weapon's description.
  WeaponSheet(const QString& className, const QString& prefix,
              std::function<QString(const QString&)> describe);
  void Open() { Event_Activate(); }

  platform::PushButton* Button;
  platform::TextArea* TextArea;
  platform::Label* DescLabel;
  platform::PopupMenu* PopupMenu;
  platform::RadioArray RadioButton;
  platform::Label* Label;

  void Button_Action();
  void PopupMenu_Change();
  void RadioButton_Action(platform::RadioButton* button);
  void Event_Activate();

 protected:
  bool event(QEvent* e) override;

 private:
  std::function<QString(const QString&)> describe_;
};

class SelectBladeDialog : public WeaponSheet {
 public:
  SelectBladeDialog();
};

class SelectGunDialog : public WeaponSheet {
 public:
  SelectGunDialog();
};

// Fills the sheet's popup with weapons, selects the first and shows it modally over the main
// window.
void ShowWeaponSheet(WeaponSheet* sheet, const QStringList& weapons);

}  // namespace quorvant

quorvant::SelectBladeDialog* SelectBladeDialog();
quorvant::SelectGunDialog* SelectGunDialog();
