#include "rules/module1.h"

namespace Module1 {

QStringList GetAllSkills() {
  QStringList names;
  platform::Database db;
  if (!ConnectStatic(db)) return names;
  // The quoted 'Name' orders nothing: the names come in stored order, and the skill window
  // sorts them itself.
  platform::RecordSet rs = db.SQLSelect("select * from Skills order by 'Name'");
  for (; !rs.Eof(); rs.MoveNext()) names << rs.Field("Name").StringValue();
  return names;
}

QString GetSkillDescription(const QString& name) {
  platform::Database db;
  if (!ConnectStatic(db)) return {};
  platform::RecordSet rs = db.SQLSelect("select * from Skills");
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("Name").StringValue() == name) return rs.Field("Description").StringValue();
  }
  return {};
}

}  // namespace Module1
