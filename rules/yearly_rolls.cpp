#include <algorithm>

#include "rules/module1.h"

namespace Module1 {

namespace {

// The target of the first row for department and assignment; 0 when there is none or the rules
// database cannot be opened (reported), which each roll reads in its own way.
int target(const char* query, const QString& department, const QString& assignment) {
  platform::Database db;
  if (!ConnectStatic(db)) return 0;
  platform::RecordSet rs = db.SQLSelect(query);
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("Department").StringValue() == department &&
        rs.Field("Assignment").StringValue() == assignment)
      return rs.Field("Roll").IntegerValue();
  }
  return 0;
}

bool administrationSkills() {
  return SkillLevel2({"Administration", "Liaison", "Bribery", "Streetwise"});
}

// A salesman counts his better selling skill in whole levels.
int salesSkill() {
  int broker = SkillLevel("Broker");
  int trader = SkillLevel("Trader");
  return std::max(broker, trader);
}

}  // namespace

int GetSurvival(const QString& department, const QString& assignment) {
  const int t = target("select * from SurvivalRoll", department, assignment);
  int dm = 0;
  if (department == "Deck")
    dm = SkillLevel2({"Navigation", "Administration", "Pilot", "Legal", "Ships Boat", "Leader"});
  else if (department == "Engineering")
    dm = SkillLevel2({"Mechanical", "Electronics", "Engineering", "Administration", "Gravitics"});
  else if (department == "Administration")
    dm = administrationSkills();
  else if (department == "Sales")
    dm = salesSkill();
  else if (department == "Free Trader")
    dm = SkillLevel("Pilot") >= 2;
  const int roll = Roll2Dice() + dm;
  if (roll > t) return 1;
  return roll == t ? -1 : 0;
}

bool GetSkill(const QString& department, const QString& assignment) {
  const int t = target("select * from SkillsRoll", department, assignment);
  int dm = 0;
  if (department == "Administration")
    dm = administrationSkills();
  else if (department == "Sales")
    dm = salesSkill();
  return Roll2Dice() + dm >= t;
}

bool GetBonus(const QString& department, const QString& assignment) {
  const int t = target("select * from BonusRoll", department, assignment);
  // No target, no bonus: nothing is rolled.
  if (t == 0) return false;
  int dm = 0;
  if (department == "Purser")
    dm = SkillLevel("Steward");
  else if (department == "Administration")
    dm = administrationSkills();
  else if (department == "Sales")
    dm = salesSkill();
  else if (department == "Free Trader")
    dm = SkillLevel("Trader") >= 2;
  return Roll2Dice() + dm >= t;
}

}  // namespace Module1
