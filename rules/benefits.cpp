#include "rules/character_facts.h"
#include "rules/module1.h"

namespace Module1 {

namespace {

// True when the character's list holds a row of name.
bool holdsRow(const ListTable& list, const QString& name) {
  platform::Database db;
  if (!ConnectChar(db)) return false;
  platform::RecordSet rs = db.SQLSelect(SelectAll(list));
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field(list.nameColumn).StringValue() == name) return true;
  }
  return false;
}

}  // namespace

bool HasGambling() {
  return holdsRow(kSkillList, "Gambling");
}

bool HasBenefit(const QString& benefit) {
  return holdsRow(kBenefitList, benefit);
}

namespace {

// The Benefit of the first row of a line's table for the modified roll r. The DM and the die
// come before the rules database is opened, so both happen even when it cannot be.
template <class T>
T benefitFor(const char* query, const QString& line, int r,
             T (*read)(const platform::DatabaseField&)) {
  platform::Database db;
  if (!ConnectStatic(db)) return {};
  platform::RecordSet rs = db.SQLSelect(query);
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("Line").StringValue() == line && rs.Field("Roll").IntegerValue() == r)
      return read(rs.Field("Benefit"));
  }
  return {};
}

// valueColumn of every row (whose keyColumn is key, when one is given), in the order returned.
template <class T>
QList<T> rulesList(const char* query, const char* keyColumn, const QString& key,
                   const char* valueColumn, T (*read)(const platform::DatabaseField&)) {
  QList<T> out;
  platform::Database db;
  if (!ConnectStatic(db)) return out;
  platform::RecordSet rs = db.SQLSelect(query);
  for (; !rs.Eof(); rs.MoveNext()) {
    if (!keyColumn || rs.Field(keyColumn).StringValue() == key) out << read(rs.Field(valueColumn));
  }
  return out;
}

// The Description of the first row whose keyColumn is name.
QString describe(const char* query, const char* keyColumn, const QString& name) {
  platform::Database db;
  if (!ConnectStatic(db)) return {};
  platform::RecordSet rs = db.SQLSelect(query);
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field(keyColumn).StringValue() == name) return rs.Field("Description").StringValue();
  }
  return {};
}

int asInt(const platform::DatabaseField& f) {
  return f.IntegerValue();
}
QString asText(const platform::DatabaseField& f) {
  return f.StringValue();
}

}  // namespace

int GetCashBenefit(const QString& line) {
  // Gambling at any level gives +1; with a die of 6 that reaches the roll-7 row.
  int dm = HasGambling() ? 1 : 0;
  int r = Roll1Die() + dm;
  return benefitFor("select * from Cash", line, r, asInt);
}

QString GetMaterialBenefit(const QString& line) {
  // +1 for an officer of rank O5 or above; the rank is read only for an officer.
  int dm = (GetBool("Officer") && GetInt("Rank") >= 5) ? 1 : 0;
  int r = Roll1Die() + dm;
  return benefitFor("select * from Material", line, r, asText);
}

QList<int> GetCashSet(const QString& line) {
  return rulesList("select * from Cash", "Line", line, "Benefit", asInt);
}

QStringList GetMaterialSet(const QString& line) {
  return rulesList("select * from Material", "Line", line, "Benefit", asText);
}

// The query itself picks the blades.
QStringList GetBladeSet() {
  return rulesList("select * from Skills where Special='Blade Combat'", nullptr, {}, "Name",
                   asText);
}

QString GetBladeDescription(const QString& blade) {
  return describe("select * from Blades", "Blade", blade);
}

QStringList GetGunSet() {
  return rulesList("select * from 'Guns'", nullptr, {}, "Gun", asText);
}

QString GetGunDescription(const QString& gun) {
  return describe("select * from Guns", "Gun", gun);
}

}  // namespace Module1
