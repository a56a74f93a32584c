#include <algorithm>
#include <optional>

#include "rules/character_facts.h"
#include "rules/module1.h"

namespace Module1 {

namespace {

// The characteristic of code among the first count of them (Strength to Social), or null.
const Characteristic* find(const QString& code, int count) {
  for (int i = 0; i < count; ++i)
    if (code == kCharacteristics[i].code) return &kCharacteristics[i];
  return nullptr;
}

// The one row of a characteristic, selected by the engine: the key is the program's own text.
QString valueQuery(const Characteristic& c) {
  return QString("select Value from Characteristics where Attribute='%1'").arg(c.key);
}

// Reads the first row of query, stores change(value) and commits. Gives the stored value, or
// nothing when the store cannot be opened, holds no such row, or refuses the write (the database
// reports its failures).
template <class Change>
std::optional<int> changeValue(const QString& query, Change change) {
  platform::Database db;
  if (!ConnectChar(db)) return std::nullopt;
  platform::RecordSet rs = db.SQLSelect(query);
  if (rs.Eof()) return std::nullopt;
  const int value = change(rs.Field("Value").IntegerValue());
  rs.Edit();
  rs.Field("Value").SetIntegerValue(value);
  if (!db.UpdateAndCommit(rs)) return std::nullopt;
  return value;
}

// One aging roll of two dice: on threshold or more the characteristic loses points.
void agingRoll(const char* code, int threshold, int points) {
  if (Roll2Dice() < threshold) return;
  for (int i = 0; i < points; ++i) DecAttribute(code);
}

}  // namespace

void IncAttribute(const QString& text) {
  // The code stands in characters 4 to 6 ("+1 Edu"); each call adds one point whatever the amount.
  const Characteristic* c = find(text.mid(3, 3), 6);
  if (!c) return;
  const std::optional<int> value =
      changeValue(valueQuery(*c), [](int v) { return std::min(v + 1, 15); });
  if (!value) return;
  SetHeaderField(c->field, Hx(*value));
  AddToLog(QString(c->code) + " +1");
  if (QString(c->code) != "Soc") return;
  const int sex = ui().Sex ? ui().Sex() : -1;
  if (sex == 0)
    SetNobility("Male");
  else if (sex == 1)
    SetNobility("Female");
}

void DecAttribute(const QString& code) {
  // Aging takes only from the four physical and mental characteristics.
  const Characteristic* c = find(code, 4);
  if (!c) return;
  const std::optional<int> value =
      changeValue(valueQuery(*c), [](int v) { return std::max(v - 1, 0); });
  if (!value) return;
  SetHeaderField(c->field, Hx(*value));
  AddToLog("Aging: " + QString(c->code) + " -1");
}

void IncAge() {
  // The age's own connection is gone before any aging loss writes the store.
  const std::optional<int> age = changeValue(
      "select Value from Characteristics where Attribute='Age'", [](int v) { return v + 1; });
  if (!age) return;
  const int a = *age;
  SetHeaderField("AgeText", QString::number(a));
  AddToLog("Age=" + QString::number(a));
  if (a >= 34 && a <= 46 && (a - 34) % 4 == 0) {
    agingRoll("Str", 8, 1);
    agingRoll("Dex", 7, 1);
    agingRoll("End", 8, 1);
  } else if (a >= 50 && a <= 62 && (a - 50) % 4 == 0) {
    agingRoll("Str", 9, 1);
    agingRoll("Dex", 8, 1);
    agingRoll("End", 9, 1);
  } else if (a >= 66 && a <= 74 && (a - 66) % 4 == 0) {
    agingRoll("Str", 9, 2);
    agingRoll("Dex", 9, 2);
    agingRoll("End", 9, 2);
    agingRoll("Int", 9, 1);
  }
}

}  // namespace Module1
