// The reset that Roll, opening a file and closing the main window run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/log_window.h"
#include "tests/support/window_fixture.h"

namespace {

using testing_support::D2;
using testing_support::ExecSql;
using testing_support::Query;

using ResetDataTest = testing_support::WindowTest;

// Everything the reset should clear is first given a value that differs from its cleared state, so
// a step that did nothing would show. NameText and Assignment are set as well, to prove that they
// survive.
TEST_F(ResetDataTest, EmptiesTheStoreTheHeaderTheFlagsAndTheLog) {
  ExecSql(charDb(),
          "UPDATE Characteristics SET Value=7; UPDATE Booleans SET Value=1;"
          "UPDATE Strings SET Value='Sector';"
          "INSERT INTO Skills VALUES ('Pilot', 2), ('Medical', 1);"
          "INSERT INTO SpecialAssignments VALUES ('Scout', 1);"
          "INSERT INTO Benefits VALUES ('Zembrins'' Aid', 1)");
  // NameText is kept out of this list and of the matching one below, since the reset leaves the
  // name alone.
  for (auto* f : {main->AgeText, main->NobilityText, main->TermText, main->StrText, main->DexText,
                  main->EndText, main->IntText, main->EduText, main->SocText, main->LineText,
                  main->DepartmentText, main->RankText})
    f->setText("x");
  main->NameText->setText("Jamison");
  Module1::DepartmentTest = true;
  Module1::PromotionSkill = Module1::AssignmentDM = Module1::BusinessSchool = true;
  Module1::O0PromotionYear = Module1::O4PromotionYear = 3;
  Module1::Assignment = "Route";
  // Puts a line in the log, without which the check for an empty log at the end would prove
  // nothing.
  Module1::AddToLog("Age=18");

  main->ResetData();

  // DISTINCT folds the rows, so a single "0" means that every row holds 0 and that rows still
  // exist. Had the reset deleted them, the result would be an empty list.
  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Characteristics"), QStringList{"0"});
  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Booleans"), QStringList{"0"});
  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Strings"), QStringList{""});
  // These three tables are emptied, unlike the ones above, whose rows stay and only lose their
  // values.
  for (const char* table : {"Skills", "SpecialAssignments", "Benefits"})
    EXPECT_EQ(Query(charDb(), QString("SELECT count(*) FROM %1").arg(table)), QStringList{"0"})
        << table;
  for (auto* f : {main->AgeText, main->NobilityText, main->TermText, main->StrText, main->DexText,
                  main->EndText, main->IntText, main->EduText, main->SocText, main->LineText,
                  main->DepartmentText, main->RankText})
    EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
  EXPECT_EQ(main->NameText->text(), "Jamison");
  // A pending exam belongs to the character that earned it.
  EXPECT_FALSE(Module1::DepartmentTest);
  EXPECT_FALSE(Module1::PromotionSkill || Module1::AssignmentDM || Module1::BusinessSchool);
  EXPECT_EQ(Module1::O0PromotionYear + Module1::O4PromotionYear, 0);
  EXPECT_EQ(Module1::Assignment, "Route");
  EXPECT_TRUE(main->CollegePlacard->isHidden());
  EXPECT_EQ(main->PagePanel1->Value(), 0);
  EXPECT_EQ(::Log()->LogTextArea->Text(), "");
  // A successful reset puts no message before the user.
  EXPECT_TRUE(seams.messages.empty());
}

// Page 7 and the "5" are markers: a full reset would lead to page 0 and an empty field, so finding
// both unchanged shows that the store is touched before the window.
TEST_F(ResetDataTest, AMissingStoreEndsTheResetAtItsFirstOperation) {
  Module1::chardbFile = dir.filePath("missing.rsd");
  main->PagePanel1->setCurrentIndex(7);
  main->StrText->setText("5");
  // False tells that the action was broken off before its end.
  EXPECT_FALSE(testing_support::Act([this] { main->ResetData(); }));
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_EQ(seams.messages,
            std::vector<QString>{testing_support::StoreRefusal(Module1::chardbFile, "is missing")});
  EXPECT_EQ(main->PagePanel1->Value(), 7);
  EXPECT_EQ(main->StrText->text(), "5");
}

// Roll on a damaged character database or rules database: one message naming the file and what
// is wrong, no die rolled, and the character on screen stays as it was. Each further Roll says it
// again.
TEST_F(ResetDataTest, RollOnADamagedStoreSaysSoOnceAndDoesNothing) {
  struct Case {
    const char* name;
    bool rules;
    std::function<void(const QString&)> damage;
    QString problem;  // a prefix of what the message says of the file
  };
  const Case cases[] = {
      {"Characteristics gone", false,
       [](const QString& f) { ExecSql(f, "DROP TABLE Characteristics"); },
       "lacks the table Characteristics"},
      {"zero bytes", false, [](const QString& f) { QFile(f).resize(0); },
       "lacks the table Booleans"},
      {"cut in half", false, [](const QString& f) { QFile(f).resize(QFile(f).size() / 2); },
       "is damaged ("},
      {"rules: random bytes", true, testing_support::WriteJunk,
       "is damaged (file is not a database)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case its own Resources folder: a location checked once is not checked again.
    const QString folder = dir.filePath(QString("case%1").arg(++n));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString charDb = folder + "/chardata.rsd", staticDb = folder + "/staticdata.rsd";
    ASSERT_TRUE(QFile::copy(testing_support::CharTemplate(), charDb));
    ASSERT_TRUE(QFile::copy(testing_support::BuiltStaticDb(), staticDb));
    for (const QString& f : {charDb, staticDb})
      QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    Module1::chardbFile = charDb;
    Module1::staticdbFile = staticDb;
    c.damage(c.rules ? staticDb : charDb);
    main->PagePanel1->setCurrentIndex(7);
    main->StrText->setText("5");
    ::Log()->LogTextArea->SetText("Before\n");
    seams.messages.clear();
    seams.beeps = 0;
    for (int roll = 1; roll <= 2; ++roll) {
      QTest::mouseClick(main->UPPButton, Qt::LeftButton);
      ASSERT_EQ(seams.messages.size(), size_t(roll));
      EXPECT_EQ(seams.beeps, roll);
      const QString& m = seams.messages.back();
      const QString file =
          c.rules ? "The rules database \"" + staticDb : "The character store \"" + charDb;
      EXPECT_TRUE(m.startsWith(file + "\" " + c.problem)) << m.toStdString();
      EXPECT_TRUE(m.contains("Copy a good Resources folder")) << m.toStdString();
      EXPECT_EQ(main->PagePanel1->Value(), 7);
      EXPECT_EQ(main->StrText->text(), "5");
      EXPECT_EQ(LogLines(), QStringList{"Before"});
    }
  }
}

// A write the engine refuses in the middle of a Roll (the second characteristic): one message,
// nothing is rolled, shown, logged or stored after it, and what the Roll did before it is undone:
// the character on screen and in the store is the one before the press.
TEST_F(ResetDataTest, AWriteThatFailsInTheMiddleOfARollEndsItAndUndoesIt) {
  ExecSql(charDb(), "UPDATE Characteristics SET Value = 5 WHERE Attribute IN ('Strength', 'Age')");
  main->StrText->setText("5");
  main->AgeText->setText("5");
  main->PagePanel1->setCurrentIndex(7);
  ::Log()->LogTextArea->SetText("Before\n");
  ExecSql(charDb(),
          "CREATE TRIGGER refuse BEFORE UPDATE ON Characteristics "
          "WHEN NEW.Attribute = 'Dexterity' AND NEW.Value <> 0 "
          "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
  // Strength's two dice and Dexterity's: the four that come before the failed write.
  seams.Rolls({D2(7), D2(8)});
  QTest::mouseClick(main->UPPButton, Qt::LeftButton);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_EQ(seams.messages, std::vector<QString>{"Database Error: 19\n\nthe disk is full"});
  EXPECT_EQ(LogLines(), QStringList{"Before"});
  EXPECT_EQ(main->StrText->text(), "5");
  EXPECT_EQ(main->AgeText->text(), "5");
  EXPECT_EQ(main->DexText->text(), "");
  EXPECT_EQ(main->PagePanel1->Value(), 7);
  EXPECT_TRUE(main->CollegePlacard->isHidden());
  EXPECT_EQ(Query(charDb(),
                  "SELECT Attribute || '=' || Value FROM Characteristics "
                  "WHERE Attribute IN ('Age', 'Strength', 'Dexterity', 'Endurance')"),
            (QStringList{"Strength=5", "Dexterity=0", "Endurance=0", "Age=5"}));
  ExecSql(charDb(), "DROP TRIGGER refuse");
}

// What becomes of the character store while the program runs, after its check has passed, and the
// one message a Roll then gives: the check's sentence for that state, naming the file and what to
// do, the same as the check before first use gives; the engine's own words where neither the
// failure's code nor the file's state tells more.
class StoreTroubleTest;
struct StoreTrouble {
  const char* id;
  bool smallDisk;  // the Resources folder on a disk of its own, that the trouble fills
  std::function<bool(StoreTroubleTest&)> make;  // false where this machine can't make it
  std::function<void(StoreTroubleTest&)> undo;
  std::function<QString(const QString& store)> message;
  bool atStart;  // the check before first use meets it too (and says the same)
};

void PrintTo(const StoreTrouble& t, std::ostream* os) {
  *os << t.id;
}

class StoreTroubleTest : public testing_support::WindowTest,
                         public ::testing::WithParamInterface<StoreTrouble> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const QString folder = dir.filePath("Resources");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (GetParam().smallDisk) {
      disk = std::make_unique<testing_support::SmallDisk>(folder);
      if (!disk->Mounted()) GTEST_SKIP() << "this machine can't mount a small disk";
    }
    store = folder + "/chardata.rsd";
    const QString rules = folder + "/staticdata.rsd";
    ASSERT_TRUE(QFile::copy(testing_support::CharTemplate(), store));
    ASSERT_TRUE(QFile::copy(testing_support::BuiltStaticDb(), rules));
    for (const QString& f : {store, rules})
      QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    Module1::chardbFile = store;
    Module1::staticdbFile = rules;
  }
  void TearDown() override {
    // Taken back first, so that the window's close-time reset can write.
    Undo();
    WindowTest::TearDown();
    disk.reset();
  }
  bool Make() {
    made = GetParam().make(*this);
    return made;
  }
  void Undo() {
    if (std::exchange(made, false)) GetParam().undo(*this);
  }
  // A press of Roll; total is each characteristic's roll, when it gets that far.
  void Roll(std::optional<int> total = std::nullopt) {
    if (total) seams.Rolls(std::vector<testing_support::Die>(6, D2(*total)));
    QTest::mouseClick(main->UPPButton, Qt::LeftButton);
  }

 public:
  // What the troubles make and take back.
  QString store;
  std::unique_ptr<testing_support::SmallDisk> disk;
  sqlite3* other = nullptr;  // another program's connection

 private:
  bool made = false;
};

TEST_P(StoreTroubleTest, ARollSaysWhatHasBecomeOfTheStore) {
  const StoreTrouble& t = GetParam();
  const QString message = t.message(store);
  if (t.atStart) {
    if (!Make()) GTEST_SKIP() << "this machine can't make the state";
    Roll();
    EXPECT_EQ(seams.messages, std::vector<QString>{message});
    Undo();
    seams.messages.clear();
    seams.beeps = 0;
  }
  Roll(7);
  ASSERT_TRUE(seams.messages.empty()) << seams.messages.front().toStdString();
  const QStringList log = LogLines();
  if (!Make()) GTEST_SKIP() << "this machine can't make the state";

  Roll();
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_EQ(seams.messages, std::vector<QString>{message});
  // Nothing of the press stays: the character on screen, its log and the store are the last one.
  EXPECT_EQ(main->StrText->text(), "7");
  EXPECT_EQ(LogLines(), log);
  Undo();
  EXPECT_EQ(Query(store, "SELECT Value FROM Characteristics WHERE Attribute='Strength'"),
            QStringList{"7"});

  // Once the store is well again, the next Roll takes it.
  Roll(8);
  EXPECT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(main->StrText->text(), "8");
}

const auto refusal = [](const char* problem) {
  return [problem](const QString& store) { return testing_support::StoreRefusal(store, problem); };
};
const auto folderOf = [](const StoreTroubleTest& t) { return QFileInfo(t.store).absolutePath(); };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Troubles, StoreTroubleTest, ::testing::Values(
    StoreTrouble{"FileReadOnly", false,
        [](StoreTroubleTest& t) { return testing_support::RefuseWrites(t.store); },
        [](StoreTroubleTest& t) { testing_support::AllowWrites(t.store); },
        refusal("cannot be written (it is read-only)"), true},
    StoreTrouble{"FolderReadOnly", false,
        [](StoreTroubleTest& t) { return testing_support::RefuseWrites(folderOf(t)); },
        [](StoreTroubleTest& t) { testing_support::AllowWrites(folderOf(t)); },
        refusal("cannot be written (its folder is read-only)"), true},
    StoreTrouble{"Gone", false,
        [](StoreTroubleTest& t) { return QFile::rename(t.store, t.store + ".away"); },
        [](StoreTroubleTest& t) { QFile::rename(t.store + ".away", t.store); },
        refusal("is missing"), true},
    StoreTrouble{"DiskFull", true,
        [](StoreTroubleTest& t) { t.disk->Fill(); return true; },
        [](StoreTroubleTest& t) { t.disk->Free(); },
        testing_support::StoreDiskFull, true},
    // Said at start as well after a 2 s wait, as the rules' tests show.
    StoreTrouble{"HeldByAnotherProgram", false,
        [](StoreTroubleTest& t) {
          return sqlite3_open(t.store.toUtf8().constData(), &t.other) == SQLITE_OK &&
                 sqlite3_exec(t.other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        },
        [](StoreTroubleTest& t) {
          sqlite3_exec(t.other, "ROLLBACK", nullptr, nullptr, nullptr);
          sqlite3_close(std::exchange(t.other, nullptr));
        },
        testing_support::StoreInUse, false},
    // The check sees no trigger; what it refuses is told in the engine's words.
    StoreTrouble{"WriteRefusedByATrigger", false,
        [](StoreTroubleTest& t) {
          ExecSql(t.store, "CREATE TRIGGER refuse BEFORE UPDATE ON Characteristics "
                           "BEGIN SELECT RAISE(ABORT, 'the store refuses changes'); END");
          return true;
        },
        [](StoreTroubleTest& t) { ExecSql(t.store, "DROP TRIGGER refuse"); },
        [](const QString&) { return QString("Database Error: 19\n\nthe store refuses changes"); },
        false}),
    [](const ::testing::TestParamInfo<StoreTrouble>& info) { return std::string(info.param.id); });
// clang-format on

// Closing the main window runs the reset. A store that refuses it keeps the window open with the
// one message and the character as it was, as any failed action; once the store takes writes
// again, the close goes through.
TEST_F(ResetDataTest, AMainWindowWhoseResetFailsStaysOpen) {
  main->show();
  main->StrText->setText("5");
  ExecSql(charDb(),
          "UPDATE Characteristics SET Value=5 WHERE Attribute='Strength';"
          "CREATE TRIGGER refused BEFORE UPDATE ON Characteristics "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(main->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(main);
  EXPECT_FALSE(main->isHidden());
  EXPECT_FALSE(main->IsClosing());
  EXPECT_EQ(::Main(), main.data());
  EXPECT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_EQ(main->StrText->text(), "5");
  EXPECT_EQ(Query(charDb(), "SELECT Value FROM Characteristics WHERE Attribute='Strength'"),
            QStringList{"5"});

  ExecSql(charDb(), "DROP TRIGGER refused");
  EXPECT_TRUE(main->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(main);
  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Characteristics"), QStringList{"0"});
  EXPECT_EQ(seams.messages.size(), 1u);
}

}  // namespace
