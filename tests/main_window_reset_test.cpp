// The reset that Roll, opening a file and closing the main window run.
#include <gtest/gtest.h>

#include <QApplication>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/log_window.h"
#include "tests/support/window_fixture.h"

namespace {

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

}  // namespace
