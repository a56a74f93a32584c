// The Roll: a new character with its six characteristics, noble title and term 0.
#include "main_window/main.h"
#include "rules/character_facts.h"
#include "rules/module1.h"

namespace quorvant {

void Main::UPPButton_Action() {
  // A damaged or missing database builds no character: the one message, and the page stays.
  Module1::RequireDatabases();
  ResetData();
  UPPButton->setFocus();

  Module1::SaveInt("Age", 18);
  AgeText->setText("18");
  Module1::AddToLog("Age=18");

  // Rolled Strength to Social, each shown and logged from the value rolled, not read back.
  for (const Module1::Characteristic& c : Module1::kCharacteristics) {
    int v = Module1::Roll2Dice();
    Module1::SaveInt(c.key, v);
    QString digit = Module1::Hx(v);
    HeaderField(c.field)->setText(digit);
    Module1::AddToLog(QString(c.name) + "=" + digit);
  }

  if (SexRadioButton(0)->Value())
    Module1::SetNobility("Male");
  else if (SexRadioButton(1)->Value())
    Module1::SetNobility("Female");

  Module1::SetTerm(0, 0);
  PagePanel1->SetValue(0);
  CollegePlacard->show();
}

}  // namespace quorvant
