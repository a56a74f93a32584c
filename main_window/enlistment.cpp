// Before the first assignment-year: college, the merchant line's hiring, the merchant academy and
// an academy honours graduate's department. Targets and DMs are the ones the pages' labels show.
#include <algorithm>

#include "main_window/main.h"
#include "rules/module1.h"

namespace quorvant {

using namespace Module1;

namespace {

// The lines in the order of EnlistRadioButton. The name is what the rules compare, which differs
// from the caption for "MegaCorp" and "SubSector".
struct MerchantLine {
  const char* name;
  int target;
  const char* hired;
  const char* rejected;
};

const MerchantLine kLines[] = {
    {"Megacorp", 9, "Hired by a Megacorporation line", "Rejected by a Megacorporation line"},
    {"Sector", 8, "Hired by a Sector line", "Rejected by a Sector line"},
    {"Subsector", 7, "Hired by a Subsector line", "Rejected by a Subsector line"},
    {"Interface", 7, "Hired by an Interface line", "Rejected by an Interface line"},
    {"Fledgling", 7, "Hired by a Fledgling line", "Rejected by a Fledgling line"},
    {"Free Trader", 7, "Hired by a Free Trader", "Rejected by a Free Trader"},
};
constexpr int kLineCount = 6;

const char* const kHonorsDepartments[] = {"Deck", "Engineering", "Purser"};

// The characteristic is one hexadecimal digit everywhere it is shown or saved.
constexpr int kMaxCharacteristic = 15;

void ageStep(Main& w, int years) {
  int age = GetInt("Age") + years;
  SaveInt("Age", age);
  w.AgeText->setText(QString::number(age));
  AddToLog("Age=" + QString::number(age));
}

// The log keeps the gain rolled even when the characteristic is already at its top.
void educationStep(Main& w, int gain) {
  AddToLog("Edu +" + QString::number(gain));
  int education = std::min(GetInt("Education") + gain, kMaxCharacteristic);
  SaveInt("Education", education);
  w.EduText->setText(Hx(education));
}

void departmentStep(Main& w, const QString& department) {
  w.DepartmentText->setText(department);
  SaveStr("Department", department);
  AddToLog("Assigned to " + department + " Department");
}

// A failed college year counts as the term's first assignment-year; college takes the full term.
void enlistmentTermStart() {
  int age = GetInt("Age");
  if (age == 18 || age == 22)
    SetTerm(1, 1);
  else
    SetTerm(1, 2);
}

// The first enlisted rank and the first assignment-year.
void serveEnlisted(Main& w, const QString& department) {
  departmentStep(w, department);
  IncRank();
  w.PagePanel1->SetValue(5);
}

// An academy graduate serves from O1 with three skills of the department, in term 2. A draw that
// finds no row is no skill: nothing nameless is stored or logged.
void commissionStep(Main& w, const QString& department) {
  SaveBool("Officer", true);
  SaveInt("Rank", 0);
  IncRank();
  for (int i = 0; i < 3; ++i) {
    QString skill = GetDepartmentSkill(department);
    if (skill.isEmpty()) continue;
    AddSkill(skill);
    AddToLog(skill + " +1");
  }
  SetTerm(2, GetInt("Assignment"));
  w.PagePanel1->SetValue(5);
}

}  // namespace

void Main::CollegeButton_Action() {
  if (!CollegeCheckBox->Value()) {
    PagePanel1->SetValue(1);
    return;
  }

  int dm = GetInt("Education") >= 9 ? 2 : 0;
  if (Roll2Dice() + dm < 9) {
    AddToLog("Denied admission to College");
    PagePanel1->SetValue(1);
    return;
  }
  AddToLog("Admitted to College");

  dm = GetInt("Intelligence") >= 8 ? 2 : 0;
  if (Roll2Dice() + dm < 7) {
    AddToLog("Failed to graduate from College");
    ageStep(*this, 1);
    PagePanel1->SetValue(1);
    return;
  }
  SaveBool("College", true);

  dm = GetInt("Education") >= 10 ? 1 : 0;
  if (Roll2Dice() + dm >= 10) {
    SaveBool("Honors", true);
    AddToLog("Graduated from College with honors");
  } else {
    AddToLog("Graduated from College");
  }

  dm = GetInt("Intelligence") >= 9 ? 1 : 0;
  int gain = std::max(Roll1Die() - 2 + dm, 1);
  if (GetBool("Honors")) {
    // An honours graduate leaves college with Education 10 at least.
    ++gain;
    int education = GetInt("Education");
    if (education + gain < 10) gain = 10 - education;
  }
  educationStep(*this, gain);
  ageStep(*this, 4);
  PagePanel1->SetValue(1);
}

void Main::EnlistRadioButton_Action(platform::RadioButton*) {
  EnlistButton->setEnabled(true);
}

void Main::EnlistButton_Action() {
  int dm = 0;
  if (GetInt("Strength") >= 7) dm += 1;
  if (GetInt("Intelligence") >= 6) dm += 2;

  int chosen = -1;
  for (int i = 0; i < kLineCount; ++i) {
    if (EnlistRadioButton(i)->Value()) {
      chosen = i;
      break;
    }
  }

  if (chosen >= 0) {
    const MerchantLine& line = kLines[chosen];
    // An honours graduate of college is hired whatever the roll, but the roll is still made.
    bool hired = Roll2Dice() + dm >= line.target || GetBool("Honors");
    if (hired) {
      LineText->setText(line.name);
      SaveStr("LineType", line.name);
      AddToLog(line.hired);
      // A hire opens again the lines that refusals or the home starport closed.
      for (int i = 0; i < kLineCount; ++i)
        if (i != chosen) EnlistRadioButton(i)->setEnabled(true);

      QString hiredBy = LineText->text();
      if ((hiredBy == "Megacorp" || hiredBy == "Sector") && !GetBool("College")) {
        PagePanel1->SetValue(2);
      } else {
        enlistmentTermStart();
        serveEnlisted(*this, hiredBy == "Free Trader" ? QString("Free Trader") : GetDepartment());
      }
    } else {
      AddToLog(line.rejected);
      platform::RadioButton* refused = EnlistRadioButton(chosen);
      refused->setEnabled(false);
      refused->SetValue(false);
      for (int i = 0; i < kLineCount; ++i) {
        if (EnlistRadioButton(i)->isEnabled()) {
          EnlistRadioButton(i)->SetValue(true);
          break;
        }
      }
    }
  }

  // Runs after every press; a hire always leaves lines open, so only the refusal of the last
  // open line gets here with every line closed.
  bool anyOpen = false;
  for (int i = 0; i < kLineCount; ++i) anyOpen = anyOpen || EnlistRadioButton(i)->isEnabled();
  if (anyOpen) return;

  AddToLog("Failed all hiring attempts");
  if (Roll1Die() == 5) {
    AddToLog("Drafted into Free Traders");
    LineText->setText("Free Trader");
    SaveStr("LineType", "Free Trader");
    enlistmentTermStart();
    serveEnlisted(*this, "Free Trader");
  } else {
    PagePanel1->SetValue(0);
    CollegePlacard->hide();
    for (int i = 0; i < kLineCount; ++i) EnlistRadioButton(i)->setEnabled(true);
    AddToLog("Press Roll to start over");
  }
}

void Main::AcademyButton_Action() {
  if (GetInt("Age") == 18)
    SetTerm(1, 1);
  else
    SetTerm(1, 2);

  if (!AcademyCheckBox->Value()) {
    serveEnlisted(*this, GetDepartment());
    return;
  }

  int dm = GetInt("Education") >= 10 ? 2 : 0;
  if (Roll2Dice() + dm < 9) {
    AddToLog("Denied admission to Academy");
    serveEnlisted(*this, GetDepartment());
    return;
  }
  AddToLog("Admitted to Merchant Academy");

  dm = GetInt("Intelligence") >= 8 ? 2 : 0;
  if (Roll2Dice() + dm < 9) {
    AddToLog("Failed to graduate from Academy");
    ageStep(*this, 1);
    // The failed year counts as one assignment-year of the term.
    if (GetInt("Age") == 19)
      SetTerm(1, 2);
    else
      SetTerm(1, 3);
    serveEnlisted(*this, GetDepartment());
    return;
  }
  SaveBool("Academy", true);

  dm = GetInt("Intelligence") >= 9 ? 1 : 0;
  if (Roll2Dice() + dm >= 9) {
    SaveBool("Honors", true);
    AddToLog("Graduated from Academy with honors");
  } else {
    AddToLog("Graduated from Academy");
  }

  dm = GetInt("Intelligence") >= 9 ? 1 : 0;
  educationStep(*this, std::max(Roll1Die() - 3 + dm, 1));
  ageStep(*this, 4);

  if (GetBool("Honors")) {
    PagePanel1->SetValue(4);
    return;
  }
  QString department = GetDepartment();
  departmentStep(*this, department);
  commissionStep(*this, department);
}

void Main::HonorsRadioButton_Action(platform::RadioButton*) {
  HonorsButton->setEnabled(true);
}

void Main::HonorsButton_Action() {
  QString department;
  for (int i = 0; i < 3; ++i) {
    if (HonorsRadioButton(i)->Value()) {
      department = kHonorsDepartments[i];
      break;
    }
  }
  // Continue is enabled only by clicking a department, and nothing turns one off again.
  if (department.isEmpty()) return;

  DepartmentText->setText(department);
  SaveStr("Department", department);
  AddToLog("Selected " + department + " Department");
  commissionStep(*this, department);
}

}  // namespace quorvant
