#include <QDir>
#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/files.h"
#include "rules/character_facts.h"
#include "rules/module1.h"

namespace Module1 {

QString chardbFile;
QString staticdbFile;
QString Assignment;
int AssignmentConfirm = 0;
// Adds 1 to a GetAssignment roll off the Free Trader line and is cleared by that roll, so a reroll
// after a transfer goes without it. A roll on the Free Trader line leaves it set.
bool AssignmentDM = false;
bool DepartmentTest = false;
bool PromotionSkill = false;
int O0PromotionYear = 0;
int O4PromotionYear = 0;
QString SkillSelection;
bool BusinessSchool = false;

QString GetResourceFolder() {
  using namespace platform;
  // For a program at App/bin/program, the two Parent steps give App/bin and then App, so the
  // result is App/Resources.
  return Child(Parent(Parent(ExecutableFile())), "Resources");
}

const std::vector<platform::TableColumns>& StoreSchema() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<platform::TableColumns> schema = {
      {"Booleans", {"Attribute", "Value"}},
      {"Characteristics", {"Attribute", "Value"}},
      {"Strings", {"Attribute", "Value"}},
      {kSkillList.table, {kSkillList.nameColumn, kSkillList.countColumn}},
      {kSAList.table, {kSAList.nameColumn, kSAList.countColumn}},
      {kBenefitList.table, {kBenefitList.nameColumn, kBenefitList.countColumn}},
  };
  return schema;
}

const std::vector<platform::TableColumns>& RulesSchema() {
  static const std::vector<platform::TableColumns> schema = {
      {"Skills", {"Name", "Description", "Special"}},
      {"Nobility", {"Social", "Male", "Female"}},
      {"Ranks", {"Department", "Rank", "Title", "Prerequisites", "ExamRoll"}},
      {"DepartmentSkills", {"Department", "Roll", "Skill"}},
      {"ServiceSkills", {"Category", "Roll", "Skill"}},
      {"SpecialDuty", {"Rank", "Roll", "Duty"}},
      {"SurvivalRoll", {"Department", "Assignment", "Roll"}},
      {"SkillsRoll", {"Department", "Assignment", "Roll"}},
      {"BonusRoll", {"Department", "Assignment", "Roll"}},
      {"Cash", {"Line", "Roll", "Benefit"}},
      {"Material", {"Line", "Roll", "Benefit"}},
      {"Blades", {"Blade", "Description"}},
      {"Guns", {"Gun", "Description"}},
  };
  return schema;
}

