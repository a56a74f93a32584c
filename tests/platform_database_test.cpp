// The record-set layer against real SQLite files, and the error box the rules build from it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/database.h"
#include "rules/module1.h"
#include "tests/support/fixture.h"

using platform::Database;
using platform::DatabaseField;
using platform::DatabaseRecord;
using platform::RecordSet;
using testing_support::ExecSql;
using testing_support::Query;

namespace {

// Rows deliberately out of alphabetical order, and two rows alike, so that an ordering or a
// row identified by its values shows.
const char* kFixtureSql = R"(
  CREATE TABLE Guns (Name TEXT, Cost INTEGER);
  INSERT INTO Guns VALUES ('Zephyr Carbine', 300), ('Aldan Rifle', 200), ('Mirel Needler', 100);
  CREATE TABLE Skills (Skill TEXT, Level INTEGER);
  INSERT INTO Skills VALUES ('Vacc Suit', 1), ('Brawling', 2), ('Pilot', 3);
  CREATE TABLE Characteristics (Attribute TEXT, Value INTEGER);
  INSERT INTO Characteristics VALUES ('Rank', 1), ('Rank', 1), ('Term', 4);
  CREATE TABLE Booleans (Attribute TEXT, Value INTEGER);
  INSERT INTO Booleans VALUES ('Retired', 1), ('Drafted', 0);
)";

// Each test gets its own fixture object from GoogleTest, and so its own folder and freshly filled
// database file. Edits that one test commits therefore can't reach another. Within a single test
// the cases of a table share the file, so a test that writes in several cases has to restore the
// rows itself.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    file = dir.filePath("chardata.rsd");
    // The file has to exist before a test calls Open, because Connect is expected to fail on a
    // missing file instead of creating one.
    ExecSql(file, kFixtureSql);
  }

  // A database object connected to the fixture file.
  std::unique_ptr<Database> Open(bool readOnly = false) {
    auto db = std::make_unique<Database>();
    // Path and mode are set before Connect, which takes no arguments and works from these members.
    db->DatabaseFile = file;
    db->ReadOnly = readOnly;
    // EXPECT is used because GoogleTest's ASSERT macros can't return from a function with a
    // result. After a failed connection the caller still gets a non-null object, and the failure
    // is on record with the engine's code and message.
    EXPECT_TRUE(db->Connect()) << db->ErrorCode() << " " << db->ErrorMessage().toStdString();
    return db;
  }

  // Every row of one column of rs, walked as the program walks it.
  static QStringList Column(RecordSet rs, const QString& column) {
    QStringList out;
    // The walk starts at the row rs stands on, not at the first, so callers pass a freshly
    // selected set to get the whole column. A set already at its end gives an empty list.
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Field(column).StringValue();
    return out;
  }

  // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, so database
  // files left by a test need no cleanup of their own.
  QTemporaryDir dir;
  QString file;
};

TEST_F(DatabaseTest, QueriesRunAsWrittenAndReturnStoredOrder) {
  struct Case {
    const char* sql;
    const char* column;
    QStringList rows;
  };
  // These lists repeat the insertion order of the fixture rows. Sorted by name, the guns would
  // begin with Aldan Rifle and the skills with Brawling, so an unexpected sort fails the
  // comparison.
  const QStringList guns{"Zephyr Carbine", "Aldan Rifle", "Mirel Needler"};
  const QStringList skills{"Vacc Suit", "Brawling", "Pilot"};
  // SQLite accepts a single-quoted word as a table name, but in ORDER BY it is a string constant.
  // Sorting by 'Skill' thus compares equal values and leaves Vacc Suit, Brawling, Pilot as stored.
  // It is also why ordering Skills by 'Name', a column it doesn't have, is no error.
  const std::vector<Case> cases{
      {"SELECT * FROM Guns", "Name", guns},
      {"select * from 'Guns'", "Name", guns},
      {"select * from Skills order by 'Name'", "Skill", skills},
      {"select * from 'Skills' order by 'Skill'", "Skill", skills},
      {"SELECT Skill FROM Skills WHERE Level > 1", "Skill", {"Brawling", "Pilot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    auto db = Open(true);
    RecordSet rs = db->SQLSelect(c.sql);
    EXPECT_EQ(db->ErrorCode(), 0) << db->ErrorMessage().toStdString();
    EXPECT_EQ(rs.RecordCount(), c.rows.size());
    // Column begins at the current row, so this comparison also requires that RecordCount above
    // left the set on its first row.
    EXPECT_EQ(Column(rs, c.column), c.rows);
  }
}

TEST_F(DatabaseTest, FieldsReadByNameAsTextIntegerAndBoolean) {
  struct Case {
    const char* sql;
    const char* column;
    QString text;
    int integer;
    bool boolean;
  };
  // The same field is read in three ways, and the conversions must not fail on unsuitable content:
  // the text "Zephyr Carbine" gives 0 and false. For numbers, any nonzero value counts as true, as
  // 300 does, and 0 as false.
  const std::vector<Case> cases{
      {"SELECT * FROM Guns", "Name", "Zephyr Carbine", 0, false},
      {"SELECT * FROM Guns", "Cost", "300", 300, true},
      {"SELECT * FROM Guns", "cost", "300", 300, true},  // letter case of a name doesn't count
      {"SELECT * FROM Booleans", "Value", "1", 1, true},
      {"SELECT * FROM Booleans WHERE Attribute = 'Drafted'", "Value", "0", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sql) + " / " + c.column);
    auto db = Open(true);
    RecordSet rs = db->SQLSelect(c.sql);
    // A query that found no row would make the reads below compare values from past the end, so
    // the case stops here instead.
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field(c.column).StringValue(), c.text);
    EXPECT_EQ(rs.Field(c.column).IntegerValue(), c.integer);
    EXPECT_EQ(rs.Field(c.column).BooleanValue(), c.boolean);
  }
}

