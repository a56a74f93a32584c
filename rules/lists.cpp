#include "rules/character_facts.h"
#include "rules/module1.h"

namespace Module1 {

namespace {

// Moves rs to the first row whose column equals name; false when the walk reaches the end.
bool seekRow(platform::RecordSet& rs, const char* column, const QString& name) {
  while (!rs.Eof()) {
    if (rs.Field(column).StringValue() == name) return true;
    rs.MoveNext();
  }
  return false;
}

// Raises the count of rs's current row by one and commits at once.
void countUp(platform::Database& db, platform::RecordSet& rs, const char* countColumn) {
  rs.Edit();
  platform::DatabaseField count = rs.Field(countColumn);
  count.SetIntegerValue(count.IntegerValue() + 1);
  // A lost write is reported by the database: the character would be short of what the log says.
  db.UpdateAndCommit(rs);
}

// Inserts name with a count of 1 into table and commits at once.
void insertFirst(platform::Database& db, const ListTable& list, const QString& name) {
  platform::DatabaseRecord record;
  record.Column(list.nameColumn, name);
  record.IntegerColumn(list.countColumn, 1);
  db.InsertAndCommit(list.table, record);
}

// Counts one more of name in a list table through db: its first row raised, or a new row of 1.
void addToList(platform::Database& db, const ListTable& list, const QString& name) {
  if (!ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(SelectAll(list));
  if (seekRow(rs, list.nameColumn, name))
    countUp(db, rs, list.countColumn);
  else
    insertFirst(db, list, name);
}

// Deletes every row of a list table, one committed row at a time. The first failed delete or
// commit (reported by the database) ends the walk: the rows after it would only fail the same way.
void deleteAll(const ListTable& list) {
  platform::Database db;
  if (!ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(SelectAll(list));
  while (!rs.Eof()) {
    if (!db.DeleteAndCommit(rs)) return;
    rs.MoveNext();
  }
}

// One "name-count" text per row, in stored order; cut > 0 keeps only that many characters of
// the name.
QStringList listRows(const ListTable& table, int cut = 0) {
  QStringList list;
  platform::Database db;
  if (!ConnectChar(db)) return list;
  platform::RecordSet rs = db.SQLSelect(SelectAll(table));
  for (; !rs.Eof(); rs.MoveNext()) {
    QString name = rs.Field(table.nameColumn).StringValue();
    if (cut > 0) name = name.left(cut);
    list << name + "-" + QString::number(rs.Field(table.countColumn).IntegerValue());
  }
  return list;
}

bool isShip(const QString& benefit) {
  return benefit == "Free Trader" || benefit == "Fat Trader" || benefit == "Far Trader";
}

// Weapon skills that the skill limit does not count.
bool leftOutOfLimit(const QString& skill) {
  return skill == "Automatic Pistol" || skill == "Body Pistol" || skill == "Accelerator Rifle" ||
         skill == "Snub Pistol" || skill == "Laser Carbine";
}

}  // namespace

void AddSkill(const QString& name) {
  platform::Database db;
  addToList(db, kSkillList, name);
  // This operation's connection is still held meanwhile.
  CheckSkillLimit();
}

void AddSA(const QString& assignment) {
  platform::Database db;
  addToList(db, kSAList, assignment);
}

void AddBenefit(const QString& benefit) {
  platform::Database db;
  if (!ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(SelectAll(kBenefitList));
  if (!seekRow(rs, kBenefitList.nameColumn, benefit)) {
    // The first one of a benefit is logged by the caller.
    insertFirst(db, kBenefitList, benefit);
    return;
  }
  if (HeldOnce(benefit)) {
    AddToLog(QString(kAidSociety) + " already earned");
    return;
  }
  if (isShip(benefit)) AddToLog("Starship mortgage reduced by 10 years");
  countUp(db, rs, kBenefitList.countColumn);
}

void DeleteSkills() {
  deleteAll(kSkillList);
}
void DeleteSAs() {
  deleteAll(kSAList);
}
void DeleteBenefits() {
  deleteAll(kBenefitList);
}

QStringList GetSkills() {
  return listRows(kSkillList, 24);
}

QStringList GetSAs() {
  return listRows(kSAList);
}

QStringList GetBenefits() {
  return listRows(kBenefitList);
}

int SkillLevel(const QString& name) {
  platform::Database db;
  if (!ConnectChar(db)) return 0;
  platform::RecordSet rs = db.SQLSelect(SelectAll(kSkillList));
  return seekRow(rs, kSkillList.nameColumn, name) ? rs.Field(kSkillList.countColumn).IntegerValue()
                                                  : 0;
}

bool SkillLevel2(const QStringList& names) {
  bool found = false;
  platform::Database db;
  if (!ConnectChar(db)) return false;
  platform::RecordSet rs = db.SQLSelect(SelectAll(kSkillList));
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field(kSkillList.countColumn).IntegerValue() > 1 &&
        names.contains(rs.Field(kSkillList.nameColumn).StringValue()))
      found = true;
  }
  return found;
}

void CheckSkillLimit() {
  int total = 0;
  platform::Database db;
  if (!ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(SelectAll(kSkillList));
  for (; !rs.Eof(); rs.MoveNext()) {
    if (!leftOutOfLimit(rs.Field(kSkillList.nameColumn).StringValue()))
      total += rs.Field(kSkillList.countColumn).IntegerValue();
  }
  int limit = GetInt("Intelligence");
  limit += GetInt("Education");
  if (total == limit) AddToLog("***Max Skill Level Limit Reached!***");
}

}  // namespace Module1
