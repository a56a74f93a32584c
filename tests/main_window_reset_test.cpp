// The reset that Roll, opening a file and closing the main window run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <functional>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/log_window.h"
#include "tests/support/window_fixture.h"

namespace {

using testing_support::D2;
using testing_support::ExecSql;
using testing_support::Query;

using ResetDataTest = testing_support::WindowTest;

TEST_F(ResetDataTest, EmptiesTheStoreTheHeaderTheFlagsAndTheLog) {
  ExecSql(charDb(),
          "UPDATE Characteristics SET Value=7; UPDATE Booleans SET Value=1;"
          "UPDATE Strings SET Value='Sector';"
          "INSERT INTO Skills VALUES ('Pilot', 2), ('Medical', 1);"
          "INSERT INTO SpecialAssignments VALUES ('Scout', 1);"
          "INSERT INTO Benefits VALUES ('Zembrins'' Aid', 1)");
  for (auto* f : {main->AgeText, main->NobilityText, main->TermText, main->StrText, main->DexText,
                  main->EndText, main->IntText, main->EduText, main->SocText, main->LineText,
                  main->DepartmentText, main->RankText})
    f->setText("x");
  main->NameText->setText("Jamison");
  Module1::DepartmentTest = true;
  Module1::PromotionSkill = Module1::AssignmentDM = Module1::BusinessSchool = true;
  Module1::O0PromotionYear = Module1::O4PromotionYear = 3;
  Module1::Assignment = "Route";
  Module1::AddToLog("Age=18");

  main->ResetData();

  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Characteristics"), QStringList{"0"});
  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Booleans"), QStringList{"0"});
  EXPECT_EQ(Query(charDb(), "SELECT DISTINCT Value FROM Strings"), QStringList{""});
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
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ResetDataTest, AMissingStoreIsReportedByEachOfItsOperations) {
  Module1::chardbFile = dir.filePath("missing.rsd");
  main->ResetData();
  // Eleven integers, five Booleans, two texts and three lists.
  EXPECT_EQ(seams.beeps, 21);
  EXPECT_EQ(seams.messages.size(), 21u);
  EXPECT_EQ(main->PagePanel1->Value(), 0);
}

// Roll on a damaged character database: every operation that meets the damage shows the box
// once, and the new character's figures still show in the header.
TEST_F(ResetDataTest, RollOnADamagedStoreShowsTheErrorBox) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> damage;
    QString box;
    size_t boxes;
  };
  const Case cases[] = {
      // The reset's eleven integers, Age and the six characteristics, the noble title's read of
      // Social, Term and Assignment.
      {"Characteristics gone", [](const QString& f) { ExecSql(f, "DROP TABLE Characteristics"); },
       "Database Error: 1\n\nno such table: Characteristics", 21},
      // Every operation of the reset (eleven integers, five Booleans, two texts, three lists),
      // then the same ten of Roll.
      {"zero bytes", [](const QString& f) { QFile(f).resize(0); },
       "Database Error: 1\n\nno such table: ", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(charDb());
    ASSERT_TRUE(QFile::copy(testing_support::CharTemplate(), charDb()));
    QFile::setPermissions(charDb(), QFile::ReadOwner | QFile::WriteOwner);
    c.damage(charDb());
    seams.messages.clear();
    seams.beeps = 0;
    seams.Rolls({D2(7), D2(8), D2(9), D2(10), D2(11), D2(12)});
    QTest::mouseClick(main->UPPButton, Qt::LeftButton);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(seams.messages.size(), c.boxes);
    EXPECT_FALSE(seams.messages.empty());
    EXPECT_EQ(seams.beeps, int(seams.messages.size()));
    for (const QString& m : seams.messages) EXPECT_TRUE(m.startsWith(c.box)) << m.toStdString();
    EXPECT_EQ(main->StrText->text(), "7");
    EXPECT_EQ(main->SocText->text(), "C");
    EXPECT_EQ(main->PagePanel1->Value(), 0);
  }
}

}  // namespace
