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

// ---- College and the merchant academy ----

// Two dice against a target, with a DM once a characteristic reaches a level.
struct Throw {
  const char* characteristic;
  int level;
  int dm;
  int target;
};

bool passes(const Throw& t) {
  int dm = GetInt(t.characteristic) >= t.level ? t.dm : 0;
  return Roll2Dice() + dm >= t.target;
}

// A school's name is its flag in the store; its log lines stand whole.
struct School {
  const char* name;
  Throw admission;
  const char* denied;
  const char* admitted;
  Throw graduation;
  const char* failed;
  Throw honours;
  const char* graduated;
  const char* graduatedWithHonours;
  int educationLess;  // the Education gained is one die less this (DM+1 for Intelligence 9+)
};

// Each throw: the characteristic, the level that earns the DM, the DM, the target.
const School kCollege = {.name = "College",
                         .admission = {"Education", 9, 2, 9},
                         .denied = "Denied admission to College",
                         .admitted = "Admitted to College",
                         .graduation = {"Intelligence", 8, 2, 7},
                         .failed = "Failed to graduate from College",
                         .honours = {"Education", 10, 1, 10},
                         .graduated = "Graduated from College",
                         .graduatedWithHonours = "Graduated from College with honors",
                         .educationLess = 2};
const School kAcademy = {.name = "Academy",
                         .admission = {"Education", 10, 2, 9},
                         .denied = "Denied admission to Academy",
                         .admitted = "Admitted to Merchant Academy",
                         .graduation = {"Intelligence", 8, 2, 9},
                         .failed = "Failed to graduate from Academy",
                         .honours = {"Intelligence", 9, 1, 9},
                         .graduated = "Graduated from Academy",
                         .graduatedWithHonours = "Graduated from Academy with honors",
                         .educationLess = 3};

bool admissionStep(const School& school) {
  if (!passes(school.admission)) {
    AddToLog(school.denied);
    return false;
  }
  AddToLog(school.admitted);
  return true;
}

// A failure costs a year of age. A graduate may graduate with honours.
bool graduationStep(Main& w, const School& school) {
  if (!passes(school.graduation)) {
    AddToLog(school.failed);
    ageStep(w, 1);
    return false;
  }
  SaveBool(school.name, true);
  if (passes(school.honours)) {
    SaveBool("Honors", true);
    AddToLog(school.graduatedWithHonours);
  } else {
    AddToLog(school.graduated);
  }
  return true;
}

int educationGain(const School& school) {
  int dm = GetInt("Intelligence") >= 9 ? 1 : 0;
  return std::max(Roll1Die() - school.educationLess + dm, 1);
}

// An honours graduate leaves college with one more, and with Education 10 at least.
int collegeHonoursGain(int gain) {
  if (!GetBool("Honors")) return gain;
  ++gain;
  int education = GetInt("Education");
  return education + gain < 10 ? 10 - education : gain;
}

// The academy's term: a failed year counts as one assignment-year of it.
void academyTermStart() {
  if (GetInt("Age") == 18)
    SetTerm(1, 1);
  else
    SetTerm(1, 2);
}

void failedAcademyTerm() {
  if (GetInt("Age") == 19)
    SetTerm(1, 2);
  else
    SetTerm(1, 3);
}

// ---- Hiring ----

int hiringDm() {
  int dm = 0;
  if (GetInt("Strength") >= 7) dm += 1;
  if (GetInt("Intelligence") >= 6) dm += 2;
  return dm;
}

// The line whose button is on; -1 for none.
int chosenLine(Main& w) {
  for (int i = 0; i < kLineCount; ++i)
    if (w.EnlistRadioButton(i)->Value()) return i;
  return -1;
}

bool anyLineOpen(Main& w) {
  bool anyOpen = false;
  for (int i = 0; i < kLineCount; ++i) anyOpen = anyOpen || w.EnlistRadioButton(i)->isEnabled();
  return anyOpen;
}

// The big lines send a character without college to the academy page; the others serve at once.
void hireStep(Main& w, int chosen) {
  const MerchantLine& line = kLines[chosen];
  w.LineText->setText(line.name);
  SaveStr("LineType", line.name);
  AddToLog(line.hired);
  // A hire opens again the lines that refusals or the home starport closed.
  for (int i = 0; i < kLineCount; ++i)
    if (i != chosen) w.EnlistRadioButton(i)->setEnabled(true);

  QString hiredBy = w.LineText->text();
  if ((hiredBy == "Megacorp" || hiredBy == "Sector") && !GetBool("College")) {
    w.PagePanel1->SetValue(2);
  } else {
    enlistmentTermStart();
    serveEnlisted(w, hiredBy == "Free Trader" ? QString("Free Trader") : GetDepartment());
  }
}

// The refusing line is closed and the first line still open is chosen.
void refusalStep(Main& w, int chosen) {
  AddToLog(kLines[chosen].rejected);
  platform::RadioButton* refused = w.EnlistRadioButton(chosen);
  refused->setEnabled(false);
  refused->SetValue(false);
  for (int i = 0; i < kLineCount; ++i) {
    if (w.EnlistRadioButton(i)->isEnabled()) {
      w.EnlistRadioButton(i)->SetValue(true);
      break;
    }
  }
}

void draftStep(Main& w) {
  AddToLog("Drafted into Free Traders");
  w.LineText->setText("Free Trader");
  SaveStr("LineType", "Free Trader");
  enlistmentTermStart();
  serveEnlisted(w, "Free Trader");
}

void startOverStep(Main& w) {
  w.PagePanel1->SetValue(0);
  w.CollegePlacard->hide();
  for (int i = 0; i < kLineCount; ++i) w.EnlistRadioButton(i)->setEnabled(true);
  AddToLog("Press Roll to start over");
}

}  // namespace

// A character who isn't admitted, or doesn't graduate, goes on to the merchant lines all the same.
void Main::CollegeButton_Action() {
  if (CollegeCheckBox->Value() && admissionStep(kCollege) && graduationStep(*this, kCollege)) {
    educationStep(*this, collegeHonoursGain(educationGain(kCollege)));
    ageStep(*this, 4);
  }
  PagePanel1->SetValue(1);
}

void Main::EnlistRadioButton_Action(platform::RadioButton*) {
  EnlistButton->setEnabled(true);
}

// An honours graduate of college is hired whatever the roll, but the roll is still made. After
// every press, the refusal of the last open line leaves the draft as the last chance.
void Main::EnlistButton_Action() {
  const int dm = hiringDm();
  const int chosen = chosenLine(*this);
  if (chosen >= 0) {
    if (Roll2Dice() + dm >= kLines[chosen].target || GetBool("Honors"))
      hireStep(*this, chosen);
    else
      refusalStep(*this, chosen);
  }
  // A hire always leaves lines open.
  if (anyLineOpen(*this)) return;
  AddToLog("Failed all hiring attempts");
  if (Roll1Die() == 5)
    draftStep(*this);
  else
    startOverStep(*this);
}

// A character who isn't admitted, or doesn't graduate, enlists in the department drawn; an
// honours graduate chooses a department first.
void Main::AcademyButton_Action() {
  academyTermStart();
  if (!AcademyCheckBox->Value() || !admissionStep(kAcademy)) {
    serveEnlisted(*this, GetDepartment());
    return;
  }
  if (!graduationStep(*this, kAcademy)) {
    failedAcademyTerm();
    serveEnlisted(*this, GetDepartment());
    return;
  }
  educationStep(*this, educationGain(kAcademy));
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
