// The character store: key reads and writes, the skill, special-assignment and benefit lists,
// the skill limit, the benefit rules and the skill lookups of the rules database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "rules/module1.h"
#include "tests/support/fixture.h"

namespace {

using testing_support::ExecSql;
using testing_support::Query;

// Shared base of the suites on the character database. A test prepares rows with plain SQL, calls
// a Module1 function, then looks at the file through a separate query and at what reached `seams`
// (messages and beeps) and `log`. Going around Module1 for setup and checking keeps a fault in its
// reads from hiding one in its writes.
class CharacterStore : public testing_support::RulesTest {
 protected:
  // A fresh copy of the delivered character database.
  void freshCharDb() {
    // QFile::copy does not overwrite, so the old file has to go first; with it still there the
    // copy returns false and the assertion fails.
    QFile::remove(charDb());
    ASSERT_TRUE(QFile::copy(testing_support::CharTemplate(), charDb()));
    // The copy takes over the template's permissions. The owner gets write access here so that the
    // tests can change the file whatever the template allows.
    QFile::setPermissions(charDb(), QFile::ReadOwner | QFile::WriteOwner);
  }
  // Each result row comes back as one string, which is why a count is compared with a list such as
  // {"11"}.
  QStringList rows(const QString& sql) { return Query(charDb(), sql); }
  // Leaves `log` alone; a test that compares log lines step by step clears that itself.
  void clearReports() {
    seams.messages.clear();
    seams.beeps = 0;
  }
  // Writes by SQL rather than through SaveInt, so the setup does not lean on the code under test.
  // It is an UPDATE: a key without a row stays absent. The key is joined into the statement as it
  // stands, so it must not contain a quote.
  void setInt(const QString& key, int value) {
    ExecSql(
        charDb(),
        QString("UPDATE Characteristics SET Value=%1 WHERE Attribute='%2'").arg(value).arg(key));
  }
};

// ---- Key reads and writes ----

TEST_F(CharacterStore, KeysUseOnlyTheFirstOfTwoRowsWithOneKey) {
  // One key given two rows. `first` goes into the row the template already has and `second` into a
  // new row behind it; `after` then tells which of the two a write touched.
  struct Case {
    const char* table;
    const char* key;
    const char* first;
    const char* second;
    std::function<QString()> op;  // a read returns its value as text, a write empty text
    QString result;
    QStringList after;  // the key's rows afterwards, in stored order
  };
  using namespace Module1;
  const Case cases[] = {
      {"Characteristics",
       "Rank",
       "4",
       "9",
       [] { return QString::number(GetInt("Rank")); },
       "4",
       {"4", "9"}},
      {"Characteristics",
       "Rank",
       "4",
       "9",
       [] {
         // Changes the rows 4 and 9 to -1 and 9: a negative number is stored as given and the
         // second row keeps its value.
         SaveInt("Rank", -1);
         return QString();
       },
       "",
       {"-1", "9"}},
      {"Booleans",
       "Officer",
       "1",
       "0",
       [] { return QString::number(GetBool("Officer")); },
       "1",
       {"1", "0"}},
      {"Booleans",
       "Officer",
       "0",
       "0",
       [] {
         // Both rows start at 0, so the result 1, 0 can come only from a write to the first row
         // alone; a write to both would give 1, 1.
         SaveBool("Officer", true);
         return QString();
       },
       "",
       {"1", "0"}},
      {"Strings",
       "LineType",
       "Sector",
       "Megacorp",
       [] {
         SaveStr("LineType", "Fledgling");
         return QString();
       },
       "",
       {"Fledgling", "Megacorp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.key + " " + c.after.join(',').toStdString());
    // Each case inserts a row, so without a new copy the second Rank case would start with the
    // rows of the first and find three instead of two.
    freshCharDb();
    // The UPDATE must come before the INSERT, or it would overwrite the second row as well. The
    // new row gets the higher rowid, which makes the template's row the first in stored order. All
    // four texts are filled in by one arg call, so a value is not searched for markers again.
    ExecSql(charDb(), QString("UPDATE %1 SET Value='%3' WHERE Attribute='%2';"
                              "INSERT INTO %1 (Attribute, Value) VALUES ('%2', '%4')")
                          .arg(c.table, c.key, c.first, c.second));
    // Must run before the rows are read back, since for the write cases the operation is what
    // produces `after`.
    EXPECT_EQ(c.op(), c.result);
    // Read on a connection of its own: a write is in the file when the call returns.
    EXPECT_EQ(rows(QString("SELECT Value FROM %1 WHERE Attribute='%2' ORDER BY rowid")
                       .arg(c.table, c.key)),
              c.after);
  }
  // Messages are not cleared between the cases, so this one check covers the whole loop.
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(CharacterStore, AKeyWithoutARowReadsNeutralAndIsNeverAdded) {
  using namespace Module1;
  // These three keys have no row in the template. Each save has to pass silently without inserting
  // one, which the row counts at the end of the test confirm.
  SaveInt("Charisma", 5);
  SaveBool("Psionic", true);
  SaveStr("Homeworld", "Regina");
  EXPECT_EQ(GetInt("Charisma"), 0);
  EXPECT_FALSE(GetBool("Psionic"));
  // Whole-text equality: neither a prefix nor a trailing blank finds the row.
  setInt("Strength", 9);
  // Strength holds 9 at this point, so a looser comparison would return 9 here instead of the
  // neutral 0.
  EXPECT_EQ(GetInt("Str"), 0);
  EXPECT_EQ(GetInt("Strength "), 0);
  // The template's own row counts are 11, 5 and 2. A save that inserted its missing key would
  // raise one of them by one.
  EXPECT_EQ(rows("SELECT count(*) FROM Characteristics"), QStringList{"11"});
  EXPECT_EQ(rows("SELECT count(*) FROM Booleans"), QStringList{"5"});
  EXPECT_EQ(rows("SELECT count(*) FROM Strings"), QStringList{"2"});
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(seams.beeps, 0);
}

// Every operation on a character database that is missing: one beep and one message for the
// action, which ends there; nothing logged, nothing created.
TEST_F(CharacterStore, AMissingFileEndsEachActionWithOneMessage) {
  using namespace Module1;
  // `name` labels the trace; `op` wraps the call in one common signature so that reads, writes and
  // deletes can share the loop.
  struct Case {
    const char* name;
    std::function<QString()> op;
  };
  // The results are turned into text just to fit the common signature. The loop drops them,
  // because the action is expected to end before the call gives a result.
  const Case cases[] = {
      {"GetBool", [] { return QString::number(GetBool("Officer")); }},
      {"GetInt", [] { return QString::number(GetInt("Rank")); }},
      {"SaveBool",
       [] {
         SaveBool("Officer", true);
         return QString();
       }},
      {"SaveInt",
       [] {
         SaveInt("Rank", 3);
         return QString();
       }},
      {"SaveStr",
       [] {
         SaveStr("LineType", "Sector");
         return QString();
       }},
      {"AddSkill",
       [] {
         AddSkill("Pilot");
         return QString();
       }},
      {"CheckSkillLimit",
       [] {
         CheckSkillLimit();
         return QString();
       }},
      {"AddSA",
       [] {
         AddSA("Scout");
         return QString();
       }},
      {"AddBenefit",
       [] {
         AddBenefit("Zembrins' Aid");
         return QString();
       }},
      {"DeleteSkills",
       [] {
         DeleteSkills();
         return QString();
       }},
      {"DeleteSAs",
       [] {
         DeleteSAs();
         return QString();
       }},
      {"DeleteBenefits",
       [] {
         DeleteBenefits();
         return QString();
       }},
      {"GetSkills", [] { return GetSkills().join(','); }},
      {"GetSAs", [] { return GetSAs().join(','); }},
      {"GetBenefits", [] { return GetBenefits().join(','); }},
      {"SkillLevel", [] { return QString::number(SkillLevel("Pilot")); }},
      {"SkillLevel2", [] { return QString::number(SkillLevel2({"Pilot"})); }},
      {"HasBenefit", [] { return QString::number(HasBenefit("Zembrins' Aid")); }},
      {"HasGambling", [] { return QString::number(HasGambling()); }},
  };
  // Points the module at a path where no file was put. It is set once, so if one case created the
  // file, the later ones would no longer find it missing.
  chardbFile = dir.filePath("missing.rsd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, since the checks below compare the complete list of messages and the
    // exact number of beeps.
    clearReports();
    // Act gives false when the action was ended early and true when it ran through; the tests of
    // recovery further down expect true from the same call.
    EXPECT_FALSE(testing_support::Act([&] { c.op(); }));
    EXPECT_EQ(seams.beeps, 1);
    EXPECT_EQ(seams.messages,
              std::vector<QString>{testing_support::StoreRefusal(chardbFile, "is missing")});
  }
  // Nothing was logged: the limit check of AddSkill never ran.
  EXPECT_TRUE(log.isEmpty());
  // SQLite creates a missing file when it is opened in the default way, so this shows that the
  // calls did not leave an empty database behind.
  EXPECT_FALSE(QFile::exists(chardbFile));
}

// Writes that the engine refuses are reported like a failed connection and change nothing.
TEST_F(CharacterStore, ARefusedWriteIsReportedAndChangesNothing) {
  using namespace Module1;
  // `refuse` and `table` define the trigger that blocks the change. `setup` decides which way an
  // addition takes: with the row already stored it has to count up, without it it has to insert.
  // `state` is the query whose result must be the same as before the call.
  struct Case {
    const char* name;
    const char* refuse;  // "UPDATE", "INSERT" or "DELETE"
    const char* table;
    const char* setup;
    std::function<void()> op;
    const char* state;
    QStringList expected;
  };
  // Each addition appears twice, once blocked at the UPDATE of a stored row and once at the INSERT
  // of a new one. The refused count-up must leave 'Pilot1', not 'Pilot2', and the refused insert
  // must leave no row.
  const Case cases[] = {
      {"SaveInt",
       "UPDATE",
       "Characteristics",
       "",
       [] { SaveInt("Cash", 5000); },
       "SELECT Value FROM Characteristics WHERE Attribute='Cash'",
       {"0"}},
      {"AddSkill count",
       "UPDATE",
       "Skills",
       "INSERT INTO Skills VALUES ('Pilot', 1)",
       [] { AddSkill("Pilot"); },
       "SELECT Skill || Level FROM Skills",
       {"Pilot1"}},
      {"AddSkill insert",
       "INSERT",
       "Skills",
       "",
       [] { AddSkill("Pilot"); },
       "SELECT count(*) FROM Skills",
       {"0"}},
      {"AddSA count",
       "UPDATE",
       "SpecialAssignments",
       "INSERT INTO SpecialAssignments VALUES ('Scout', 1)",
       [] { AddSA("Scout"); },
       "SELECT Assignment || Number FROM SpecialAssignments",
       {"Scout1"}},
      {"AddSA insert",
       "INSERT",
       "SpecialAssignments",
       "",
       [] { AddSA("Scout"); },
       "SELECT count(*) FROM SpecialAssignments",
       {"0"}},
      {"AddBenefit count",
       "UPDATE",
       "Benefits",
       "INSERT INTO Benefits VALUES ('Cutlass', 1)",
       [] { AddBenefit("Cutlass"); },
       "SELECT Benefit || Number FROM Benefits",
       {"Cutlass1"}},
      {"AddBenefit insert",
       "INSERT",
       "Benefits",
       "",
       [] { AddBenefit("Zembrins' Aid"); },
       "SELECT count(*) FROM Benefits",
       {"0"}},
      {"DeleteSkills",
       "DELETE",
       "Skills",
       "INSERT INTO Skills VALUES ('Pilot', 1), ('Medical', 2)",
       [] { DeleteSkills(); },
       "SELECT count(*) FROM Skills",
       {"2"}},
      {"DeleteSAs",
       "DELETE",
       "SpecialAssignments",
       "INSERT INTO SpecialAssignments VALUES ('Scout', 1)",
       [] { DeleteSAs(); },
       "SELECT count(*) FROM SpecialAssignments",
       {"1"}},
      {"DeleteBenefits",
       "DELETE",
       "Benefits",
       "INSERT INTO Benefits VALUES ('Cutlass', 1)",
       [] { DeleteBenefits(); },
       "SELECT count(*) FROM Benefits",
       {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCharDb();
    setInt("Intelligence", 9);  // keeps the limit line out of the way
    // An empty setup text is recognised by its first character being the terminator; such a case
    // works on the template's rows as they are.
    if (*c.setup) ExecSql(charDb(), c.setup);
    // Created last: in the SaveInt case it blocks updates of Characteristics, the table that
    // setInt has just updated. The trigger is stored in the file, so the module's own connection
    // meets it too. It fires per affected row, which is why the count and delete cases need rows
    // stored beforehand.
    ExecSql(charDb(), QString("CREATE TRIGGER refuse BEFORE %1 ON %2 "
                              "BEGIN SELECT RAISE(ABORT, 'the store refuses changes'); END")
                          .arg(c.refuse, c.table));
    clearReports();
    EXPECT_FALSE(testing_support::Act(c.op));
    EXPECT_EQ(seams.beeps, 1);
    // 19 is SQLITE_CONSTRAINT, the code SQLite returns when RAISE(ABORT) stops a statement; the
    // text after the blank line is the trigger's own.
    EXPECT_EQ(seams.messages,
              std::vector<QString>{"Database Error: 19\n\nthe store refuses changes"});
    // For the deletes this also shows that nothing was removed in part: of the two skills stored,
    // both are still there.
    EXPECT_EQ(rows(c.state), c.expected);
  }
}

TEST_F(CharacterStore, AFailedCommitIsReportedAndRolledBack) {
  // Another reader keeps the file shared, so the commit cannot take it over.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(charDb().toUtf8().constData(), &reader), SQLITE_OK);
  // BEGIN alone takes no lock; it is the SELECT that takes the shared one, and the open
  // transaction keeps it. A writer can still prepare its change beside such a reader but needs the
  // file to itself to commit, so the failure comes at the commit rather than at the insert.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Skills;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_FALSE(testing_support::Act([] { Module1::AddSA("Scout"); }));
  // Ends the transaction so that the shared lock is gone before the connection is closed and the
  // file is looked at again.
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_EQ(seams.messages, std::vector<QString>{testing_support::StoreInUse(charDb())});
  // Zero rows show that the insert made before the failed commit did not stay in the file.
  EXPECT_EQ(rows("SELECT count(*) FROM SpecialAssignments"), QStringList{"0"});
}

// A store or rules database that another program holds locked, at the check or at an operation
// after it, is in use: the one message says so and what to do, nothing is changed, and once the
// other program lets go the same action works.
TEST_F(CharacterStore, AFileHeldByAnotherProgramIsSaidToBeInUse) {
  using namespace Module1;
  // `checked` selects the moment at which the lock is met: false lets the check itself run into
  // it, true lets the check pass first so that the operation's own access does.
  struct Case {
    const char* name;
    const char* hold;  // what the other program's connection has begun
    bool checked;      // the check has passed before the action
    bool rules;        // the rules database is held, else the store
    std::function<void()> op;
  };
  // BEGIN IMMEDIATE keeps other writers out but still lets readers in, while BEGIN EXCLUSIVE shuts
  // out both. The two cases that read after a passed check therefore need EXCLUSIVE; under
  // IMMEDIATE their reads would succeed.
  const Case cases[] = {
      {"the check, a writer", "BEGIN IMMEDIATE", false, false, [] { RequireDatabases(); }},
      {"the check, exclusive", "BEGIN EXCLUSIVE", false, false, [] { GetInt("Strength"); }},
      {"a write, a writer", "BEGIN IMMEDIATE", true, false, [] { SaveInt("Cash", 5000); }},
      {"a read, exclusive", "BEGIN EXCLUSIVE", true, false, [] { GetInt("Strength"); }},
      {"the rules, exclusive", "BEGIN EXCLUSIVE", true, true, [] { GetGunSet(); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case its own Resources folder: a location checked once is not checked again.
    const QString folder = dir.filePath(QString("case%1").arg(++n));
    // QFile::copy does not create folders, so the folder has to exist before the two databases are
    // copied into it.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(testing_support::CharTemplate(), folder + "/chardata.rsd"));
    ASSERT_TRUE(QFile::copy(staticDb(), folder + "/staticdata.rsd"));
    chardbFile = folder + "/chardata.rsd";
    staticdbFile = folder + "/staticdata.rsd";
    for (const QString& f : {chardbFile, staticdbFile})
      QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    // Has to happen before the other connection takes its lock, or the check would be what fails
    // and the case would not reach the operation.
    if (c.checked) RequireDatabases();
    const QString file = c.rules ? staticdbFile : chardbFile;
    sqlite3* other = nullptr;
    // sqlite3_open expects the path in UTF-8. This second connection plays the other program and
    // must stay open while the action runs, because its lock ends with it.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.hold, nullptr, nullptr, nullptr), SQLITE_OK);
    clearReports();
    EXPECT_FALSE(testing_support::Act(c.op));
    // The lock is released before the expectations, since the query below could not read a store
    // that is still held exclusively.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(seams.beeps, 1);
    EXPECT_EQ(seams.messages, std::vector<QString>{c.rules ? testing_support::RulesInUse(file)
                                                           : testing_support::StoreInUse(file)});
    // Cash must still be the template's 0. This has to be read before the repeated action, which
    // in the write case stores 5000.
    EXPECT_EQ(Query(chardbFile, "SELECT Value FROM Characteristics WHERE Attribute='Cash'"),
              QStringList{"0"});
    clearReports();
    // The very same operation now runs through without a message, so the refusal while the file
    // was held has left nothing behind that blocks the next action.
    EXPECT_TRUE(testing_support::Act(c.op));
    EXPECT_TRUE(seams.messages.empty());
  }
}

// A database damaged, removed or made read-only after its check, while the program runs: the
// operation that meets it ends the action with one message, the check's words for what has become
// of the file, and changes nothing.
TEST_F(CharacterStore, ADatabaseDamagedWhileRunningEndsTheActionWithOneMessage) {
  using namespace Module1;
  // `table` and `column` name what the operation depends on. The damage functions remove exactly
  // these, and the expected message is filled in from them.
  struct Operation {
    const char* name;
    bool rules;  // works on the rules database, else on the character database
    const char* table;
    const char* column;  // the column the operation reads or writes
    std::function<QString()> run;
  };
  // One lookup in the rules database, and a read, a write and a list read in the character
  // database. The text they return is not compared, as each is expected to be cut short.
  const Operation operations[] = {
      {"rules lookup", true, "Skills", "Description", [] { return GetSkillDescription("Pilot"); }},
      {"key read", false, "Characteristics", "Value",
       [] { return QString::number(GetInt("Strength")); }},
      {"key write", false, "Characteristics", "Value",
       [] {
         SaveInt("Strength", 3);
         return QString();
       }},
      {"list read", false, "Skills", "Level", [] { return GetSkills().join(','); }},
  };
  // Columns: damage, how the file is damaged (the table and column of the operation filled in),
  // what the check's message says of the file ("{table}" and "{column}" those of the operation,
  // "{first}" the first table the check looks for), and whether only a write meets it.
  struct Damage {
    // `writes` defaults to false, so only the two read-only entries have to set it; a read does
    // not notice those.
    const char* name;
    std::function<void(const QString& file, const QString& table, const QString& column)> apply;
    QString problem;
    bool writes = false;
  };
  // clang-format off
  const Damage damages[] = {
      {"table gone", [](const QString& f, const QString& t, const QString&) {
         ExecSql(f, "DROP TABLE " + t); }, "lacks the table {table}"},
      {"column gone", [](const QString& f, const QString& t, const QString& c) {
         ExecSql(f, "ALTER TABLE " + t + " DROP COLUMN " + c); }, "lacks the column {column} of the table {table}"},
      {"zero bytes", [](const QString& f, const QString&, const QString&) {
         // To SQLite a file of zero length is a valid database without tables. It opens without an
         // error, and the message is therefore about the first table looked for, not about damage.
         QFile(f).resize(0); }, "lacks the table {first}"},
      {"random bytes", [](const QString& f, const QString&, const QString&) {
         testing_support::WriteJunk(f); }, "is damaged (file is not a database)"},
      {"removed", [](const QString& f, const QString&, const QString&) {
         QFile::remove(f); }, "is missing"},
      {"read-only", [](const QString& f, const QString&, const QString&) {
         testing_support::RefuseWrites(f); }, "cannot be written (it is read-only)", true},
      {"folder read-only", [](const QString& f, const QString&, const QString&) {
         testing_support::RefuseWrites(QFileInfo(f).absolutePath()); },
       "cannot be written (its folder is read-only)", true},
  };
  // clang-format on
  const bool canRefuse = testing_support::WritesCanBeRefused(dir.path());
  for (const Operation& op : operations) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(op.name) + ", " + d.name);
      // Leaves out pairs that cannot fail: a read on a read-only file, or a write where the system
      // does not let writes be refused. Skipping before any damage means there are no permissions
      // to restore. The name is wrapped in a QString because comparing two char pointers would
      // compare addresses.
      if (d.writes && (QString(op.name) != "key write" || !canRefuse)) continue;
      freshCharDb();
      // Both databases are set up anew for each pair, since the previous round may have left
      // either one without its table, its content or its file.
      UseStaticSql(
          "CREATE TABLE Skills (Name TEXT, Description TEXT, Special TEXT);"
          "INSERT INTO Skills VALUES ('Pilot', 'Flying small craft.', '')");
      // Rows for every operation to find, so that a missing column is read.
      setInt("Strength", 9);
      // Together with the Pilot row of the rules database and Strength at 9, each of the four
      // operations has a row to work on.
      ExecSql(charDb(), "INSERT INTO Skills VALUES ('Pilot', 2)");
      // The check has to pass while both files are still good; the damage that follows is then met
      // by the operation while the program runs.
      Module1::RequireDatabases();
      const QString file = op.rules ? staticDb() : charDb();
      d.apply(file, op.table, op.column);
      // Reads the bytes of the file directly rather than by SQL, which also works on a file that
      // is no longer a database. A removed file gives "(none)", so one created again, even empty,
      // would compare as different.
      const auto contents = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
      };
      // Taken after the damage, so the comparison further down shows the effect of the operation
      // alone.
      const QByteArray before = contents();
      clearReports();

      EXPECT_FALSE(testing_support::Act([&] { op.run(); }));
      EXPECT_EQ(seams.beeps, 1);
      // Works on a copy, as replace changes the string in place and the table is constant. For
      // "column gone" with the key read, the text becomes "lacks the column Value of the table
      // Characteristics".
      const QString problem = QString(d.problem)
                                  .replace("{table}", op.table)
                                  .replace("{column}", op.column)
                                  .replace("{first}", op.rules ? "Skills" : "Booleans");
      EXPECT_EQ(seams.messages,
                std::vector<QString>{op.rules ? testing_support::RulesRefusal(file, problem)
                                              : testing_support::StoreRefusal(file, problem)});
      EXPECT_EQ(contents(), before);
      // Gives back the write access taken by the read-only entries; otherwise the next round could
      // not remove and replace the database.
      testing_support::AllowWritesUnder(dir.path());
    }
  }
  EXPECT_TRUE(log.isEmpty());
}

// The check before first use: a damaged, incomplete, missing or unwritable database gets one
// message naming the file, what is wrong and what to do, and each further action says it again;
// a good copy put back is taken at the next action.
TEST_F(CharacterStore, TheCheckSaysWhatIsWrongWithWhichFile) {
  // `rules` selects which of the two files is damaged, and with it how the message has to begin.
  struct Case {
    const char* name;
    bool rules;
    std::function<void(const QString& file)> damage;
    QString problem;  // a prefix of what the message says of the file
  };
  // Keeps the start of the file, where SQLite's header lies, so the file still looks like a
  // database but lacks its later part. The expected text stops at the bracket, leaving the
  // engine's wording open.
  const auto halve = [](const QString& f) { QFile(f).resize(QFile(f).size() / 2); };
  const auto junk = testing_support::WriteJunk;
  const Case cases[] = {
      {"table dropped", false, [](const QString& f) { ExecSql(f, "DROP TABLE Characteristics"); },
       "lacks the table Characteristics"},
      {"column dropped", false,
       [](const QString& f) { ExecSql(f, "ALTER TABLE Benefits DROP COLUMN Number"); },
       "lacks the column Number of the table Benefits"},
      {"cut in half", false, halve, "is damaged ("},
      {"random bytes", false, junk, "is damaged (file is not a database)"},
      {"read-only", false, [](const QString& f) { testing_support::RefuseWrites(f); },
       "cannot be written (it is read-only)"},
      {"folder read-only", false,
       [](const QString& f) { testing_support::RefuseWrites(QFileInfo(f).absolutePath()); },
       "cannot be written (its folder is read-only)"},
      {"missing", false, [](const QString& f) { QFile::remove(f); }, "is missing"},
      {"rules: random bytes", true, junk, "is damaged (file is not a database)"},
      {"rules: table dropped", true, [](const QString& f) { ExecSql(f, "DROP TABLE Guns"); },
       "lacks the table Guns"},
  };
  const bool canRefuse = testing_support::WritesCanBeRefused(dir.path());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases that depend on refused writes are picked by their name, so a new one of this kind
    // needs "read-only" in its name to be skipped where writes cannot be refused.
    if (QString(c.name).contains("read-only") && !canRefuse) continue;
    // Each case its own Resources folder: a location checked once is not checked again.
    const QString folder = dir.filePath(QString("case%1").arg(++n));
    ASSERT_TRUE(QDir().mkpath(folder));
    Module1::chardbFile = folder + "/chardata.rsd";
    Module1::staticdbFile = folder + "/staticdata.rsd";
    ASSERT_TRUE(QFile::copy(testing_support::CharTemplate(), Module1::chardbFile));
    ASSERT_TRUE(QFile::copy(testing_support::BuiltStaticDb(), Module1::staticdbFile));
    for (const QString& f : {Module1::chardbFile, Module1::staticdbFile})
      QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    const QString file = c.rules ? Module1::staticdbFile : Module1::chardbFile;
    // Damaged before the first use: the check finds it.
    c.damage(file);
    clearReports();
    // Running the pair twice shows that a failed check is not remembered as passed: the second
    // action has to report the same problem again.
    for (int action = 1; action <= 2; ++action) {
      EXPECT_FALSE(testing_support::Act([] { Module1::RequireDatabases(); }));
      // An operation on the file itself finds it as well.
      EXPECT_FALSE(testing_support::Act([&] {
        // A call that works on the damaged file itself: the gun set comes from the rules database,
        // the benefits from the character store.
        if (c.rules)
          Module1::GetGunSet();
        else
          Module1::GetBenefits();
      }));
    }
    // Two rounds with two refused calls each give 4 messages. Comparing the total means that a
    // call that reported twice or kept silent shows up.
    ASSERT_EQ(seams.messages.size(), 4u);
    EXPECT_EQ(seams.beeps, 4);
    const QString what = c.rules ? "The rules database \"" : "The character store \"";
    for (const QString& m : seams.messages) {
      // Compared by its beginning because `problem` may be just the start of the description, as
      // in the case of the halved file.
      EXPECT_TRUE(m.startsWith(what + file + "\" " + c.problem)) << m.toStdString();
      EXPECT_TRUE(
          m.endsWith("\n\nCopy a good Resources folder in its place again, or reinstall "
                     "the program."))
          << m.toStdString();
      // The two line breaks are those of the blank line before the advice, so the description of
      // the problem has to fit on a single line.
      EXPECT_EQ(m.count("\n"), 2) << m.toStdString();
    }
    // A good copy put back serves at once.
    testing_support::AllowWritesUnder(folder);
    // The damaged file has to be deleted before the copy, which does not overwrite. Deleting needs
    // a writable folder, so the permissions are restored first.
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(
        c.rules ? testing_support::BuiltStaticDb() : testing_support::CharTemplate(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    clearReports();
    // No restart or reset stands between the refusals and this call: the check looks at the file
    // again and passes.
    EXPECT_TRUE(testing_support::Act([] { Module1::RequireDatabases(); }));
    EXPECT_TRUE(seams.messages.empty());
  }
  EXPECT_TRUE(log.isEmpty());
}

// ---- The three lists ----

class CharacterLists : public CharacterStore {};

// Repeated names raise the number of the row already there, and the lists keep the order of first
// addition instead of sorting by name or count.
TEST_F(CharacterLists, AdditionsCountUpTheFirstRowInStoredOrder) {
  using namespace Module1;
  // Keeps the skill limit out of reach: the four skill additions come to at most 4 levels, far
  // below 15, so the log must still be empty at the end.
  setInt("Intelligence", 15);
  for (const char* s : {"Zero-G Combat", "Administration", "Zero-G Combat", "Medical"}) AddSkill(s);
  for (int i = 0; i < 3; ++i) AddSA("Scout Duty");
  AddSA("Business School");
  for (const char* b : {"Cutlass", "Zembrins' Aid", "Cutlass"}) AddBenefit(b);

  // Zero-G Combat was added first and third. It stays in front with 2, where an alphabetical list
  // would begin with Administration.
  EXPECT_EQ(GetSkills(), (QStringList{"Zero-G Combat-2", "Administration-1", "Medical-1"}));
  EXPECT_EQ(GetSAs(), (QStringList{"Scout Duty-3", "Business School-1"}));
  EXPECT_EQ(GetBenefits(), (QStringList{"Cutlass-2", "Zembrins' Aid-1"}));
  EXPECT_EQ(SkillLevel("Zero-G Combat"), 2);
  EXPECT_EQ(SkillLevel("Medical"), 1);
  EXPECT_EQ(SkillLevel("Pilot"), 0);
  EXPECT_EQ(rows("SELECT count(*) FROM Skills"), QStringList{"3"});
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(CharacterLists, SkillNamesAreListedCutTo24CharactersAndMatchedWhole) {
  using namespace Module1;
  struct Case {
    QString name;
    QString listed;
  };
  // Lengths on both sides of the limit of 24: names of 23 and 24 characters stay whole, one of 25
  // loses its last mark. "Interstellar Navigation Theory" is cut right after the second blank,
  // which is kept, hence the blank before "-1". The empty name is stored as well and is listed as
  // "-1".
  const Case cases[] = {
      {"", "-1"},
      {"Vacc Suit", "Vacc Suit-1"},
      {"Twenty-three characters", "Twenty-three characters-1"},    // 23
      {"Twenty-four characters!!", "Twenty-four characters!!-1"},  // 24
      {"Twenty-five characters!!!", "Twenty-five characters!!-1"},
      {"Interstellar Navigation Theory", "Interstellar Navigation -1"},
  };
  setInt("Intelligence", 15);
  for (const Case& c : cases) AddSkill(c.name);
  QStringList listed = GetSkills();
  // Stops the test when the number of entries differs, because the loop below indexes the list by
  // the position of the case.
  ASSERT_EQ(listed.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name.toStdString());
    EXPECT_EQ(listed[i], cases[i].listed);
    EXPECT_EQ(SkillLevel(cases[i].name), 1);
  }
  // The cut is only in the list: the stored names stay whole and only the whole name matches.
  EXPECT_EQ(SkillLevel("Interstellar Navigation "), 0);
  // Finds the row by its uncut name and raises it to 2 instead of storing a second one.
  AddSkill("Interstellar Navigation Theory");
  EXPECT_EQ(SkillLevel("Interstellar Navigation Theory"), 2);
  // Special assignments and benefits are listed whole.
  AddSA("Interstellar Navigation Theory");
  AddBenefit("Interstellar Navigation Theory");
  EXPECT_EQ(GetSAs(), QStringList{"Interstellar Navigation Theory-1"});
  EXPECT_EQ(GetBenefits(), QStringList{"Interstellar Navigation Theory-1"});
}

TEST_F(CharacterLists, EachDeleteEmptiesItsOwnTable) {
  using namespace Module1;
  // Pairs each delete with the read of the same list, so that the loop can check one list as
  // emptied and the other two as untouched.
  struct Case {
    const char* name;
    std::function<void()> del;
    std::function<QStringList()> list;
  };
  const Case cases[] = {
      {"Skills", DeleteSkills, GetSkills},
      {"SAs", DeleteSAs, GetSAs},
      {"Benefits", DeleteBenefits, GetBenefits},
  };
  setInt("Intelligence", 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the same three additions into each list, giving Steward 2 and Medical 1; a delete aimed
    // at the wrong table then shows in one of the lists compared below.
    for (const char* name : {"Steward", "Medical", "Steward"}) {
      AddSkill(name);
      AddSA(name);
      AddBenefit(name);
    }
    c.del();
    EXPECT_TRUE(c.list().isEmpty());
    for (const Case& other : cases) {
      // Compares addresses, which identifies the case just deleted because both loops walk the
      // same array by reference.
      if (&other == &c) continue;
      EXPECT_EQ(other.list(), (QStringList{"Steward-2", "Medical-1"})) << other.name;
    }
    // Empties the two lists left over, or the next round would count on from them and find Steward
    // at 4 instead of 2.
    DeleteSkills();
    DeleteSAs();
    DeleteBenefits();
  }
  EXPECT_EQ(Module1::SkillLevel("Steward"), 0);
  // Reads and deletes of empty tables are silent.
  DeleteSkills();
  EXPECT_TRUE(GetSkills().isEmpty());
  EXPECT_TRUE(GetSAs().isEmpty());
  EXPECT_TRUE(GetBenefits().isEmpty());
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(CharacterLists, ValuesWithQuotesAreStoredAsGiven) {
  using namespace Module1;
  setInt("Intelligence", 15);
  // Joined into an INSERT, this text would close the value with its quote and bracket, and the
  // DELETE would run as a statement of its own. Bound as a value it is merely an odd name.
  const QString hostile = "x'); DELETE FROM Characteristics; --";
  AddSkill(hostile);
  AddSA(hostile);
  AddBenefit(hostile);
  SaveStr("LineType", hostile);
  EXPECT_EQ(SkillLevel(hostile), 1);
  EXPECT_EQ(GetSAs(), QStringList{hostile + "-1"});
  EXPECT_TRUE(HasBenefit(hostile));
  EXPECT_EQ(rows("SELECT Value FROM Strings WHERE Attribute='LineType'"), QStringList{hostile});
  // The 11 rows of the template are still there, so the DELETE inside the text was not carried out
  // by any of the calls above.
  EXPECT_EQ(rows("SELECT count(*) FROM Characteristics"), QStringList{"11"});
}

TEST_F(CharacterLists, SkillLevel2WantsOneListedSkillAtTwoOrMore) {
  struct Case {
    const char* rows;  // Skills rows to store
    QStringList names;
    bool expected;
  };
  // One skill at 2 is enough, whatever the order of the rows or of the names, and names without a
  // row do no harm. Levels are not added up across skills: two at 1 give false. An empty list of
  // names gives false too.
  const Case cases[] = {
      {"('Pilot', 1)", {"Pilot"}, false},
      {"('Pilot', 2)", {"Pilot"}, true},
      {"('Pilot', 3)", {"Navigation", "Pilot"}, true},
      {"('Pilot', 1), ('Navigation', 2)", {"Pilot", "Navigation"}, true},
      {"('Navigation', 2), ('Pilot', 1)", {"Pilot", "Navigation"}, true},
      {"('Pilot', 1), ('Navigation', 1)", {"Pilot", "Navigation"}, false},
      {"('Pilot', 2)", {"Navigation"}, false},
      {"('Pilot', 2)", {}, false},
      {"('Pilot', 2)", {"Pilot "}, false},
      // The first row's level is not the only one that counts.
      {"('Pilot', 1), ('Pilot', 2)", {"Pilot"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + " / " + c.names.join(',').toStdString());
    // Replaces all rows of the previous case, so a level of 2 stored there cannot make a later
    // case true.
    ExecSql(charDb(), QString("DELETE FROM Skills; INSERT INTO Skills VALUES %1").arg(c.rows));
    EXPECT_EQ(Module1::SkillLevel2(c.names), c.expected);
  }
}

// ---- The skill limit ----

class SkillLimit : public CharacterStore {};

// The limit here is 7 + 8 = 15. The counted levels start at 3 + 4 + 7 = 14; the Snub Pistol's 5
// stay out, as they would already put the total at 19.
TEST_F(SkillLimit, TheLineMarksATotalEqualToIntelligencePlusEducation) {
  setInt("Intelligence", 7);
  setInt("Education", 8);
  // 14 counted levels, and weapon skills that count nothing at any level.
  ExecSql(charDb(),
          "INSERT INTO Skills VALUES ('Pilot', 3), ('Snub Pistol', 5), ('Navigation', 4), "
          "('Engineering', 7)");
  struct Step {
    const char* skill;
    bool logged;
  };
  // The line depends on the total being equal to 15, not on the skill just added. Steward brings
  // 14 to 15 and logs it; each weapon added afterwards leaves the total at 15 and logs it again.
  // The second Steward makes 16, which no longer equals 15, so the line stops.
  const Step steps[] = {
      {"Laser Carbine", false},     // 14
      {"Steward", true},            // 15
      {"Automatic Pistol", true},   // still 15
      {"Body Pistol", true},        //
      {"Accelerator Rifle", true},  //
      {"Snub Pistol", true},        //
      {"Laser Carbine", true},      //
      {"Steward", false},           // 16: past the limit, nothing refused
      {"Laser Carbine", false},     //
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.skill);
    // Cleared before each addition, so the lines compared below belong to that addition alone.
    log.clear();
    Module1::AddSkill(s.skill);
    EXPECT_EQ(LogLines(),
              s.logged ? QStringList{"***Max Skill Level Limit Reached!***"} : QStringList{});
  }
  // The second Steward was stored although it went past the limit: reaching the limit is reported,
  // not enforced.
  EXPECT_EQ(Module1::SkillLevel("Steward"), 2);
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(SkillLimit, ALimitChangeRunsNoCheckOfItsOwn) {
  // With Intelligence at 1 the first Pilot level already meets the limit, which shows that
  // Education adds nothing before it is set below.
  setInt("Intelligence", 1);
  Module1::AddSkill("Pilot");
  EXPECT_EQ(LogLines(), QStringList{"***Max Skill Level Limit Reached!***"});
  log.clear();
  // Raises the limit from 1 to 2 while the total stays 1. Saving the value logs nothing, and the
  // explicit check that follows finds 1 and 2 unequal and logs nothing either.
  Module1::SaveInt("Education", 1);
  EXPECT_TRUE(log.isEmpty());
  Module1::CheckSkillLimit();
  EXPECT_TRUE(log.isEmpty());
  // The second Pilot level brings the total to 2, equal to the new limit of 1 + 1, so the line
  // appears again.
  Module1::AddSkill("Pilot");
  EXPECT_EQ(LogLines(), QStringList{"***Max Skill Level Limit Reached!***"});
}

// ---- Benefits ----

class Benefits : public CharacterStore {};

TEST_F(Benefits, AidIsHeldOnceAndShipsReduceTheMortgage) {
  struct Step {
    const char* benefit;
    const char* logged;  // the line it logs, or nothing
  };
  // The first award of a ship is silent, and each further one of the same ship logs the reduction.
  // Every ship is judged by its own row: the first Fat Trader logs nothing although a Far Trader
  // is already held. Other benefits, like the Cutlass, simply count up.
  const Step steps[] = {
      {"Zembrins' Aid", nullptr},
      {"Zembrins' Aid", "Zembrins' Aid already earned"},
      {"Far Trader", nullptr},
      {"Far Trader", "Starship mortgage reduced by 10 years"},
      {"Fat Trader", nullptr},
      {"Far Trader", "Starship mortgage reduced by 10 years"},
      {"Free Trader", nullptr},
      {"Free Trader", "Starship mortgage reduced by 10 years"},
      {"Cutlass", nullptr},
      {"Cutlass", nullptr},
      {"Zembrins' Aid", "Zembrins' Aid already earned"},
      {"Merchant Trader", nullptr},  // not one of the three ships
      {"Merchant Trader", nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.benefit);
    log.clear();
    Module1::AddBenefit(s.benefit);
    EXPECT_EQ(LogLines(), s.logged ? QStringList{s.logged} : QStringList{});
  }
  // Zembrins' Aid was added three times and still stands at 1, so the repeats were reported and
  // not counted. Far Trader, also added three times, stands at 3: the mortgage line comes in
  // addition to the count.
  EXPECT_EQ(Module1::GetBenefits(),
            (QStringList{"Zembrins' Aid-1", "Far Trader-3", "Fat Trader-1", "Free Trader-2",
                         "Cutlass-2", "Merchant Trader-2"}));
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(Benefits, HeldBenefitsAndGamblingAreFoundAtAnyCount) {
  using namespace Module1;
  // The doubled quote is how SQL writes a single one inside a text, so the stored name is
  // Zembrins' Aid.
  ExecSql(charDb(),
          "INSERT INTO Benefits VALUES ('Dagger', 1), ('Zembrins'' Aid', 1), ('Fat Trader', 4);"
          "INSERT INTO Skills VALUES ('Gambler', 2)");
  struct Case {
    const char* benefit;
    bool held;
  };
  // Held means that a row with exactly this name exists; 1 and 4 count alike. A trailing blank or
  // an empty name finds nothing.
  for (const Case& c : {Case{"Dagger", true}, Case{"Zembrins' Aid", true}, Case{"Fat Trader", true},
                        Case{"Far Trader", false}, Case{"Dagger ", false}, Case{"", false}})
    EXPECT_EQ(HasBenefit(c.benefit), c.held) << c.benefit;

  struct Level {
    const char* rows;
    bool gambling;
  };
  // Gambler at level 2 does not stand in for Gambling, while Gambling itself is enough at level 1
  // and need not be in the first row.
  for (const Level& l : {Level{"('Gambler', 2)", false}, Level{"('Gambling', 1)", true},
                         Level{"('Pilot', 1), ('Gambling', 3)", true}}) {
    ExecSql(charDb(), QString("DELETE FROM Skills; INSERT INTO Skills VALUES %1").arg(l.rows));
    EXPECT_EQ(HasGambling(), l.gambling) << l.rows;
  }
  EXPECT_TRUE(seams.messages.empty());
}

// ---- Skills of the rules database ----

class SkillLookups : public testing_support::RulesTest {
 protected:
  // The override replaces the base version, so RulesTest::SetUp has to be called explicitly, and
  // first, because the statements below need the fixture it prepares.
  void SetUp() override {
    RulesTest::SetUp();
    // Medical is stored twice with different descriptions, so the tests can tell whether a lookup
    // takes the first row and whether the full list keeps duplicates.
    UseStaticSql(
        "CREATE TABLE Skills (Name TEXT, Description TEXT, Special TEXT);"
        "INSERT INTO Skills VALUES ('Zero-G Combat', 'Fighting while floating.', ''),"
        "  ('Cutlass', 'A heavy blade.', 'Blade Combat'),"
        "  ('Medical', 'First aid and surgery.', ''),"
        "  ('Brawling', 'Fists and feet.', ''),"
        "  ('Medical', 'A second description.', '')");
  }
};

TEST_F(SkillLookups, AllSkillsComeInStoredOrder) {
  // The order is that of the inserts, unsorted, and the second Medical row is listed too.
  EXPECT_EQ(Module1::GetAllSkills(),
            (QStringList{"Zero-G Combat", "Cutlass", "Medical", "Brawling", "Medical"}));
}

TEST_F(SkillLookups, ADescriptionIsTheFirstRowsOfTheWholeName) {
  struct Case {
    const char* name;
    const char* description;
  };
  // The second Medical description must not appear. A trailing blank, a mere beginning of a name,
  // an unknown name and an empty one all give empty text and no message.
  const Case cases[] = {
      {"Medical", "First aid and surgery."},
      {"Cutlass", "A heavy blade."},
      {"Medical ", ""},
      {"Med", ""},
      {"Pilot", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Module1::GetSkillDescription(c.name), c.description) << c.name;
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(SkillLookups, AnEmptyTableGivesNothing) {
  // Takes out the rows but leaves the table. That counts as nothing found, not as a damaged
  // database, so the lookups return empty results without a message.
  ExecSql(staticDb(), "DELETE FROM Skills");
  EXPECT_TRUE(Module1::GetAllSkills().isEmpty());
  EXPECT_EQ(Module1::GetSkillDescription("Medical"), "");
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(SkillLookups, AMissingRulesFileIsSaidByEachLookup) {
  Module1::staticdbFile = dir.filePath("missing.rsd");
  EXPECT_FALSE(testing_support::Act([] { Module1::GetAllSkills(); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetSkillDescription("Medical"); }));
  // Each lookup is an action of its own and reports for itself, so two calls give two beeps and
  // the same message twice.
  EXPECT_EQ(seams.beeps, 2);
  EXPECT_EQ(seams.messages, std::vector<QString>(2, testing_support::RulesRefusal(
                                                        Module1::staticdbFile, "is missing")));
}

}  // namespace
