// Page 5: one assignment-year, resolved when the page is entered, and the end of the year.
#include "main_window/main.h"
#include "rules/module1.h"

namespace quorvant {

using namespace Module1;

void Main::SetSkillPage() {
  PagePanel1->SetValue(DepartmentText->text() == "Free Trader" ? 9 : 8);
}

void Main::SkillDecision() {
  if (GetSkill(DepartmentText->text(), Module1::Assignment))
    SetSkillPage();
  else
    EndAssignmentYear();
}

// The year's steps in the order they are taken. A step that leaves the year waiting on another
// page, or ends it, is the pass's last.
void Main::AssignmentYear() {
  // Back from a promotion's extra skill: only the year's own skill decision is left.
  if (PromotionSkill) {
    PromotionSkill = false;
    SkillDecision();
    return;
  }
  StepUpEnlistedRank();
  TakeBackO0Commission();
  MoveO4OfficerToDeck();
  DrawAssignment();
  if (AskOwnerCaptainToConfirm()) return;
  AssignmentConfirm = 0;
  const bool examDue = ExamDue();
  if (Module1::Assignment == "Special Duty") {
    ServeSpecialDuty();
    return;
  }
  if (!SurviveAssignment()) return;
  if (examDue || DepartmentTest) SitPromotionExam();
  AwardBonus();
  // After a promotion its skill page is set already; the year's own decision waits for the return.
  if (!PromotionSkill) SkillDecision();
}

void Main::StepUpEnlistedRank() {
  if (!GetBool("Officer") && GetInt("Rank") < GetInt("Term") && GetInt("Term") > 1) IncRank();
}

// An exam commission that hasn't led to O1 within a term is taken back.
void Main::TakeBackO0Commission() {
  if (GetBool("Officer") && GetInt("Rank") == 0 && GetInt("Assignment") == O0PromotionYear) {
    O0PromotionYear = 0;
    SaveBool("Officer", false);
    int term = GetInt("Term");
    SaveInt("Rank", term);
    RankText->setText("E" + QString::number(term));
    AddToLog("Demoted to E" + QString::number(term));
  }
}

// A term at O4 outside the Free Trader line moves the officer to Deck.
void Main::MoveO4OfficerToDeck() {
  if (GetInt("Assignment") == O4PromotionYear) {
    O4PromotionYear = 0;
    if (DepartmentText->text() != "Deck") {
      DepartmentText->setText("Deck");
      SaveStr("Department", "Deck");
      AddToLog("Served one term at rank O4");
      AddToLog("Transferred to Deck Department");
      UpdateRankTitle();
    }
  }
}

// An accepted assignment stands; otherwise (nothing pending, or declined) a new one is drawn.
void Main::DrawAssignment() {
  if (AssignmentConfirm == 0 || AssignmentConfirm == 1) Module1::Assignment = GetAssignment();
}

// An owner/captain confirms the assignment drawn, once: a redrawn one is not offered again.
bool Main::AskOwnerCaptainToConfirm() {
  if (LineText->text() == "Free Trader" && GetBool("Officer") && GetInt("Rank") == 6 &&
      Module1::Assignment != "No Business" && AssignmentConfirm == 0) {
    PagePanel1->SetValue(3);
    return true;
  }
  return false;
}

// An officer sits the exam when a position is open, crew only in a Route year.
bool Main::ExamDue() {
  if (!GetBool("Officer")) return Module1::Assignment == "Route";
  if (Module1::Assignment == "Special Duty") return false;
  const bool open = GetAvailable();
  if (!open) AddToLog("No available position, serving at lower rank");
  return open;
}

void Main::ServeSpecialDuty() {
  QString duty = GetSpecialDuty();
  // A draw that finds no duty is no assignment: nothing to count or log, and the year ends.
  if (!duty.isEmpty()) DoSpecialDuty(duty);
  // These two begin the same year again, under the new exam debt or commission.
  if (duty == "Department Test" || duty == "Commission") {
    PagePanel1->SetValue(5);
    return;
  }
  EndAssignmentYear();
}

// False when the character died: the career ends on page 7.
bool Main::SurviveAssignment() {
  AddToLog("Assigned to " + Module1::Assignment);
  int survival = GetSurvival(DepartmentText->text(), Module1::Assignment);
  if (survival == 0) {
    AddToLog("Character suffered death");
    AddToLog("Press Roll to start over");
    PagePanel1->SetValue(7);
    return false;
  }
  if (survival == -1) AddToLog("Character injured");
  return true;
}

// A pass commissions crew (held at O0 outside the Free Trader line until O1 follows) or raises
// an officer, and sets the promotion's skill page; the year goes on to its bonus.
void Main::SitPromotionExam() {
  DepartmentTest = false;
  if (!DepartmentTestPassed(DepartmentText->text())) return;
  if (!GetBool("Officer")) {
    if (LineText->text() != "Free Trader") {
      O0PromotionYear = GetInt("Assignment");
      SaveInt("Rank", -1);
    } else {
      SaveInt("Rank", 0);
    }
    SaveBool("Officer", true);
  }
  IncRank();
  if (LineText->text() != "Free Trader" && GetInt("Rank") == 4)
    O4PromotionYear = GetInt("Assignment");
  PromotionSkill = true;
  SetSkillPage();
}

// Half a roll on the line's cash table.
void Main::AwardBonus() {
  if (GetBonus(DepartmentText->text(), Module1::Assignment)) {
    int cash = GetCashBenefit(LineText->text());
    int bonus = static_cast<int>(cash / 2.0);
    AddToLog("Bonus awarded: CR" + QString::number(bonus));
    SaveInt("Cash", bonus + GetInt("Cash"));
  }
}

void Main::EndAssignmentYear() {
  IncAge();
  if (GetInt("Assignment") == 4) {
    PagePanel1->SetValue(10);
    return;
  }
  int term = GetInt("Term");
  int assignment = GetInt("Assignment");
  SetTerm(term, assignment + 1);
  bool seniorOfficer =
      DepartmentText->text() != "Free Trader" && GetBool("Officer") && GetInt("Rank") >= 4;
  PagePanel1->SetValue(seniorOfficer ? 6 : 5);
}

}  // namespace quorvant