namespace {

// The locations that passed their check; a failure of an operation on one forgets it, so that the
// next use looks at the file again.
QString charChecked;
QString staticChecked;

// The check's sentence for what is wrong with file.
QString sentence(bool isChar, const QString& file, const QString& problem) {
  return (isChar ? "The character store \"" : "The rules database \"") + file + "\" " + problem +
         ".";
}

// The check of the store (char) or the rules database at file, in a few words.
QString checkOf(bool isChar, const QString& file) {
  return platform::DatabaseProblem(file, isChar ? StoreSchema() : RulesSchema(), isChar);
}

// What is wrong with the store (char) or the rules database, as a sentence; empty when nothing.
QString problemOf(bool isChar) {
  const QString& file = isChar ? chardbFile : staticdbFile;
  QString& checked = isChar ? charChecked : staticChecked;
  if (!file.isEmpty() && file == checked) return {};
  const QString problem = checkOf(isChar, file);
  if (!problem.isEmpty()) return sentence(isChar, file, problem);
  checked = file;
  return {};
}

// The problems, then what to do: a file another program holds is good and waits for that program,
// a full disk wants room, any other wants a good copy (a new copy would replace a good one that is
// only in use).
[[noreturn]] void refuse(const QStringList& problems) {
  const QString inUse = QString(" ") + platform::kInUse + ".";
  const QString full = QString(" ") + platform::kDiskFull + ".";
  const auto any = [&](auto is) { return std::any_of(problems.begin(), problems.end(), is); };
  QStringList advice;
  if (any([&](const QString& p) { return !p.endsWith(inUse) && !p.endsWith(full); }))
    advice << "Copy a good Resources folder in its place again, or reinstall the program.";
  if (any([&](const QString& p) { return p.endsWith(full); }))
    advice << "Free some space on its disk and try again.";
  if (any([&](const QString& p) { return p.endsWith(inUse); }))
    advice << "Close that program and try again.";
  throw platform::ActionFailure(problems.join(platform::EndOfLine) + platform::EndOfLine +
                                platform::EndOfLine + advice.join(platform::EndOfLine));
}

void forget(const QString& file) {
  if (file == charChecked) charChecked.clear();
  if (file == staticChecked) staticChecked.clear();
}

bool connectTo(platform::Database& db, bool isChar) {
  const QString problem = problemOf(isChar);
  if (!problem.isEmpty()) refuse({problem});
  const QString file = isChar ? chardbFile : staticdbFile;
  db.DatabaseFile = file;
  db.ReadOnly = !isChar;
  // Whatever fails first in this operation, the connection, its select, a column the table lacks
  // or a write, ends the user's action here: one message, and no step after it.
  db.OnError = [file, isChar](int code, const QString& message) {
    forget(file);
    // The file passed its check before: the failure's code and what has become of the file since
    // say which of the check's sentences is now true of it. Without a write or a wait of its own,
    // as this operation's own connection may still hold the file.
    const QString problem = platform::FailureProblem(
        code, message, file, isChar ? StoreSchema() : RulesSchema(), isChar);
    if (!problem.isEmpty()) refuse({sentence(isChar, file, problem)});
    throw platform::ActionFailure("Database Error: " + QString::number(code) + platform::EndOfLine +
                                  platform::EndOfLine + message);
  };
  return db.Connect();
}

}  // namespace

void RequireDatabases() {
  QStringList problems;
  // Both files are examined before refusing, the store first, so one message can report two
  // problems.
  for (bool isChar : {true, false}) {
    const QString problem = problemOf(isChar);
    if (!problem.isEmpty()) problems << problem;
  }
  if (!problems.isEmpty()) refuse(problems);
}

bool ConnectChar(platform::Database& db) {
  return connectTo(db, true);
}
bool ConnectStatic(platform::Database& db) {
  return connectTo(db, false);
}

bool StoreHoldsNothing() {
  platform::Database db;
  if (!ConnectChar(db)) return false;
  // One nonzero value in either table settles the answer; a table without rows counts as holding
  // nothing.
  for (const char* table : {"select * from Characteristics", "select * from Booleans"}) {
    platform::RecordSet rs = db.SQLSelect(table);
    for (; !rs.Eof(); rs.MoveNext())
      if (rs.Field("Value").IntegerValue() != 0) return false;
  }
  platform::RecordSet strings = db.SQLSelect("select * from Strings");
  for (; !strings.Eof(); strings.MoveNext())
    if (!strings.Field("Value").StringValue().isEmpty()) return false;
  for (const ListTable* list : {&kSkillList, &kSAList, &kBenefitList})
    if (!db.SQLSelect(SelectAll(*list)).Eof()) return false;
  return true;
}

// A new key in the store needs its reset here too: StoreHoldsNothing looks at every row, so a
// value left behind would keep it false.
void EmptyStore() {
  for (const Characteristic& c : kCharacteristics) SaveInt(c.key, 0);
  for (const char* key : {"Age", "Term", "Assignment"}) SaveInt(key, 0);
  for (const char* key : {"Academy", "Honors", "College", "NOTC"}) SaveBool(key, false);
  SaveInt("Rank", 0);
  SaveBool("Officer", false);
  SaveStr("LineType", "");
  SaveStr("Department", "");
  DeleteSkills();
  DeleteSAs();
  DeleteBenefits();
  SaveInt("Cash", 0);
}

}  // namespace Module1
