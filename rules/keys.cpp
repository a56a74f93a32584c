#include "rules/module1.h"

namespace Module1 {

namespace {

// Finds the first row of a key table whose Attribute is key; rs ends at the row or at the end.
bool seek(platform::RecordSet& rs, const QString& key) {
  while (!rs.Eof()) {
    if (rs.Field("Attribute").StringValue() == key) return true;
    rs.MoveNext();
  }
  return false;
}

// Sets Value of key's row through set, then commits; the database reports a failed write like a
// failed connection.
template <class Set>
void saveKey(const char* query, const QString& key, Set set) {
  platform::Database db;
  if (!ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(query);
  if (!seek(rs, key)) return;
  rs.Edit();
  platform::DatabaseField f = rs.Field("Value");
  set(f);
  db.UpdateAndCommit(rs);
}

}  // namespace

bool GetBool(const QString& key) {
  platform::Database db;
  if (!ConnectChar(db)) return false;
  platform::RecordSet rs = db.SQLSelect("SELECT * FROM Booleans");
  return seek(rs, key) && rs.Field("Value").BooleanValue();
}

int GetInt(const QString& key) {
  platform::Database db;
  if (!ConnectChar(db)) return 0;
  platform::RecordSet rs = db.SQLSelect("SELECT * FROM Characteristics");
  return seek(rs, key) ? rs.Field("Value").IntegerValue() : 0;
}

void SaveBool(const QString& key, bool value) {
  saveKey("SELECT * FROM Booleans", key,
          [&](platform::DatabaseField& f) { f.SetBooleanValue(value); });
}

void SaveInt(const QString& key, int value) {
  saveKey("SELECT * FROM Characteristics", key,
          [&](platform::DatabaseField& f) { f.SetIntegerValue(value); });
}

void SaveStr(const QString& key, const QString& value) {
  saveKey("SELECT * FROM Strings", key,
          [&](platform::DatabaseField& f) { f.SetStringValue(value); });
}

}  // namespace Module1
