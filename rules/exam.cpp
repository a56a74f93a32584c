#include "rules/module1.h"

namespace Module1 {

namespace {

// At least level n of the skill.
bool has(const char* skill, int n) {
  return SkillLevel(skill) >= n;
}

// Whether an officer meets the skills the department asks for rank next. Conditions are tested
// left to right and stop once the outcome is settled, so no further skill is looked up.
bool officerQualifies(const QString& department, int next) {
  if (department == "Deck") {
    switch (next) {
      case 1:
        return has("Navigation", 1);
      case 2:
        return has("Navigation", 1) && has("Administration", 1);
      case 3:
        return has("Navigation", 1) && has("Administration", 1) &&
               (has("Ships Boat", 1) || has("Pilot", 1));
      case 4:
        return has("Navigation", 1) && has("Administration", 1) && has("Pilot", 1);
      case 5:
      case 6:
      case 7:
        return has("Legal", 1) && has("Pilot", 1) && has("Administration", 1) &&
               has("Navigation", 1);
    }
    return false;
  }
  if (department == "Engineering") {
    auto m = [] { return has("Mechanical", 1) || has("Electronics", 1) || has("Gravitics", 1); };
    switch (next) {
      case 1:
        return m();
      case 2:
        return m() && (has("Engineering", 1) || has("Gravitics", 2));
      case 3:
        return m() && has("Engineering", 2);
      case 4:
        return m() && has("Engineering", 3) && has("Administration", 1);
    }
    return false;
  }
  if (department == "Purser") {
    switch (next) {
      case 1:
        return has("Steward", 1) || has("Gunnery", 1);
      case 2:
        return has("Steward", 2) || has("Medical", 1);
      case 3:
        // The branch the character is on decides: the title shown at rank 2.
        return (has("Liaison", 1) && HeaderField("RankText") == "Assistant Purser") ||
               (has("Medical", 2) && HeaderField("RankText") == "Assistant Medic");
      case 4:
        return has("Administration", 1) && (has("Liaison", 1) || has("Medical", 2)) &&
               (has("Steward", 1) || has("Gunnery", 1));
    }
    return false;
  }
  if (department == "Administration") {
    switch (next) {
      case 1:
        return has("Administration", 1);
      case 2:
        return has("Administration", 2) && has("Liaison", 1);
      case 3:
        return has("Administration", 3) && has("Liaison", 1);
      case 4:
        return has("Administration", 3) && has("Liaison", 2);
    }
    return false;
  }
  if (department == "Sales") {
    switch (next) {
      case 1:
        return has("Trader", 1);
      case 2:
        return has("Trader", 2) || has("Broker", 1);
      case 3:
        return has("Trader", 3) || has("Broker", 2);
      case 4:
        return has("Trader", 3) || has("Broker", 3);
    }
    return false;
  }
  if (department == "Free Trader") {
    // There is no exam for rank 1 of the Free Trader line.
    if (next < 2 || next > 6) return false;
    if (!(has("Steward", 1) && has("Engineering", 1))) return false;
    if (next >= 3 && !has("Navigation", 1)) return false;
    if (next >= 4 && !has("Pilot", 1)) return false;
    if (next >= 5 && !has("Legal", 1)) return false;
    return true;
  }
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
      return OrNeutral(db, rs.Field("ExamRoll").IntegerValue());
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
