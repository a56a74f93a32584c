// Entry steps of the pages that wait for a choice: each fits its page to the character.
#include "main_window/main.h"
#include "main_window/skill_tables.h"
#include "rules/module1.h"

namespace quorvant {

using namespace Module1;

namespace {

// A label text of one line per item, each behind a carriage return.
QString crList(const QStringList& items) {
  // Two items "A" and "B" give "\rA\rB", so the first line stays blank; an empty list gives an
  // empty text.
  QString text;
  for (const QString& item : items) text += "\r" + item;
  return text;
}

bool anyOn(const platform::RadioArray& array) {
  for (int i = 0; i < array.Count(); ++i)
    if (array(i)->Value()) return true;
  return false;
}

}  // namespace

// Reads the assignment already drawn, so DrawAssignment must run before this page is shown.
void Main::EnterAssignmentConfirmPage() {
  AssignmentConfirmCheckBox->setText("Accept " + Module1::Assignment + " Assignment?");
}

void Main::EnterO4DMPage() {
  bool large = LineText->text() == "Megacorp" || LineText->text() == "Sector";
  O4DMLargeLabel->setEnabled(large);
  O4DMSmallLabel->setEnabled(!large);
  O4DMLargeLabel1->setEnabled(large);
  O4DMSmallLabel1->setEnabled(!large);
}

// The heading depends on PromotionSkill, which SitPromotionExam sets before it turns the page.
// Tables 1 to 6 are closed and cleared first, so no choice from an earlier visit survives in a
// table this character may not use; 0 and 7 are left as they are.
void Main::EnterSkillPage() {
  SkillLabel->SetText(skill_tables::Heading(PromotionSkill));
  platform::Label* tables[] = {SkillLabel0, SkillLabel1, SkillLabel2, SkillLabel3,
                               SkillLabel4, SkillLabel5, SkillLabel6, SkillLabel7};
  for (int i = 1; i <= 6; ++i) {
    SkillRadioButton(i)->setEnabled(false);
    SkillRadioButton(i)->SetValue(false);
    tables[i]->setEnabled(false);
  }
  auto open = [&](int i) {
    SkillRadioButton(i)->setEnabled(true);
    tables[i]->setEnabled(true);
  };
  QString department = DepartmentText->text();
  // Either table 1 or table 2 opens, not both. A Deck officer of rank 4 gets 1, 3, 4 and 5 of the
  // six, a Purser without a commission 1, 4 and 6, and an Engineering crew member just 1.
  open(department == "Sales" || department == "Administration" ? 2 : 1);
  if (GetBool("Officer")) {
    open(5);
    if (department == "Deck" && GetInt("Rank") >= 4) open(3);
  }
  if (department != "Engineering") open(4);
  if (department == "Purser") open(6);
  SkillLabel7->SetText(crList(GetDepartmentSkillSet(department)));
  SkillButton->setEnabled(false);
  // A selection outside 1 to 6 outlives the loop above, and the button then opens at once.
  SkillButton->setEnabled(anyOn(SkillRadioButton));
}

void Main::EnterFTSkillPage() {
  FTSkillLabel->SetText(skill_tables::Heading(PromotionSkill));
  FTSkillButton->setEnabled(false);
  FTSkillButton->setEnabled(anyOn(FTSkillRadioButton));
}

void Main::EnterReenlistPage() {
  int term = GetInt("Term");
  // Term 8 leaves no choice and goes on to page 11. Term 7 closes choice 0 and clears it, so that
  // an old selection can't enable the button; earlier terms open it again.
  if (term == 8) {
    AddToLog("Mustered out due to age");
    PagePanel1->SetValue(11);
  } else if (term == 7) {
    ReenlistRadioButton(0)->setEnabled(false);
    ReenlistRadioButton(0)->SetValue(false);
  } else {
    ReenlistRadioButton(0)->setEnabled(true);
  }
  ReenlistButton->setEnabled(false);
  ReenlistButton->setEnabled(anyOn(ReenlistRadioButton));
}

void Main::EnterMusterPage() {
  MusterRadioButton(1)->setEnabled(true);
  MusterCLabel->setEnabled(true);
  MusterDMCLabel->setEnabled(true);
  TotalRolls = GetInt("Term");
  if (GetBool("Officer")) {
    int rank = GetInt("Rank");
    // An officer adds 1 roll below rank 3, 2 at ranks 3 and 4, and 3 from rank 5. Five terms at
    // rank 4 give 5 + 2 = 7.
    TotalRolls += rank >= 5 ? 3 : rank >= 3 ? 2 : 1;
  }
  MusterTotalLabel->SetText(QString::number(TotalRolls));
  // At most three of the total may be cash rolls; a total of 2 allows 2.
  CashRolls = std::min(TotalRolls, 3);
  MusterCashLabel->SetText(QString::number(CashRolls));
  QStringList cash;
  for (int value : GetCashSet(LineText->text())) cash << QString::number(value);
  MusterCLabel->SetText(crList(cash));
  MusterMLabel->SetText(crList(GetMaterialSet(LineText->text())));
}

}  // namespace quorvant
