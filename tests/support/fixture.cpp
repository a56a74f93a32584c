#include "tests/support/fixture.h"

#include <sqlite3.h>

#include <QFile>

#include "platform/core/actions.h"
#include "rules/module1.h"

namespace testing_support {

QString BuiltStaticDb() {
  return QStringLiteral(QUORVANT_BUILT_STATICDB);
}
QString CharTemplate() {
  return QStringLiteral(QUORVANT_CHAR_TEMPLATE);
}

void ExecSql(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

void WriteJunk(const QString& file) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QByteArray bytes(8192, 0);
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919 + 13) % 251);
  f.write(bytes);
}

QStringList Query(const QString& file, const QString& sql) {
  QStringList out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file.toStdString();
    sqlite3_close(db);
    return out;
  }
  // A program started by a test may be writing the file meanwhile: its locks are waited out.
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(st) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

bool Act(const std::function<void()>& f) {
  return platform::Dispatch(f);
}

QString Refusal(const QString& sentence) {
  return sentence +
         "\n\nCopy a good Resources folder in its place again, or reinstall the program.";
}
QString StoreRefusal(const QString& file, const QString& problem) {
  return Refusal("The character store \"" + file + "\" " + problem + ".");
}
QString RulesRefusal(const QString& file, const QString& problem) {
  return Refusal("The rules database \"" + file + "\" " + problem + ".");
}
QString StoreInUse(const QString& file) {
  return "The character store \"" + file +
         "\" is in use by another program.\n\nClose that program and try again.";
}
QString RulesInUse(const QString& file) {
  return "The rules database \"" + file +
         "\" is in use by another program.\n\nClose that program and try again.";
}

Scripted::Scripted() {
  Fail = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
  platform::InstallSeams(this);
}

Scripted::~Scripted() {
  platform::InstallSeams(nullptr);
  if (!dice.empty()) ADD_FAILURE() << dice.size() << " scripted dice were not rolled";
  if (!sheets.empty()) ADD_FAILURE() << sheets.size() << " scripted sheet choices were not used";
}

void StoreTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  charDb_ = dir.filePath("chardata.rsd");
  staticDb_ = dir.filePath("staticdata.rsd");
  ASSERT_TRUE(QFile::copy(CharTemplate(), charDb_));
  ASSERT_TRUE(QFile::copy(BuiltStaticDb(), staticDb_));
  QFile::setPermissions(charDb_, QFile::ReadOwner | QFile::WriteOwner);
  QFile::setPermissions(staticDb_, QFile::ReadOwner | QFile::WriteOwner);
  Module1::chardbFile = charDb_;
  Module1::staticdbFile = staticDb_;
}

void StoreTest::TearDown() {
  Module1::chardbFile.clear();
  Module1::staticdbFile.clear();
}

void StoreTest::UseStaticSql(const QString& sql) {
  QFile::remove(staticDb_);
  ExecSql(staticDb_, sql);
  CompleteSchema(staticDb_, Module1::RulesSchema());
}

void CompleteSchema(const QString& file, const std::vector<platform::TableColumns>& schema) {
  for (const platform::TableColumns& t : schema) {
    const QStringList have =
        Query(file, QString("SELECT name FROM pragma_table_info('%1')").arg(t.table));
    QStringList missing;
    for (const char* c : t.columns)
      if (!have.contains(QString(c), Qt::CaseInsensitive)) missing << c;
    if (missing.isEmpty()) continue;
    if (have.isEmpty()) {
      ExecSql(file, QString("CREATE TABLE %1 (%2)").arg(t.table, missing.join(", ")));
    } else {
      for (const QString& c : missing)
        ExecSql(file, QString("ALTER TABLE %1 ADD COLUMN %2").arg(t.table, c));
    }
  }
}

void RulesTest::SetUp() {
  StoreTest::SetUp();
  Module1::UI& u = Module1::ui();
  u.GetField = [this](const QString& name) { return fields.value(name); };
  u.SetField = [this](const QString& name, const QString& text) { fields[name] = text; };
  u.Sex = [this] { return sex; };
  u.AppendLog = [this](const QString& text) { log += text; };
  u.LogLength = [this] { return static_cast<int>(log.size()); };
  u.SetLogBold = [this](int start, int length) { bold.emplace_back(start, length); };
  u.ScrollLogToEnd = [] {};
  u.ShowSkillPicker = [this] {
    ++pickerShown;
    if (pickerChoices.empty()) {
      ADD_FAILURE() << "the skill picker was shown without a scripted choice";
      Module1::SkillSelection.clear();
      return;
    }
    Module1::SkillSelection = pickerChoices.front();
    pickerChoices.erase(pickerChoices.begin());
  };
  Module1::Assignment.clear();
  Module1::AssignmentConfirm = 0;
  Module1::AssignmentDM = false;
  Module1::DepartmentTest = false;
  Module1::PromotionSkill = false;
  Module1::O0PromotionYear = 0;
  Module1::O4PromotionYear = 0;
  Module1::SkillSelection.clear();
  Module1::BusinessSchool = false;
}

void RulesTest::TearDown() {
  Module1::ui() = Module1::UI{};
  StoreTest::TearDown();
}

QStringList RulesTest::LogLines() const {
  QStringList lines = log.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace testing_support
