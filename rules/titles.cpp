#include "rules/module1.h"

namespace Module1 {

namespace {

// The department's own title query; its rows come in stored order, which is rank order.
const char* titleQuery(const QString& department) {
  static const struct {
    const char* department;
    const char* query;
  } queries[] = {
      {"Deck", "select Title from Ranks where Department='Deck'"},
      {"Engineering", "select Title from Ranks where Department='Engineering'"},
      {"Purser", "select Title from Ranks where Department='Purser'"},
      {"Administration", "select Title from Ranks where Department='Administration'"},
      {"Sales", "select Title from Ranks where Department='Sales'"},
      {"Free Trader", "select Title from Ranks where Department='Free Trader'"},
  };
  for (const auto& q : queries) {
    if (department == q.department) return q.query;
  }
  return nullptr;
}

// Steps from the first row to the row of rank: one row per rank, and in the Purser department
// also over the second row of the rank-2 and rank-3 pairs. False when the department has no
// row that far (an officer moved to a department with fewer ranks): then there is no title.
bool walkToRank(platform::RecordSet& rs, bool purser, int rank) {
  for (int i = 0; i < rank && !rs.Eof(); ++i) {
    rs.MoveNext();
    if (purser && (i == 2 || i == 3)) rs.MoveNext();
  }
  return !rs.Eof();
}

// Runs the department's title query on db and walks to rank; false when there is no title row.
bool seekTitleRow(platform::Database& db, platform::RecordSet& rs, const QString& department,
                  int rank) {
  const char* query = titleQuery(department);
  if (!query) return false;
  rs = db.SQLSelect(query);
  return walkToRank(rs, department == "Purser", rank);
}

// The Purser's medical branch at rank 2: a Steward below 2 who has some Medical.
bool medicalRank2() {
  return SkillLevel("Steward") < 2 && SkillLevel("Medical") >= 1;
}

}  // namespace

void SetNobility(const QString& sex) {
  platform::Database chardb;
  if (!ConnectChar(chardb)) return;
  platform::RecordSet social =
      chardb.SQLSelect("SELECT Value FROM Characteristics WHERE Attribute = 'Social'");
  int s = social.Field("Value").IntegerValue();
  if (s <= 10) {
    SetHeaderField("NobilityText", "");
    return;
  }
  platform::Database staticdb;
  if (!ConnectStatic(staticdb)) return;
  const bool female = sex == "Female";
  platform::RecordSet rs = staticdb.SQLSelect(female ? "select Female from Nobility ORDER BY Social"
                                                     : "select Male from Nobility ORDER BY Social");
  // The row for Social s is the (s - 10)-th; a table short of it gives no title.
  for (int i = 0; i < s - 11 && !rs.Eof(); ++i) rs.MoveNext();
  if (rs.Eof()) return;
  QString title = rs.Field(female ? "Female" : "Male").StringValue();
  SetHeaderField("NobilityText", title);
  AddToLog("Noble Title=" + title);
}

void IncRank() {
  if (!GetBool("Officer")) {
    // An enlisted character's rank is the term.
    int term = GetInt("Term");
    SaveInt("Rank", term);
    SetHeaderField("RankText", "E" + QString::number(term));
    AddToLog("Promoted to E" + QString::number(term));
    return;
  }
  int n = GetInt("Rank") + 1;
  // Stored before the title is looked up: the rank stands even without a title.
  SaveInt("Rank", n);
  platform::Database db;
  if (!ConnectStatic(db)) return;
  const QString department = HeaderField("DepartmentText");
  platform::RecordSet rs;
  if (!seekTitleRow(db, rs, department, n)) return;
  const bool purser = department == "Purser";
  QString title;
  if (purser && n == 2 && medicalRank2())
    title = "Assistant Medic";
  else if (purser && n == 3 && HeaderField("RankText") == "Assistant Medic")
    title = "Medic";
  else
    title = rs.Field("Title").StringValue();
  SetHeaderField("RankText", title);
  AddToLog("Promoted to " + title);
}

void UpdateRankTitle() {
  platform::Database db;
  if (!ConnectStatic(db)) return;
  const QString department = HeaderField("DepartmentText");
  const char* query = titleQuery(department);
  if (!query) return;
  platform::RecordSet rs = db.SQLSelect(query);
  int r = GetInt("Rank");
  const bool purser = department == "Purser";
  if (!walkToRank(rs, purser, r)) return;
  // After a department move the Purser's branch follows from the skills alone.
  QString title;
  if (purser && r == 2)
    title = medicalRank2() ? "Assistant Medic" : "Assistant Purser";
  else if (purser && r == 3)
    title = SkillLevel("Medical") >= 2 ? "Medic" : "Purser";
  else
    title = rs.Field("Title").StringValue();
  SetHeaderField("RankText", title);
  AddToLog("Rank changed to " + title);
}

QStringList GetRankSet(const QString& department) {
  QStringList ranks;
  platform::Database db;
  if (!ConnectStatic(db)) return ranks;
  platform::RecordSet rs = db.SQLSelect("select * from Ranks");
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("Department").StringValue() == department)
      ranks << "O" + QString::number(rs.Field("Rank").IntegerValue()) + " - " +
                   rs.Field("Title").StringValue();
  }
  return ranks;
}

QString GetQualifications(const QString& department, const QString& title) {
  platform::Database db;
  if (!ConnectStatic(db)) return {};
  platform::RecordSet rs = db.SQLSelect("select * from Ranks");
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("Department").StringValue() == department &&
        rs.Field("Title").StringValue() == title)
      return rs.Field("Prerequisites").StringValue();
  }
  return {};
}

}  // namespace Module1
