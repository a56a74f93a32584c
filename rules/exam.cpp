#include "rules/module1.h"

namespace Module1 {

namespace {

// At least level n of the skill.
bool has(const char* skill, int n) {
  return SkillLevel(skill) >= n;
}

// The engineering skills every Engineering rank asks for one of.
bool mechanics() {
  return has("Mechanical", 1) || has("Electronics", 1) || has("Gravitics", 1);
}

// The Purser's rank 3 follows the branch the character is on: the title shown at rank 2.
bool showsRank(const char* title) {
  return HeaderField("RankText") == title;
}

// What an officer needs for each rank next of a department, from rank first to rank last.
// Conditions are tested left to right and stop once the outcome is settled, so no further skill
// is looked up. A department and rank without a row (a Free Trader's rank 1) has no exam to sit.
struct Prerequisite {
  const char* department;
  int first;
  int last;
  bool (*met)();
};

const Prerequisite kPrerequisites[] = {
    {"Deck", 1, 1, [] { return has("Navigation", 1); }},
    {"Deck", 2, 2, [] { return has("Navigation", 1) && has("Administration", 1); }},
    {"Deck", 3, 3,
     [] {
       return has("Navigation", 1) && has("Administration", 1) &&
              (has("Ships Boat", 1) || has("Pilot", 1));
     }},
    {"Deck", 4, 4,
     [] { return has("Navigation", 1) && has("Administration", 1) && has("Pilot", 1); }},
    {"Deck", 5, 7,
     [] {
       return has("Legal", 1) && has("Pilot", 1) && has("Administration", 1) &&
              has("Navigation", 1);
     }},

    {"Engineering", 1, 1, [] { return mechanics(); }},
    {"Engineering", 2, 2,
     [] { return mechanics() && (has("Engineering", 1) || has("Gravitics", 2)); }},
    {"Engineering", 3, 3, [] { return mechanics() && has("Engineering", 2); }},
    {"Engineering", 4, 4,
     [] { return mechanics() && has("Engineering", 3) && has("Administration", 1); }},

    {"Purser", 1, 1, [] { return has("Steward", 1) || has("Gunnery", 1); }},
    {"Purser", 2, 2, [] { return has("Steward", 2) || has("Medical", 1); }},
    {"Purser", 3, 3,
     [] {
       return (has("Liaison", 1) && showsRank("Assistant Purser")) ||
              (has("Medical", 2) && showsRank("Assistant Medic"));
     }},
    {"Purser", 4, 4,
     [] {
       return has("Administration", 1) && (has("Liaison", 1) || has("Medical", 2)) &&
              (has("Steward", 1) || has("Gunnery", 1));
     }},

    {"Administration", 1, 1, [] { return has("Administration", 1); }},
    {"Administration", 2, 2, [] { return has("Administration", 2) && has("Liaison", 1); }},
    {"Administration", 3, 3, [] { return has("Administration", 3) && has("Liaison", 1); }},
    {"Administration", 4, 4, [] { return has("Administration", 3) && has("Liaison", 2); }},

    {"Sales", 1, 1, [] { return has("Trader", 1); }},
    {"Sales", 2, 2, [] { return has("Trader", 2) || has("Broker", 1); }},
    {"Sales", 3, 3, [] { return has("Trader", 3) || has("Broker", 2); }},
    {"Sales", 4, 4, [] { return has("Trader", 3) || has("Broker", 3); }},

    {"Free Trader", 2, 2, [] { return has("Steward", 1) && has("Engineering", 1); }},
    {"Free Trader", 3, 3,
     [] { return has("Steward", 1) && has("Engineering", 1) && has("Navigation", 1); }},
    {"Free Trader", 4, 4,
     [] {
       return has("Steward", 1) && has("Engineering", 1) && has("Navigation", 1) && has("Pilot", 1);
     }},
    {"Free Trader", 5, 6,
     [] {
       return has("Steward", 1) && has("Engineering", 1) && has("Navigation", 1) &&
              has("Pilot", 1) && has("Legal", 1);
     }},
};

// Whether an officer meets the skills the department asks for rank next.
bool officerQualifies(const QString& department, int next) {
  for (const Prerequisite& p : kPrerequisites)
    if (department == p.department && next >= p.first && next <= p.last) return p.met();
  return false;
}

// The exam target of rank next in the department: the first matching Ranks row; 0 without one
// or when the rules database cannot be opened (reported).
int examTarget(const QString& department, int next) {
  platform::Database db;
  if (!ConnectStatic(db)) return 0;
  platform::RecordSet rs = db.SQLSelect("select * from Ranks");
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("Department").StringValue() == department &&
        rs.Field("Rank").IntegerValue() == next)
      return rs.Field("ExamRoll").IntegerValue();
  }
  return 0;
}

}  // namespace

bool DepartmentTestPassed(const QString& department) {
  const bool officer = GetBool("Officer");
  const int next = officer ? GetInt("Rank") + 1 : 0;
  // At the department's top rank there is nothing to sit for.
  if (department == "Free Trader" && next == 7) return false;
  if (department == "Deck" && next == 8) return false;
  if (department != "Deck" && department != "Free Trader" && next == 5) return false;

  const int target = examTarget(department, next);
  const bool qualified = officer ? officerQualifies(department, next) : Assignment == "Route";
  if (!qualified) return false;

  const int dm = department != "Free Trader" && next >= 6 && BusinessSchool ? 1 : 0;
  if (Roll2Dice() + dm >= target) {
    AddToLog("Passed Promotion Exam");
    return true;
  }
  AddToLog("Failed Promotion Exam");
  return false;
}

}  // namespace Module1
