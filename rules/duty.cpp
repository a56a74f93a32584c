#include <algorithm>

#include "rules/module1.h"

namespace Module1 {

namespace {

// When a course may leave the character's department alone.
enum class Guard {
  None,
  OfficerRank4InDeck,  // an officer of rank 4 or more in Deck
  Rank4InDeck,         // rank 4 or more in Deck, officer or not
};

// Whether the rank title is shown afresh after a move.
enum class Refresh { Never, OfficerOnly, Always };

struct Course {
  const char* duty;
  int threshold;          // a die of this or more gains the skill
  const char* skills[6];  // in roll order; unused places stay null
  const char* target;     // department moved to; null for none
  Guard guard;
  Refresh refresh;
};

const Course kCourses[] = {
    // Security Training's weapons group follows its first skill; see securityWeapons.
    {"Security Training",
     4,
     {"Zero-G Combat", "Vacc Suit", "Brawling", "Computer"},
     nullptr,
     Guard::None,
     Refresh::Never},
    // Trader comes without a die; the other two are rolled.
    {"Trade Station",
     4,
     {"Broker", "Liaison"},
     "Administration",
     Guard::OfficerRank4InDeck,
     Refresh::OfficerOnly},
    {"Helm Training",
     5,
     {"Navigation", "Pilot", "Ships Boat"},
     "Deck",
     Guard::None,
     Refresh::Never},
    {"Drive Training",
     5,
     {"Electronics", "Engineering", "Gravitics", "Mechanical"},
     "Engineering",
     Guard::None,
     Refresh::Never},
    {"Steward Training",
     4,
     {"Administration", "Liaison", "Steward"},
     "Purser",
     Guard::None,
     Refresh::Never},
    {"Command School",
     5,
     {"Administration", "Leader", "Legal", "Ship Tactics"},
     "Deck",
     Guard::None,
     Refresh::Always},
    {"Deck School",
     5,
     {"Communications", "Computer", "Gunnery"},
     "Deck",
     Guard::None,
     Refresh::Always},
    {"Engineering School",
     5,
     {"Administration", "Computer", "Electronics", "Engineering", "Mechanical", "Gravitics"},
     "Engineering",
     Guard::Rank4InDeck,
     Refresh::Always},
    {"Purser School",
     4,
     {"Administration", "Computer", "Liaison"},
     "Purser",
     Guard::Rank4InDeck,
     Refresh::Always},
    {"Business School",
     5,
     {"Administration", "Computer", "Legal", "Liaison"},
     "Sales",
     Guard::Rank4InDeck,
     Refresh::Always},
};

void gainSkill(const QString& skill) {
  AddSkill(skill);
  AddToLog(skill + " +1");
}

void rollSkill(const QString& skill, int threshold) {
  if (Roll1Die() >= threshold) gainSkill(skill);
}

// Zero-G Combat opens the weapons group, whether just gained or held before. The three are
// added before any is logged, so a skill-limit line can precede all three.
void securityWeapons() {
  if (SkillLevel("Zero-G Combat") < 1) return;
  if (Roll1Die() < 4) return;
  AddSkill("Accelerator Rifle");
  AddSkill("Snub Pistol");
  AddSkill("Snub Revolver");
  AddToLog("Accelerator Rifle +1");
  AddToLog("Snub Pistol +1");
  AddToLog("Snub Revolver +1");
}

bool guarded(Guard guard) {
  switch (guard) {
    case Guard::None:
      return false;
    case Guard::OfficerRank4InDeck:
      return GetBool("Officer") && GetInt("Rank") >= 4 && HeaderField("DepartmentText") == "Deck";
    case Guard::Rank4InDeck:
      return GetInt("Rank") >= 4 && HeaderField("DepartmentText") == "Deck";
  }
  return false;
}

void moveTo(const QString& target, Refresh refresh) {
  if (HeaderField("DepartmentText") == target) return;
  SetHeaderField("DepartmentText", target);
  SaveStr("Department", target);
  AddToLog("Transferred to " + target + " Department");
  if (refresh == Refresh::Always || (refresh == Refresh::OfficerOnly && GetBool("Officer")))
    UpdateRankTitle();
}

void attend(const Course& course) {
  const QString duty = course.duty;
  if (duty == "Business School") BusinessSchool = true;
  AddToLog("Assigned to " + duty);
  if (duty == "Trade Station") gainSkill("Trader");
  for (const char* skill : course.skills) {
    if (!skill) break;
    rollSkill(skill, course.threshold);
    if (skill == course.skills[0] && duty == "Security Training") securityWeapons();
  }
  if (course.target && !guarded(course.guard)) moveTo(course.target, course.refresh);
}

void commission() {
  AddToLog("Commissioned");
  if (HeaderField("LineText") == "Free Trader") {
    // The Free Trader line has no O0: the commission lands at O1.
    SaveBool("Officer", true);
    SaveInt("Rank", 0);
    IncRank();
    return;
  }
  const QString department = GetDepartment();
  if (department != HeaderField("DepartmentText")) {
    SetHeaderField("DepartmentText", department);
    SaveStr("Department", department);
    AddToLog("Assigned to " + department + " Department");
  }
  SaveBool("Officer", true);
  SaveInt("Rank", -1);
  IncRank();
}

}  // namespace

QString GetSpecialDuty() {
  const bool officer = GetBool("Officer");
  const QString category = officer ? "Officer" : "Deck Hands";
  int dm = 0;
  if (GetInt("Education") >= 9) ++dm;
  if (officer && GetInt("Rank") >= 4 && HeaderField("DepartmentText") != "Deck") ++dm;
  const int roll = std::min(Roll1Die() + dm, 7);

  platform::Database db;
  if (!ConnectStatic(db)) return {};
  platform::RecordSet rs = db.SQLSelect("select * from SpecialDuty");
  while (!rs.Eof()) {
    if (rs.Field("Rank").StringValue() == category && rs.Field("Roll").IntegerValue() == roll)
      return rs.Field("Duty").StringValue();
    rs.MoveNext();
  }
  return {};
}

void DoSpecialDuty(const QString& duty) {
  if (duty == "Commission") {
    commission();
    return;
  }
  if (duty == "Department Test") {
    AddToLog("Allowed to take Department Test");
    DepartmentTest = true;
    return;
  }
  // Every other text is counted, the empty one (no row for the roll) included.
  AddSA(duty);
  for (const Course& course : kCourses) {
    if (duty == course.duty) {
      attend(course);
      return;
    }
  }
}

}  // namespace Module1