TEST_F(DatabaseTest, MissingTableGivesAnEmptyRecordSetAndAnError) {
  auto db = Open(true);
  RecordSet rs = db->SQLSelect("SELECT * FROM NoSuchTable");
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.Field("Value").StringValue(), "");
  // Code and message are checked after the field read above, so that read must not replace the
  // error of the select with one about a missing column.
  EXPECT_EQ(db->ErrorCode(), SQLITE_ERROR);
  EXPECT_EQ(db->ErrorMessage(), "no such table: NoSuchTable");
}

// Every failure of one database object, its record sets included, is kept as its last error;
// the first one alone is told, so that one failed operation makes one report.
TEST_F(DatabaseTest, FailuresAreKeptAsTheLastErrorAndTheFirstIsToldOnce) {
  struct Case {
    const char* name;
    bool readOnly;
    const char* sql;
    std::function<bool(Database&, RecordSet&)> failure;  // false when it failed
    int code;
    QString message;
  };
  // Each lambda turns its operation into a success flag, so a failing one returns false. In the
  // missing-table case the failure has already happened in SQLSelect, and the lambda merely shows
  // that the set has no row. The other cases start from a select that works and fail in the lambda
  // itself.
  const std::vector<Case> cases{
      {"missing table", false, "SELECT * FROM NoSuchTable",
       [](Database&, RecordSet& rs) { return !rs.Eof(); }, SQLITE_ERROR,
       "no such table: NoSuchTable"},
      {"missing column", false, "SELECT * FROM Guns",
       [](Database&, RecordSet& rs) { return rs.Field("Price").StringValue() != ""; }, SQLITE_ERROR,
       "no such column: Price"},
      // Found from the query's columns, also where no row was read.
      {"missing column past the end", false, "SELECT * FROM Guns WHERE Cost > 1000",
       [](Database&, RecordSet& rs) { return rs.Field("Price").StringValue() != ""; }, SQLITE_ERROR,
       "no such column: Price"},
      {"refused update", true, "SELECT * FROM Guns",
       [](Database&, RecordSet& rs) {
         rs.Edit();
         rs.Field("Cost").SetIntegerValue(1);
         return rs.Update();
       },
       SQLITE_READONLY, "attempt to write a readonly database"},
      {"refused insert", true, "SELECT * FROM Guns",
       [](Database& db, RecordSet&) {
         DatabaseRecord r;
         r.Column("Name", "Pistol");
         return db.InsertRecord("Guns", r);
       },
       SQLITE_READONLY, "attempt to write a readonly database"},
      {"insert into a missing column", false, "SELECT * FROM Guns",
       [](Database& db, RecordSet&) {
         DatabaseRecord r;
         r.Column("Price", "Pistol");
         return db.InsertRecord("Guns", r);
       },
       SQLITE_ERROR, "table Guns has no column named Price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before db because the handler keeps a reference to it: locals are destroyed in
    // reverse order, so the list outlives the database object that may call the handler.
    std::vector<std::pair<int, QString>> told;
    auto db = std::make_unique<Database>();
    db->DatabaseFile = file;
    db->ReadOnly = c.readOnly;
    // The handler is in place before Connect, so a failure while connecting would be recorded too
    // and would show up as an extra entry in the final comparison.
    db->OnError = [&](int code, const QString& message) { told.emplace_back(code, message); };
    ASSERT_TRUE(db->Connect());
    RecordSet rs = db->SQLSelect(c.sql);
    EXPECT_FALSE(c.failure(*db, rs));
    EXPECT_EQ(db->ErrorCode(), c.code);
    EXPECT_EQ(db->ErrorMessage(), c.message);
    // A second failure becomes the last error without being told again.
    db->SQLSelect("SELECT * FROM AnotherMissingTable");
    EXPECT_EQ(db->ErrorMessage(), "no such table: AnotherMissingTable");
    // Two operations have failed by now, yet the list must hold one pair, that of the first.
    // ErrorMessage has moved on to the second failure, while the report has not.
    EXPECT_EQ(told, (std::vector<std::pair<int, QString>>{{c.code, c.message}}));
  }
  // A column the query has, read past its last row, is no failure.
  auto db = Open(true);
  RecordSet rs = db->SQLSelect("SELECT * FROM Guns WHERE Cost > 1000");
  EXPECT_EQ(rs.Field("Cost").StringValue(), "");
  EXPECT_EQ(db->ErrorCode(), 0);
}

TEST_F(DatabaseTest, AFailedConnectionIsToldOnceAndNothingAfterIt) {
  std::vector<int> told;
  Database db;
  db.DatabaseFile = dir.filePath("missing.rsd");
  db.OnError = [&](int code, const QString&) { told.push_back(code); };
  EXPECT_FALSE(db.Connect());
  // Select, insert and commit on the unconnected object each report failure through their result
  // alone. The list checked below still has one entry after four failed calls.
  EXPECT_TRUE(db.SQLSelect("SELECT * FROM Guns").Eof());
  EXPECT_FALSE(db.InsertRecord("Guns", DatabaseRecord()));
  EXPECT_FALSE(db.Commit());
  EXPECT_EQ(told, std::vector<int>{SQLITE_CANTOPEN});
  // The next connection is a new attempt with a report of its own.
  EXPECT_FALSE(db.Connect());
  EXPECT_EQ(told, (std::vector<int>{SQLITE_CANTOPEN, SQLITE_CANTOPEN}));
}

TEST_F(DatabaseTest, UpdateChangesExactlyTheCurrentRowOfTwoAlike) {
  struct Case {
    const char* name;
    const char* sql;
    int row;  // rows skipped before the edit
    // The field arrives by value, so a write through this copy has to reach the pending edit of
    // the record set; otherwise Update would have nothing new to store.
    std::function<void(DatabaseField)> set;
    QStringList after;  // Value of every Characteristics row, in stored order
  };
  // The first two rows are both ('Rank', 1), so an update that found its row by comparing values
  // would change both. Setting 5 on the second must give 1, 5, 4 and not 5, 5, 4. The text case
  // carries an apostrophe, which must arrive in the table unchanged, and false must be stored as
  // 0.
  const std::vector<Case> cases{
      {"second of two alike, integer",
       "SELECT * FROM Characteristics",
       1,
       [](DatabaseField f) { f.SetIntegerValue(5); },
       {"1", "5", "4"}},
      {"first of two alike, integer",
       "SELECT * FROM Characteristics",
       0,
       [](DatabaseField f) { f.SetIntegerValue(-1); },
       {"-1", "1", "4"}},
      {"second of two alike, Boolean",
       "SELECT * FROM Characteristics",
       1,
       [](DatabaseField f) { f.SetBooleanValue(false); },
       {"1", "0", "4"}},
      {"second of two alike, text",
       "SELECT * FROM Characteristics",
       1,
       [](DatabaseField f) { f.SetStringValue("Zembrins' Aid"); },
       {"1", "Zembrins' Aid", "4"}},
      {"quoted table name",
       "select * from 'Characteristics'",
       1,
       [](DatabaseField f) { f.SetIntegerValue(7); },
       {"1", "7", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case committed its change to the shared file, so the three rows are put back
    // before a new connection opens. Inserting them in the same order keeps the rowid order that
    // the checks below rely on.
    ExecSql(file,
            "DELETE FROM Characteristics; INSERT INTO Characteristics VALUES "
            "('Rank', 1), ('Rank', 1), ('Term', 4);");
    auto db = Open();
    RecordSet rs = db->SQLSelect(c.sql);
    for (int i = 0; i < c.row; ++i) rs.MoveNext();
    // The order matters: move to the row, Edit, set the field, Update, then Commit. Query reads
    // the file by its path and not through db, so the change has to be committed before the check.
    rs.Edit();
    c.set(rs.Field("Value"));
    EXPECT_TRUE(rs.Update()) << db->ErrorMessage().toStdString();
    EXPECT_TRUE(db->Commit()) << db->ErrorMessage().toStdString();
    EXPECT_EQ(Query(file, "SELECT Value FROM Characteristics ORDER BY rowid"), c.after);
    // Value was the one field set, so the Attribute of each row must come through the update as it
    // was.
    EXPECT_EQ(Query(file, "SELECT Attribute FROM Characteristics ORDER BY rowid"),
              QStringList({"Rank", "Rank", "Term"}));
  }
}

TEST_F(DatabaseTest, DeleteRecordRemovesExactlyTheCurrentRow) {
  {
    // The inner block closes this connection before the second half of the test opens its own on
    // the same file.
    auto db = Open();
    RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
    rs.MoveNext();
    EXPECT_TRUE(rs.DeleteRecord());
    EXPECT_TRUE(db->Commit());
  }
  EXPECT_EQ(Query(file, "SELECT Attribute || Value FROM Characteristics"),
            QStringList({"Rank1", "Term4"}));
  // The program's own emptying of a list: delete, commit, move on, until the end.
  auto db = Open();
  RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
  // Two rows are left here. DeleteRecord must not step forward by itself: if it did, deleting Rank
  // would put the set on Term, MoveNext would pass over it, and one row would remain. The set must
  // also stay usable across the commit made in the middle of the walk.
  for (; !rs.Eof(); rs.MoveNext()) {
    EXPECT_TRUE(rs.DeleteRecord());
    EXPECT_TRUE(db->Commit());
  }
  EXPECT_EQ(Query(file, "SELECT count(*) FROM Characteristics"), QStringList({"0"}));
}

TEST_F(DatabaseTest, InsertedRecordIsVisibleToANewConnectionAtOnce) {
  auto db = Open();
  DatabaseRecord r;
  r.Column("Skill", "Zembrins' Aid");
  r.IntegerColumn("Level", 1);
  // ASSERT stops the test when the insert fails, since the checks from the second connection would
  // then say nothing about visibility.
  ASSERT_TRUE(db->InsertRecord("Skills", r)) << db->ErrorMessage().toStdString();
  ASSERT_TRUE(db->Commit());
  // db is still held: the new connection must see the row and must be able to read.
  auto other = Open(true);
  RecordSet rs = other->SQLSelect("SELECT * FROM Skills");
  EXPECT_EQ(Column(rs, "Skill"), QStringList({"Vacc Suit", "Brawling", "Pilot", "Zembrins' Aid"}));
  // The doubled apostrophe is SQL's way of writing one inside a literal, so this matches the name
  // inserted above. Finding the row under it shows that the text was stored exactly and that Level
  // went with it.
  EXPECT_EQ(Query(file, "SELECT Level FROM Skills WHERE Skill = 'Zembrins'' Aid'"),
            QStringList({"1"}));
}

TEST_F(DatabaseTest, FurtherConnectionsWorkWhileACommittedOneIsHeld) {
  auto db1 = Open();
  RecordSet rs1 = db1->SQLSelect("SELECT * FROM Characteristics");
  rs1.Edit();
  rs1.Field("Value").SetIntegerValue(2);
  ASSERT_TRUE(rs1.Update());
  // The commit has to give up the write lock even though rs1 still stands in the middle of its
  // rows. SQLite allows one writer at a time, so a lock kept here would make the insert through
  // db2 fail.
  ASSERT_TRUE(db1->Commit());

  // db1 and its record set are still held, as in a rule that checks the store after its commit.
  auto db2 = Open();
  RecordSet rs2 = db2->SQLSelect("SELECT * FROM Characteristics");
  // The first Rank already reads 2 through the new connection, while the second is still 1 because
  // rs1 hasn't reached it yet.
  EXPECT_EQ(Column(rs2, "Value"), QStringList({"2", "1", "4"}));
  DatabaseRecord r;
  r.Column("Attribute", "Age");
  r.IntegerColumn("Value", 18);
  EXPECT_TRUE(db2->InsertRecord("Characteristics", r)) << db2->ErrorMessage().toStdString();
  EXPECT_TRUE(db2->Commit()) << db2->ErrorMessage().toStdString();

  // And the held one can go on writing after the nested one committed.
  rs1.MoveNext();
  rs1.Edit();
  rs1.Field("Value").SetIntegerValue(3);
  EXPECT_TRUE(rs1.Update()) << db1->ErrorMessage().toStdString();
  EXPECT_TRUE(db1->Commit()) << db1->ErrorMessage().toStdString();
  EXPECT_EQ(Query(file, "SELECT Value FROM Characteristics"), QStringList({"2", "3", "4", "18"}));
}

TEST_F(DatabaseTest, ConnectFailsWithTheEnginesCodeAndCreatesNoFile) {
  QFile junk(dir.filePath("junk.rsd"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Enough bytes for a plausible file, but without the header SQLite looks for. SQLite doesn't
  // read a file's content on opening it, so Connect has to read from the file to report this kind
  // of failure itself.
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  struct Case {
    const char* name;
    QString path;
    bool readOnly;
    int code;
    QString message;
  };
  const std::vector<Case> cases{
      {"missing file", dir.filePath("missing.rsd"), false, SQLITE_CANTOPEN,
       "unable to open database file"},
      {"missing file, read-only", dir.filePath("missing.rsd"), true, SQLITE_CANTOPEN,
       "unable to open database file"},
      {"missing folder", dir.filePath("nowhere/chardata.rsd"), false, SQLITE_CANTOPEN,
       "unable to open database file"},
      {"no location", "", false, SQLITE_CANTOPEN, "unable to open database file"},
      {"not a database", junk.fileName(), false, SQLITE_NOTADB, "file is not a database"},
      {"not a database, read-only", junk.fileName(), true, SQLITE_NOTADB, "file is not a database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database db;
    db.DatabaseFile = c.path;
    db.ReadOnly = c.readOnly;
    EXPECT_FALSE(db.Connect());
    EXPECT_EQ(db.ErrorCode(), c.code);
    EXPECT_EQ(db.ErrorMessage(), c.message);
    // A failed connection yields nothing to read or write.
    EXPECT_TRUE(db.SQLSelect("SELECT * FROM Skills").Eof());
    EXPECT_FALSE(db.Commit());
  }
  // Looked at after both the writable and the read-only attempts, since opening for writing is the
  // mode in which SQLite can create a file. The parent folder must not appear either.
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.rsd")));
  EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));
  // The refused file keeps its full length, so a failed connection neither truncates nor extends
  // it.
  EXPECT_EQ(junk.size(), 4096);
}

TEST_F(DatabaseTest, ReadOnlyDatabaseRefusesEveryWrite) {
  struct Case {
    const char* name;
    std::function<bool(Database&, RecordSet&)> write;
  };
  const std::vector<Case> cases{
      {"update",
       [](Database&, RecordSet& rs) {
         rs.Edit();
         rs.Field("Value").SetIntegerValue(9);
         return rs.Update();
       }},
      {"delete", [](Database&, RecordSet& rs) { return rs.DeleteRecord(); }},
      {"insert",
       [](Database& db, RecordSet&) {
         DatabaseRecord r;
         r.Column("Attribute", "Age");
         return db.InsertRecord("Characteristics", r);
       }},
  };
  // The cases need no reset between them: each must leave the three rows as they were, and the
  // next case starts from them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = Open(true);
    RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
    EXPECT_FALSE(c.write(*db, rs));
    EXPECT_EQ(db->ErrorCode(), SQLITE_READONLY);
    EXPECT_EQ(db->ErrorMessage(), "attempt to write a readonly database");
    // The result is not checked, as the point is what follows: a commit after a refused write must
    // bring nothing into the file.
    db->Commit();
    EXPECT_EQ(Query(file, "SELECT Attribute || Value FROM Characteristics"),
              QStringList({"Rank1", "Rank1", "Term4"}));
  }
}

TEST_F(DatabaseTest, CountersCountConnectionsAndCommitsThatWrote) {
  // The counters are shared by the Database objects of the whole process, so earlier tests have
  // already raised them. The test therefore compares differences and not totals.
  Database::Counters& n = Database::counters();
  struct Step {
    const char* name;
    std::function<void()> run;
    long connections, commits;  // added by the step
  };
  // The steps run in this order on one file. The update to the same value relies on the first Rank
  // still being 1, which holds until the following step sets it to 6.
  const std::vector<Step> steps{
      {"connect and read", [&] { Open(true)->SQLSelect("SELECT * FROM Skills"); }, 1, 0},
      {"commit with nothing written", [&] { Open()->Commit(); }, 1, 0},
      {"update to the same value",
       [&] {
         auto db = Open();
         RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
         rs.Edit();
         // The row already holds 1, so Update succeeds without changing anything and the commit
         // after it must not be counted.
         rs.Field("Value").SetIntegerValue(1);
         EXPECT_TRUE(rs.Update());
         EXPECT_TRUE(db->Commit());
       },
       1, 0},
      {"update and commit",
       [&] {
         auto db = Open();
         RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
         rs.Edit();
         rs.Field("Value").SetIntegerValue(6);
         EXPECT_TRUE(rs.Update());
         EXPECT_TRUE(db->Commit());
         EXPECT_TRUE(db->Commit());  // a second commit has nothing left to write
       },
       1, 1},
      {"refused write, then commit",
       [&] {
         auto db = Open(true);
         RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
         EXPECT_FALSE(rs.DeleteRecord());
         db->Commit();
       },
       1, 0},
      {"delete loop commits per row",
       [&] {
         auto db = Open();
         RecordSet rs = db->SQLSelect("SELECT * FROM Guns");
         // Guns has three rows, and each pass deletes one and commits it. That makes three counted
         // commits on a single connection.
         for (; !rs.Eof(); rs.MoveNext()) {
           rs.DeleteRecord();
           db->Commit();
         }
       },
       1, 3},
      {"failed connection",
       [&] {
         Database db;
         db.DatabaseFile = dir.filePath("missing.rsd");
         db.Connect();
       },
       0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // A copy, whereas n is a reference to the live counters. With a reference here too, each
    // difference would come out as 0.
    const Database::Counters before = n;
    s.run();
    EXPECT_EQ(n.connections - before.connections, s.connections);
    EXPECT_EQ(n.commits - before.commits, s.commits);
  }
}

// Within a user's action the operations on one file share the connection the first one opened,
// and their writes are one transaction: nothing reaches the file before the action ends, all of
// it does when it ends, none when it fails. Outside an action each one commits on its own.
TEST_F(DatabaseTest, AnActionsOperationsShareOneConnectionAndCommitOrRollBackTogether) {
  testing_support::Scripted seams;
  Database::Counters& n = Database::counters();
  // Three operations, each its own database object: Term set, a skill added, a gun deleted.
  auto operations = [&] {
    {
      auto db = Open();
      RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
      rs.MoveNext();
      rs.MoveNext();
      rs.Edit();
      rs.Field("Value").SetIntegerValue(5);
      EXPECT_TRUE(db->UpdateAndCommit(rs));
    }
    {
      auto db = Open();
      DatabaseRecord r;
      r.Column("Skill", "Medical");
      r.IntegerColumn("Level", 1);
      EXPECT_TRUE(db->InsertAndCommit("Skills", r));
      // A further operation on the file reads the action's own writes.
      EXPECT_EQ(Column(Open()->SQLSelect("SELECT * FROM Skills"), "Skill").size(), 4);
    }
    {
      auto db = Open();
      RecordSet rs = db->SQLSelect("SELECT * FROM Guns");
      EXPECT_TRUE(db->DeleteAndCommit(rs));
    }
  };
  const QStringList before{"Term4", "Pilot", "Zephyr Carbine"};
  const QStringList after{"Term5", "Medical", "Aldan Rifle"};
  auto fileHolds = [&] {
    return QStringList{
        Query(file, "SELECT Attribute || Value FROM Characteristics WHERE Attribute = 'Term'")
            .value(0),
        Query(file, "SELECT Skill FROM Skills").last(),
        Query(file, "SELECT Name FROM Guns").value(0)};
  };
  struct Case {
    const char* name;
    bool inAction;
    bool fails;               // the action fails after its writes
    QStringList during, end;  // what the file holds after the writes, and at the end
    long connections, commits;
  };
  // clang-format off
  const Case cases[] = {
      // name                         action fails  during  end     conn commits
      {"outside any action",          false, false, after,  after,  4,   3},
      {"an action",                   true,  false, before, after,  1,   1},
      {"an action that fails",        true,  true,  before, before, 1,   0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExecSql(file,
            "DROP TABLE Guns; DROP TABLE Skills; DROP TABLE Characteristics;"
            "DROP TABLE Booleans;");
    ExecSql(file, kFixtureSql);
    seams.messages.clear();
    const Database::Counters start = n;
    QStringList during;
    auto run = [&] {
      operations();
      during = fileHolds();
      if (c.fails) throw platform::ActionFailure("the next step failed");
    };
    if (c.inAction)
      EXPECT_EQ(platform::Dispatch(run), !c.fails);
    else
      run();
    EXPECT_EQ(during, c.during);
    EXPECT_EQ(fileHolds(), c.end);
    EXPECT_EQ(n.connections - start.connections, c.connections);
    EXPECT_EQ(n.commits - start.commits, c.commits);
    EXPECT_EQ(seams.messages.size(), c.fails ? 1u : 0u);
  }
}

// The rules database, opened read-only: within an action its operations share one read-only
// connection, through which the engine refuses a write.
TEST_F(DatabaseTest, AnActionsReadOnlyOperationsShareOneReadOnlyConnection) {
  testing_support::Scripted seams;
  const long before = Database::counters().connections;
  int code = 0;
  EXPECT_TRUE(platform::Dispatch([&] {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Column(Open(true)->SQLSelect("SELECT * FROM Guns"), "Name").size(), 3);
    auto db = Open(true);
    RecordSet rs = db->SQLSelect("SELECT * FROM Guns");
    EXPECT_FALSE(db->DeleteAndCommit(rs));
    code = db->ErrorCode();
  }));
  EXPECT_EQ(Database::counters().connections - before, 1);
  EXPECT_EQ(code, SQLITE_READONLY);
  EXPECT_EQ(Query(file, "SELECT count(*) FROM Guns"), QStringList{"3"});
}

// The check of a file that the action under way has written already: the write shows that it
// takes one, and a probe would wait out the action's own lock and call the file locked.
TEST_F(DatabaseTest, TheCheckWithinAnActionThatWroteTheFileDoesNotWaitForItsLock) {
  testing_support::Scripted seams;
  const std::vector<platform::TableColumns> schema{{"Characteristics", {"Attribute", "Value"}}};
  QString problem = "not checked";
  EXPECT_TRUE(platform::Dispatch([&] {
    auto db = Open();
    RecordSet rs = db->SQLSelect("SELECT * FROM Characteristics");
    rs.Edit();
    rs.Field("Value").SetIntegerValue(6);
    ASSERT_TRUE(db->UpdateAndCommit(rs));
    problem = platform::DatabaseProblem(file, schema, true);
  }));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(Query(file, "SELECT Value FROM Characteristics").value(0), "6");
}

// A failure of an operation after the file's check: the failure's code and the file's state, made
// for real here, say what has become of the file, in the words the check gives for that state.
TEST_F(DatabaseTest, AFailuresCodeAndTheFilesStateSayWhatHasBecomeOfIt) {
  const std::vector<platform::TableColumns> schema{{"Guns", {"Name", "Cost"}}};
  const QString folder = dir.path();
  const auto nothing = [](const QString&) { return true; };
  const auto refuseFile = [](const QString& f) { return testing_support::RefuseWrites(f); };
  const auto refuseFolder = [](const QString& f) {
    return testing_support::RefuseWrites(QFileInfo(f).absolutePath());
  };
  struct Case {
    const char* name;
    std::function<bool(const QString& file)> state;  // false where this machine can't make it
    int code;
    const char* message;
    bool writable;    // the store, else the rules database
    QString problem;  // what is said of the file; empty: the engine's own words serve
    bool checkSays;   // the check, run in that state, says the same
  };
  const QString readOnly = "attempt to write a readonly database";
  // clang-format off
  const Case cases[] = {
      {"file read-only", refuseFile, SQLITE_READONLY, "attempt to write a readonly database", true,
       "cannot be written (it is read-only)", true},
      {"file read-only, an I/O error", refuseFile, SQLITE_IOERR_WRITE, "disk I/O error", true,
       "cannot be written (it is read-only)", true},
      {"folder read-only, the journal refused", refuseFolder, SQLITE_READONLY_DIRECTORY,
       "attempt to write a readonly database", true, "cannot be written (its folder is read-only)", true},
      {"folder read-only, the journal not made", refuseFolder, SQLITE_CANTOPEN,
       "unable to open database file", true, "cannot be written (its folder is read-only)", true},
      {"disk full", nothing, SQLITE_FULL, "database or disk is full", true, platform::kDiskFull, false},
      {"held by another program", nothing, SQLITE_BUSY, "database is locked", true, platform::kInUse, false},
      {"read-only to the engine alone", nothing, SQLITE_READONLY_DBMOVED,
       "attempt to write a readonly database", true, "cannot be written (" + readOnly + ")", false},
      {"an I/O error in a write", nothing, SQLITE_IOERR_FSYNC, "disk I/O error", true,
       "cannot be written (disk I/O error)", false},
      {"gone", [](const QString& f) { return QFile::remove(f); }, SQLITE_READONLY_DBMOVED,
       "attempt to write a readonly database", true, "is missing", true},
      {"gone, whatever the code", [](const QString& f) { return QFile::remove(f); },
       SQLITE_CONSTRAINT, "refused", false, "is missing", true},
      {"a folder in its place",
       [](const QString& f) { return QFile::remove(f) && QDir().mkdir(f); },
       SQLITE_CANTOPEN, "unable to open database file", true, "is not a file", true},
      {"damaged", [](const QString& f) { testing_support::WriteJunk(f); return true; },
       SQLITE_NOTADB, "file is not a database", true, "is damaged (file is not a database)", true},
      {"a table gone", [](const QString& f) { ExecSql(f, "DROP TABLE Guns"); return true; },
       SQLITE_ERROR, "no such table: Guns", false, "lacks the table Guns", true},
      // Neither the code nor the state tells.
      {"a trigger refused the write", nothing, SQLITE_CONSTRAINT, "refused", true, "", true},
      {"a statement the engine rejects", nothing, SQLITE_ERROR, "no such table: Ranks", true, "", true},
      {"the rules database, an I/O error", nothing, SQLITE_IOERR_READ, "disk I/O error", false, "", true},
      {"the rules database read-only", refuseFile, SQLITE_IOERR_READ, "disk I/O error", false, "", true},
  };
  // clang-format on
  QStringList cannot;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::AllowWritesUnder(folder);
    QDir(file).removeRecursively();
    QFile::remove(file);
    ExecSql(file, kFixtureSql);
    if (!c.state(file)) {
      cannot << c.name;
      continue;
    }
    EXPECT_EQ(platform::FailureProblem(c.code, c.message, file, schema, c.writable), c.problem);
    if (c.checkSays) {
      EXPECT_EQ(platform::DatabaseProblem(file, schema, c.writable), c.problem);
    }
  }
  testing_support::AllowWritesUnder(folder);
  if (!cannot.isEmpty())
    GTEST_SKIP() << "this machine can't make: " << cannot.join(", ").toStdString();
}

// The rules' report of a failed connection, built from this layer's code and message.
class DatabaseErrorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The path is set but no file is made, so the store counts as missing until a test writes
    // something there.
    Module1::chardbFile = dir.filePath("chardata.rsd");
  }
  // chardbFile is static and outlives the fixture, so it is cleared to keep later tests from using
  // a path in a deleted folder.
  void TearDown() override { Module1::chardbFile.clear(); }

  QTemporaryDir dir;
  testing_support::Scripted seams;
};

TEST_F(DatabaseErrorBoxTest, AMissingStoreIsSaidOnceByEachActionAndNotCreated) {
  const QString box = "The character store \"" + Module1::chardbFile +
                      "\" is missing.\n\nCopy a good Resources folder in its place again, or "
                      "reinstall the program.";
  // The second pass shows that the report belongs to the action and not to the process: a new
  // Dispatch says it again. seams isn't reset in between, so after pass 2 there must be two beeps
  // and two equal messages.
  for (int action = 1; action <= 2; ++action) {
    SCOPED_TRACE(action);
    bool after = false;
    platform::Dispatch([&] {
      // This first read already meets the missing store and leaves the action, so neither the
      // second read nor the assignment may run. after staying false proves it, and the single
      // message for each action follows from it.
      Module1::GetInt("Rank");
      Module1::GetInt("Age");
      after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(seams.beeps, action);
    EXPECT_EQ(seams.messages, std::vector<QString>(action, box));
  }
  EXPECT_FALSE(QFile::exists(Module1::chardbFile));
  // The folder must be entirely empty, which also rules out side files such as a journal.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(DatabaseErrorBoxTest, ADamagedStoreIsSaidWithTheEnginesReason) {
  QFile junk(Module1::chardbFile);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  platform::Dispatch([] { Module1::GetInt("Rank"); });
  EXPECT_EQ(seams.beeps, 1);
  // ASSERT guards the indexing below, which would be invalid on an empty list.
  ASSERT_EQ(seams.messages.size(), 1u);
  // Only the beginning is compared: the path and the engine's reason in brackets. The advice that
  // follows can be reworded without touching this test.
  EXPECT_TRUE(seams.messages[0].startsWith("The character store \"" + Module1::chardbFile +
                                           "\" is damaged (file is not a database)."))
      << seams.messages[0].toStdString();
  EXPECT_EQ(junk.size(), 4096);
}

// A failure handler that unwinds (as the rules' does) leaves nothing behind: the statement is
// finalized and the transaction rolled back, so that the next connection writes at once.
TEST(DatabaseUnwinding, AThrowingFailureHandlerLeavesTheFileFree) {
  QTemporaryDir dir;
  const QString file = dir.filePath("db.rsd");
  testing_support::ExecSql(file,
                           "CREATE TABLE T (Name TEXT, N INTEGER); INSERT INTO T VALUES "
                           "('a', 1)");
  // A type local to this test, so EXPECT_THROW passes for the handler's own exception and not for
  // some other one.
  struct Thrown {};
  {
    // The block ends without a commit. rs is destroyed before db, in reverse order of declaration,
    // and then the connection goes, with the value 2 still unwritten.
    Database db;
    db.DatabaseFile = file;
    db.OnError = [](int, const QString&) { throw Thrown{}; };
    ASSERT_TRUE(db.Connect());
    RecordSet rs = db.SQLSelect("SELECT * FROM T");
    rs.Edit();
    rs.Field("N").SetIntegerValue(2);
    ASSERT_TRUE(rs.Update());
    // The open write transaction is left by the throw of a failed select on the same connection.
    EXPECT_THROW(db.SQLSelect("SELECT * FROM Missing"), Thrown);
  }
  Database other;
  other.DatabaseFile = file;
  ASSERT_TRUE(other.Connect());
  RecordSet rs = other.SQLSelect("SELECT * FROM T");
  // The value is 1 again and not 2, so the uncommitted update was undone when the first connection
  // went away.
  EXPECT_EQ(rs.Field("N").IntegerValue(), 1);
  rs.Edit();
  rs.Field("N").SetIntegerValue(3);
  // Update and commit in one call. It succeeds only if the first connection left no lock, and the
  // query below finds 3 in the file, not just in this connection.
  EXPECT_TRUE(other.UpdateAndCommit(rs));
  EXPECT_EQ(testing_support::Query(file, "SELECT N FROM T"), QStringList{"3"});
}

}  // namespace
