#include "rules/module1.h"

namespace Module1 {

namespace {

// One die on a table keyed by keyColumn; the first row with the key and the die gives its Skill.
// The die is rolled before connecting, so a table that cannot be read still uses it.
QString drawSkill(const char* query, const char* keyColumn, const QString& key) {
  platform::Database db;
  int die = Roll1Die();
  if (!ConnectStatic(db)) return {};
  platform::RecordSet rs = db.SQLSelect(query);
  while (!rs.Eof()) {
    if (rs.Field(keyColumn).StringValue() == key && rs.Field("Roll").IntegerValue() == die)
      return rs.Field("Skill").StringValue();
    rs.MoveNext();
  }
  return {};
}

// valueColumn of every row whose keyColumn is key, in the order the query returns them.
QStringList listRows(const char* query, const char* keyColumn, const QString& key,
                     const char* valueColumn) {
  QStringList out;
  platform::Database db;
  if (!ConnectStatic(db)) return out;
  platform::RecordSet rs = db.SQLSelect(query);
  while (!rs.Eof()) {
    if (rs.Field(keyColumn).StringValue() == key) out << rs.Field(valueColumn).StringValue();
    rs.MoveNext();
  }
  return out;
}

}  // namespace

QString GetSkillTableSkill(const QString& category) {
  return drawSkill("select * from ServiceSkills", "Category", category);
}

QString GetDepartmentSkill(const QString& department) {
  return drawSkill("select * from DepartmentSkills", "Department", department);
}

// The quoted order term orders nothing: the rows come in stored order, which is roll order.
QStringList GetDepartmentSkillSet(const QString& department) {
  return listRows("select * from DepartmentSkills order by 'Roll'", "Department", department,
                  "Skill");
}

QStringList GetSkillSet(const QString& group) {
  return listRows("select * from Skills order by 'Name'", "Special", group, "Name");
}

// The caller has put the group into SkillSelection; the sheet heads itself with it, lists the
// group's skills, and its Select button leaves the chosen name there. A group without skills
// leaves the sheet with nothing selected, so the choice comes back empty.
void DoSkillPicker() {
  if (ui().ShowSkillPicker) {
    ui().ShowSkillPicker();
  } else {
    // No sheet to choose from: return no choice rather than the group's own name.
    SkillSelection.clear();
  }
}

}  // namespace Module1
