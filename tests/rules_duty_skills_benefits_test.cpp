// Special duty, the skill tables and the skill picker, and the mustering-out benefits and
// weapons, on a small rules database whose rows are stored out of key order.
#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "rules/module1.h"
#include "tests/support/fixture.h"

namespace {

using testing_support::ExecSql;
using testing_support::Query;

// Officer titles are "<department> T<rank>" except the Purser's pairs at ranks 2 and 3.
QString RanksSql() {
  // Ends up as one multi-row INSERT. It names no columns, so each row must give its five values in
  // the order of the CREATE TABLE Ranks statement in RulesSql: department, rank, title,
  // prerequisites, exam roll.
  QString sql = "INSERT INTO Ranks VALUES ";
  QStringList rows;
  // The number is the highest rank and is included, so Deck gets eight rows, T0 to T7, and Sales
  // five, T0 to T4. The title checks of the course and commission cases depend on these rows: a
  // commission into Sales looks for "Sales T0".
  const std::pair<const char*, int> tops[] = {
      {"Deck", 7}, {"Engineering", 4}, {"Administration", 4}, {"Sales", 4}, {"Free Trader", 6}};
  // In the row pattern %1 and %2 occur twice, and one arg() call fills both places. "Deck" and 3
  // give ('Deck', 3, 'Deck T3', '', 0).
  for (auto [department, top] : tops) {
    for (int r = 0; r <= top; ++r)
      rows << QString("('%1', %2, '%1 T%2', '', 0)").arg(department).arg(r);
  }
  // Purser is written out by hand because ranks 2 and 3 have two titles there, which the pattern
  // above cannot produce. Cases that need a predictable Purser title use rank 1, where "Purser T1"
  // is the single match.
  rows << "('Purser', 0, 'Purser T0', '', 0)"
       << "('Purser', 1, 'Purser T1', '', 0)"
       << "('Purser', 2, 'Assistant Purser', '', 0)"
       << "('Purser', 2, 'Purser Medic 2', '', 0)"
       << "('Purser', 3, 'Purser', '', 0)"
       << "('Purser', 3, 'Purser Medic 3', '', 0)"
       << "('Purser', 4, 'Purser T4', '', 0)";
  // Joining the rows puts commas between them but none after the last, which the SQL grammar would
  // reject.
  return sql + rows.join(", ") + ";\n";
}

// Special duties are named after their category and roll: "Officer 5", "Deck Hands 7". There is
// no "Deck Hands" row for roll 3, and roll 2 of "Officer" has two rows.
QString SpecialDutySql() {
  // The rows go in from roll 7 down to 1. A lookup that ignored the roll and took the first row of
  // a category would answer with roll 7, and the draw cases would notice.
  QStringList rows;
  for (int r = 7; r >= 1; --r) {
    // The gap at roll 3 serves the draw case with die 2 and education 9: 2 + 1 = 3 finds no row,
    // so the expected duty is an empty string.
    if (r != 3) rows << QString("('Deck Hands', %1, 'Deck Hands %1')").arg(r);
  }
  for (int r = 7; r >= 1; --r) {
    // "Officer 2 again" follows directly after "Officer 2" in stored order. A lookup that let a
    // later row overwrite an earlier one would return the wrong text for roll 2.
    rows << QString("('Officer', %1, 'Officer %1')").arg(r);
    if (r == 2) rows << "('Officer', 2, 'Officer 2 again')";
  }
  return "INSERT INTO SpecialDuty VALUES " + rows.join(", ") + ";\n";
}

// Builds the whole rules database as one script. Ranks and SpecialDuty are created empty in the
// literal and filled by the two helpers appended after it, so the literal has to come first.
QString RulesSql() {
  // The oddities in the data are used by tests further down. Deck roll 2 and Merchant Life roll 6
  // have two rows, Cutlass and Shotgun have a second description that must not appear, and Dagger
  // is a blade skill with no row in Blades. Roll 7 in Cash and Material is out of reach of a plain
  // die and needs a modifier. The doubled quote in 'Zembrins'' Aid' is SQL for a single
  // apostrophe. Adding, removing or moving a row changes the expected lists.
  return R"(
CREATE TABLE Skills (Name TEXT, Description TEXT, Special TEXT);
INSERT INTO Skills VALUES
  ('Wheeled Crawler', 'Rolls over rough ground', 'Vehicle'),
  ('Zweihander', 'A two-handed sword', 'Blade Combat'),
  ('Pilot', 'Flies starships', ''),
  ('Grav Sled', 'Floats on grav plates', 'Vehicle'),
  ('Cutlass', 'The ship sword', 'Blade Combat'),
  ('Shotgun', 'Scatters shot', 'Gun Combat'),
  ('Dagger', 'A short blade', 'Blade Combat');
CREATE TABLE Ranks (Department TEXT, Rank INTEGER, Title TEXT, Prerequisites TEXT,
                    ExamRoll INTEGER);
CREATE TABLE SpecialDuty (Rank TEXT, Roll INTEGER, Duty TEXT);
CREATE TABLE DepartmentSkills (Department TEXT, Roll INTEGER, Skill TEXT);
INSERT INTO DepartmentSkills VALUES
  ('Engineering', 1, 'Mechanical'), ('Deck', 3, 'Gunnery'), ('Deck', 1, 'Zero-G Combat'),
  ('Deck', 2, 'Vacc Suit'), ('Engineering', 2, 'Electronics'), ('Deck', 2, 'Ships Boat'),
  ('Deck', 5, 'Gunnery'), ('Deck', 6, '+1 Edu');
CREATE TABLE ServiceSkills (Category TEXT, Roll INTEGER, Skill TEXT);
INSERT INTO ServiceSkills VALUES
  ('Shipboard Life', 1, 'Vehicle'), ('Merchant Life', 4, 'Blade Combat'),
  ('Merchant Life', 1, '+1 Str'), ('Shipboard Life', 4, 'Gun Combat'),
  ('Merchant Life', 6, 'Streetwise'), ('Merchant Life', 6, 'Bribery');
CREATE TABLE Cash (Line TEXT, Roll INTEGER, Benefit INTEGER);
INSERT INTO Cash VALUES
  ('Sector', 3, 3000), ('Sector', 1, 1000), ('Sector', 7, 70000), ('Sector', 2, 2000),
  ('Fledgling', 1, 500), ('Sector', 4, 4000), ('Sector', 5, 5000), ('Sector', 6, 6000);
CREATE TABLE Material (Line TEXT, Roll INTEGER, Benefit TEXT);
INSERT INTO Material VALUES
  ('Sector', 2, 'Low Passage'), ('Sector', 1, 'Zembrins'' Aid'), ('Sector', 7, 'Free Trader'),
  ('Fledgling', 1, 'Blade'), ('Sector', 3, '+1 Edu'), ('Sector', 4, 'Blade'),
  ('Sector', 5, 'Gun'), ('Sector', 6, '+2 Soc');
CREATE TABLE Blades (Blade TEXT, Description TEXT);
INSERT INTO Blades VALUES
  ('Zweihander', 'Heavy and slow'), ('Cutlass', 'Curved and short'), ('Cutlass', 'Never shown');
CREATE TABLE Guns (Gun TEXT, Description TEXT);
INSERT INTO Guns VALUES
  ('Shotgun', 'Scatters shot'), ('Autorifle', 'Fires bursts'), ('Body Pistol', 'Hides well'),
  ('Shotgun', 'Never shown');
)" + RanksSql() +
         SpecialDutySql();
}

// Shared base of the plain tests and of the parameterized suites below. It starts each test with
// the rules script loaded and fixed characteristics, and offers short readers for what the code
// under test left in the character database.
class DutySkillsBenefits : public testing_support::RulesTest {
 protected:
  // The order matters for overrides: these values are saved before a test body runs, so a test
  // that needs another Education or Intelligence simply saves it again.
  void SetUp() override {
    RulesTest::SetUp();
    UseStaticSql(RulesSql());
    // A skill limit that no case reaches by accident.
    Module1::SaveInt("Intelligence", 7);
    // Education 8 is also the highest value in the draw cases that earns no modifier on the
    // special duty roll; the cases with 9 and 10 get +1. Raising this default would shift results
    // in tests that do not set Education themselves.
    Module1::SaveInt("Education", 8);
  }

  // The character's line, department, rank and flag; "Department" in the store holds a marker
  // so that a move can be told from no move.
  void Character(bool officer, int rank, const QString& department,
                 const QString& line = "Sector") {
    // Flag and rank go into the store, while line, department and title go into the form fields.
    // The department is thus known in two places with different values, and a test can check
    // separately whether the field and the store were written.
    Module1::SaveBool("Officer", officer);
    Module1::SaveInt("Rank", rank);
    Module1::SaveStr("Department", "Stored Marker");
    fields["LineText"] = line;
    fields["DepartmentText"] = department;
    fields["RankText"] = "Old Title";
  }

  // Writes the row straight into the character database instead of going through Module1, so
  // preparing a skill leaves no log line behind. The name is pasted between single quotes and
  // therefore must not contain an apostrophe.
  void HoldSkill(const QString& skill, int level) {
    ExecSql(charDb(),
            QString("INSERT INTO Skills (Skill, Level) VALUES ('%1', %2)").arg(skill).arg(level));
  }

  // Gives "Pilot-1" for Pilot at level 1. There is no ORDER BY, and the expected lists name the
  // skills in the order in which they were added, so a test using this also checks the order of
  // the awards.
  QStringList Skills() const { return Query(charDb(), "SELECT Skill || '-' || Level FROM Skills"); }
  // Gives "Helm Training-1" after the first such duty. An assignment with an empty name reads
  // "-1", which is an empty name, the dash and a count of 1, not a negative number.
  QStringList SAs() const {
    return Query(charDb(), "SELECT Assignment || '-' || Number FROM SpecialAssignments");
  }
  // value(0) yields an empty string when the query returns no row, so a missing entry shows up as
  // a failed comparison and not as an out-of-range access.
  QString StoredDepartment() const {
    return Query(charDb(), "SELECT Value FROM Strings WHERE Attribute = 'Department'").value(0);
  }
  // Redirects the rules database to a path under a "missing" folder in the test directory. Call it
  // after SetUp, which installs the working database, and before the function under test.
  void BreakRulesDatabase() { Module1::staticdbFile = dir.filePath("missing/staticdata.rsd"); }
};

// ---- Drawing a special duty ----

struct DrawCase {
  // Becomes part of the test's name through the lambda at the end of the instantiation. GoogleTest
  // requires such names to be unique within the suite and made of letters and digits, so no spaces
  // or dashes.
  const char* name;
  bool officer;
  // Has an effect just for officers outside Deck: rank 4 in Engineering adds 1, rank 3 there does
  // not, and neither does rank 5 for an enlisted character.
  int rank;
  const char* department;
  // Replaces the fixture's 8 for this case. 9 and 10 both add 1 to the roll.
  int education;
  // The face of the die before modifiers, so it can differ from the number in the expected duty.
  int die;
  // The text of the row that matches the modified roll, or an empty string where the table has no
  // such row.
  const char* duty;
};
// GoogleTest finds this overload through the argument's namespace and uses it to show the case by
// name in its output. Without it a struct like this one is printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the common fixture with the parameter interface. A class of its own is needed because
// TEST_P suites are instantiated with a value list, while the TEST_F tests on the base class have
// no parameter.
class SpecialDutyDraw : public DutySkillsBenefits,
                        public ::testing::WithParamInterface<DrawCase> {};

// Worked example: an officer of rank 4 in Engineering with education 10 has +1 for education and
// +1 for rank. Die 4 gives 6, die 5 gives 7, and die 6 would give 8 but is held at 7. The same
// officer in Deck has the education point alone, so die 5 gives 6.
TEST_P(SpecialDutyDraw, RollsOneDieWithTheCategoryAndItsDM) {
  const DrawCase& c = GetParam();
  Character(c.officer, c.rank, c.department);
  Module1::SaveInt("Education", c.education);
  seams.Dice({c.die});
  EXPECT_EQ(Module1::GetSpecialDuty(), c.duty);
  // An empty queue shows that the scripted die was really taken; a duty chosen without rolling
  // would leave it there.
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_TRUE(LogLines().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialDutyDraw,
    ::testing::Values(
        //       name                                  officer rank department     education die duty
        DrawCase{"EnlistedNoDM",                       false,  2,   "Engineering", 8,        6,  "Deck Hands 6"},
        DrawCase{"EnlistedEducation9GoesTo7",          false,  2,   "Engineering", 9,        6,  "Deck Hands 7"},
        DrawCase{"EnlistedRank5GetsNoRankDM",          false,  5,   "Sales",       8,        4,  "Deck Hands 4"},
        DrawCase{"NoRowForTheRollIsEmpty",             false,  2,   "Deck",        9,        2,  ""},
        DrawCase{"OfficerRank4OutsideDeckDie5CapsAt7", true,   4,   "Engineering", 10,       5,  "Officer 7"},
        DrawCase{"OfficerRank4OutsideDeckDie6CapsAt7", true,   4,   "Engineering", 10,       6,  "Officer 7"},
        DrawCase{"OfficerRank4OutsideDeckDie4",        true,   4,   "Engineering", 10,       4,  "Officer 6"},
        DrawCase{"OfficerRank4InDeckOnlyEducation",    true,   4,   "Deck",        10,       5,  "Officer 6"},
        DrawCase{"OfficerRank3GetsNoRankDM",           true,   3,   "Engineering", 8,        5,  "Officer 5"},
        DrawCase{"FirstOfTwoRowsWins",                 true,   5,   "Purser",      8,        1,  "Officer 2"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DutySkillsBenefits, SpecialDutyDrawWithoutRulesDatabaseIsEmptyAfterItsDie) {
  // With the rules file gone the draw has to end in one beep and one message. Act wraps the call
  // and returns false here, as it does in the other tests that run without the database.
  Character(false, 1, "Deck");
  BreakRulesDatabase();
  seams.Dice({4});
  EXPECT_FALSE(testing_support::Act([] { Module1::GetSpecialDuty(); }));
  EXPECT_EQ(seams.beeps, 1);
  // ASSERT rather than EXPECT, because the next line reads messages[0] and the test must stop if
  // the list is empty.
  ASSERT_EQ(seams.messages.size(), 1u);
  // The comparison stops at the opening quote, so the text that follows it in the message is not
  // fixed by this test.
  EXPECT_TRUE(seams.messages[0].startsWith("The rules database \""));
}

// ---- The ten courses ----

struct CourseCase {
  // The cases fill this struct with designated initializers, which C++ requires in declaration
  // order. A new field has to go where the existing initializers still follow that order.
  const char* name;
  const char* duty;
  bool officer;
  int rank;
  const char* department;
  // In the order the duty rolls them. The number of dice need not equal the number of skills:
  // Trade Station gives Trader even when both of its dice show 1, and one Security Training die
  // covers three weapons.
  std::vector<int> dice;
  // Empty by default, so a case such as HelmTrainingAlreadyInDeckWritesNothing can leave it out
  // and still demand that nothing follows the assignment line.
  QStringList log = {};     // after "Assigned to " + duty
  QStringList skills = {};  // the character's skills afterwards, in stored order
  // Equal to department when the character stays. For Engineering School, rank 4 in Deck stays,
  // while rank 3 in Deck and rank 4 in Sales both move.
  const char* departmentAfter;
  // "Old Title" means the title was not looked up again. The Helm, Drive and Steward cases keep it
  // even after a transfer, while the moves of the school cases and of a Trade Station officer
  // replace it with the title for the new department and the unchanged rank.
  const char* rankTextAfter;
  // Needed where a duty asks for a skill the character already has. With Zero-G Combat held,
  // Security Training rolls for weapons although its own Zero-G die failed.
  QStringList held = {};  // skills held at level 1 before the duty
};
void PrintTo(const CourseCase& c, std::ostream* os) {
  *os << c.name;
}

class SpecialDutyCourse : public DutySkillsBenefits,
                          public ::testing::WithParamInterface<CourseCase> {};

// Sets up the character, runs one duty and then compares every trace it can leave: dice, log,
// skills, assignment count, department in field and store, title, and the two flags.
TEST_P(SpecialDutyCourse, RollsSkillsMovesAndLogs) {
  const CourseCase& c = GetParam();
  Character(c.officer, c.rank, c.department);
  // Must happen before the duty, and these skills come first in the expected list because their
  // rows are the oldest.
  for (const QString& s : c.held) HoldSkill(s, 1);
  seams.dice.assign(c.dice.begin(), c.dice.end());

  Module1::DoSpecialDuty(c.duty);

  EXPECT_TRUE(seams.dice.empty()) << seams.dice.size() << " dice left";
  // The assignment line is expected first in every case, ahead of the skill and transfer lines, so
  // the cases list just what comes after it.
  EXPECT_EQ(LogLines(), QStringList{QString("Assigned to ") + c.duty} + c.log);
  EXPECT_EQ(Skills(), c.skills);
  // The duty is counted once even when no skill is gained and no transfer takes place.
  EXPECT_EQ(SAs(), QStringList{QString(c.duty) + "-1"});
  EXPECT_EQ(Field("DepartmentText"), c.departmentAfter);
  // Wrapping one side in QString makes this a comparison of text. Comparing the two const char*
  // members directly would compare addresses.
  const bool moved = QString(c.departmentAfter) != c.department;
  // A character who stays must still have the marker in the store, which shows that the department
  // was not written at all, not even with its old value.
  EXPECT_EQ(StoredDepartment(), moved ? QString(c.departmentAfter) : "Stored Marker");
  EXPECT_EQ(Field("RankText"), c.rankTextAfter);
  // The flag depends on the duty and not on the transfer: a rank 4 officer in Deck who stays and
  // learns nothing still has it set.
  EXPECT_EQ(Module1::BusinessSchool, QString(c.duty) == "Business School");
  EXPECT_FALSE(Module1::DepartmentTest);
}

// Reading the dice: {5, 4, 6} in Helm Training gives Navigation on the 5, nothing on the 4 and
// Ships Boat on the 6; {1, 5, 1} in the next case shows that the middle die is Pilot's. Security
// Training has a die that depends on an earlier result. {4, 4, 4, 4, 4} stands for Zero-G Combat,
// the weapons, Vacc Suit, Brawling and Computer. In {3, 4, 1, 6} Zero-G fails and no weapons die
// is rolled, so the 4 already belongs to Vacc Suit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialDutyCourse,
    ::testing::Values(
        CourseCase{.name = "HelmTrainingMovesToDeck",
                   .duty = "Helm Training",
                   .officer = false,
                   .rank = 2,
                   .department = "Engineering",
                   .dice = {5, 4, 6},
                   .log = {"Navigation +1", "Ships Boat +1", "Transferred to Deck Department"},
                   .skills = {"Navigation-1", "Ships Boat-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "HelmTrainingOfficerKeepsTheOldTitle",
                   .duty = "Helm Training",
                   .officer = true,
                   .rank = 3,
                   .department = "Purser",
                   .dice = {1, 5, 1},
                   .log = {"Pilot +1", "Transferred to Deck Department"},
                   .skills = {"Pilot-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "HelmTrainingAlreadyInDeckWritesNothing",
                   .duty = "Helm Training",
                   .officer = true,
                   .rank = 2,
                   .department = "Deck",
                   .dice = {4, 4, 4},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{
            .name = "DriveTrainingNeedsFive",
            .duty = "Drive Training",
            .officer = false,
            .rank = 1,
            .department = "Deck",
            .dice = {5, 4, 6, 1},
            .log = {"Electronics +1", "Gravitics +1", "Transferred to Engineering Department"},
            .skills = {"Electronics-1", "Gravitics-1"},
            .departmentAfter = "Engineering",
            .rankTextAfter = "Old Title"},
        CourseCase{.name = "StewardTrainingNeedsFourAndKeepsTheTitle",
                   .duty = "Steward Training",
                   .officer = true,
                   .rank = 2,
                   .department = "Engineering",
                   .dice = {4, 3, 6},
                   .log = {"Administration +1", "Steward +1", "Transferred to Purser Department"},
                   .skills = {"Administration-1", "Steward-1"},
                   .departmentAfter = "Purser",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "CommandSchoolRefreshesTheTitle",
                   .duty = "Command School",
                   .officer = true,
                   .rank = 2,
                   .department = "Engineering",
                   .dice = {5, 6, 4, 5},
                   .log = {"Administration +1", "Leader +1", "Ship Tactics +1",
                           "Transferred to Deck Department", "Rank changed to Deck T2"},
                   .skills = {"Administration-1", "Leader-1", "Ship Tactics-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Deck T2"},
        // The refresh does not ask for the officer flag: the stored rank picks the row.
        CourseCase{.name = "DeckSchoolRefreshesForAnEnlistedCharacterToo",
                   .duty = "Deck School",
                   .officer = false,
                   .rank = 3,
                   .department = "Purser",
                   .dice = {4, 4, 4},
                   .log = {"Transferred to Deck Department", "Rank changed to Deck T3"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Deck T3"},
        CourseCase{.name = "EngineeringSchoolOfficerRank4InDeckStays",
                   .duty = "Engineering School",
                   .officer = true,
                   .rank = 4,
                   .department = "Deck",
                   .dice = {5, 5, 5, 5, 5, 5},
                   .log = {"Administration +1", "Computer +1", "Electronics +1", "Engineering +1",
                           "Mechanical +1", "Gravitics +1"},
                   .skills = {"Administration-1", "Computer-1", "Electronics-1", "Engineering-1",
                              "Mechanical-1", "Gravitics-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "EngineeringSchoolEnlistedTerm4InDeckStays",
                   .duty = "Engineering School",
                   .officer = false,
                   .rank = 4,
                   .department = "Deck",
                   .dice = {1, 1, 1, 1, 1, 6},
                   .log = {"Gravitics +1"},
                   .skills = {"Gravitics-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{
            .name = "EngineeringSchoolRank3InDeckMoves",
            .duty = "Engineering School",
            .officer = true,
            .rank = 3,
            .department = "Deck",
            .dice = {1, 1, 1, 1, 1, 1},
            .log = {"Transferred to Engineering Department", "Rank changed to Engineering T3"},
            .departmentAfter = "Engineering",
            .rankTextAfter = "Engineering T3"},
        CourseCase{
            .name = "EngineeringSchoolRank4OutsideDeckMoves",
            .duty = "Engineering School",
            .officer = true,
            .rank = 4,
            .department = "Sales",
            .dice = {1, 1, 1, 1, 1, 1},
            .log = {"Transferred to Engineering Department", "Rank changed to Engineering T4"},
            .departmentAfter = "Engineering",
            .rankTextAfter = "Engineering T4"},
        CourseCase{.name = "PurserSchoolNeedsFour",
                   .duty = "Purser School",
                   .officer = true,
                   .rank = 1,
                   .department = "Sales",
                   .dice = {4, 3, 4},
                   .log = {"Administration +1", "Liaison +1", "Transferred to Purser Department",
                           "Rank changed to Purser T1"},
                   .skills = {"Administration-1", "Liaison-1"},
                   .departmentAfter = "Purser",
                   .rankTextAfter = "Purser T1"},
        CourseCase{.name = "PurserSchoolEnlistedRank5InDeckStays",
                   .duty = "Purser School",
                   .officer = false,
                   .rank = 5,
                   .department = "Deck",
                   .dice = {3, 3, 3},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "BusinessSchoolMovesToSales",
                   .duty = "Business School",
                   .officer = true,
                   .rank = 2,
                   .department = "Deck",
                   .dice = {5, 1, 6, 2},
                   .log = {"Administration +1", "Legal +1", "Transferred to Sales Department",
                           "Rank changed to Sales T2"},
                   .skills = {"Administration-1", "Legal-1"},
                   .departmentAfter = "Sales",
                   .rankTextAfter = "Sales T2"},
        CourseCase{.name = "BusinessSchoolRank4InDeckStaysButCounts",
                   .duty = "Business School",
                   .officer = true,
                   .rank = 4,
                   .department = "Deck",
                   .dice = {1, 1, 1, 1},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        // Its guard needs the officer flag, so a term-4 deck hand moves, with no title change.
        CourseCase{.name = "TradeStationEnlistedTerm4InDeckMoves",
                   .duty = "Trade Station",
                   .officer = false,
                   .rank = 4,
                   .department = "Deck",
                   .dice = {4, 3},
                   .log = {"Trader +1", "Broker +1", "Transferred to Administration Department"},
                   .skills = {"Trader-1", "Broker-1"},
                   .departmentAfter = "Administration",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "TradeStationOfficerRank4InDeckStays",
                   .duty = "Trade Station",
                   .officer = true,
                   .rank = 4,
                   .department = "Deck",
                   .dice = {1, 6},
                   .log = {"Trader +1", "Liaison +1"},
                   .skills = {"Trader-1", "Liaison-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "TradeStationOfficerMovesAndRefreshes",
                   .duty = "Trade Station",
                   .officer = true,
                   .rank = 2,
                   .department = "Engineering",
                   .dice = {1, 1},
                   .log = {"Trader +1", "Transferred to Administration Department",
                           "Rank changed to Administration T2"},
                   .skills = {"Trader-1"},
                   .departmentAfter = "Administration",
                   .rankTextAfter = "Administration T2"},
        CourseCase{.name = "TradeStationAlreadyInAdministration",
                   .duty = "Trade Station",
                   .officer = true,
                   .rank = 2,
                   .department = "Administration",
                   .dice = {1, 1},
                   .log = {"Trader +1"},
                   .skills = {"Trader-1"},
                   .departmentAfter = "Administration",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "SecurityTrainingEverySkill",
                   .duty = "Security Training",
                   .officer = false,
                   .rank = 1,
                   .department = "Deck",
                   .dice = {4, 4, 4, 4, 4},
                   .log = {"Zero-G Combat +1", "Accelerator Rifle +1", "Snub Pistol +1",
                           "Snub Revolver +1", "Vacc Suit +1", "Brawling +1", "Computer +1"},
                   .skills = {"Zero-G Combat-1", "Accelerator Rifle-1", "Snub Pistol-1",
                              "Snub Revolver-1", "Vacc Suit-1", "Brawling-1", "Computer-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "SecurityTrainingWithoutZeroGRollsNoWeaponsDie",
                   .duty = "Security Training",
                   .officer = true,
                   .rank = 2,
                   .department = "Engineering",
                   .dice = {3, 4, 1, 6},
                   .log = {"Vacc Suit +1", "Computer +1"},
                   .skills = {"Vacc Suit-1", "Computer-1"},
                   .departmentAfter = "Engineering",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "SecurityTrainingWeaponsDieOfThreeGivesNone",
                   .duty = "Security Training",
                   .officer = false,
                   .rank = 1,
                   .department = "Deck",
                   .dice = {6, 3, 1, 1, 1},
                   .log = {"Zero-G Combat +1"},
                   .skills = {"Zero-G Combat-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title"},
        CourseCase{.name = "SecurityTrainingHeldZeroGOpensTheWeapons",
                   .duty = "Security Training",
                   .officer = false,
                   .rank = 1,
                   .department = "Deck",
                   .dice = {1, 5, 1, 1, 1},
                   .log = {"Accelerator Rifle +1", "Snub Pistol +1", "Snub Revolver +1"},
                   .skills = {"Zero-G Combat-1", "Accelerator Rifle-1", "Snub Pistol-1",
                              "Snub Revolver-1"},
                   .departmentAfter = "Deck",
                   .rankTextAfter = "Old Title",
                   .held = {"Zero-G Combat"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The weapons are all added before any is logged, so the limit line stands before all three.
TEST_F(DutySkillsBenefits, SecurityTrainingLogsTheLimitBeforeTheWeaponLines) {
  Character(false, 1, "Deck");
  // Both values are lowered from the fixture's 7 and 8 so that the few skill levels in this test
  // are enough to reach the limit.
  Module1::SaveInt("Intelligence", 1);
  Module1::SaveInt("Education", 1);
  // Serves twice: it lets the weapons die be rolled after the failed Zero-G die, and its level
  // takes up part of the small limit.
  HoldSkill("Zero-G Combat", 1);
  // Zero-G fails; the weapons come; Snub Revolver is the one that counts toward the limit.
  seams.Dice({1, 4, 1, 1, 1});
  // The five dice are Zero-G (1, fails), weapons (4, succeeds), then Vacc Suit, Brawling and
  // Computer (1 each, all fail), so the three weapons are the sole gain.
  Module1::DoSpecialDuty("Security Training");
  // The extra parentheses keep the commas inside the braces from being read as separators between
  // macro arguments. The lists in later tests are wrapped for the same reason.
  EXPECT_EQ(LogLines(),
            (QStringList{"Assigned to Security Training", "***Max Skill Level Limit Reached!***",
                         "Accelerator Rifle +1", "Snub Pistol +1", "Snub Revolver +1"}));
}

// ---- Commission, Department Test and texts without a course ----

struct CommissionCase {
  // Describes a commission for a character who starts enlisted at rank 3, which the test body
  // fixes for all cases.
  const char* name;
  const char* line;
  const char* department;
  // Left empty for the Free Trader line, where no department is rolled. On the Sector line one die
  // picks the department.
  std::vector<int> dice = {};
  // The complete log, unlike in CourseCase: a commission opens with "Commissioned" and has no
  // "Assigned to Commission" line.
  QStringList log;
  // The old rank 3 is replaced, not raised: the Free Trader line ends at 1 and the Sector line at
  // 0.
  int rankAfter;
  const char* departmentAfter;
  const char* rankTextAfter;
};
void PrintTo(const CommissionCase& c, std::ostream* os) {
  *os << c.name;
}

class SpecialDutyCommission : public DutySkillsBenefits,
                              public ::testing::WithParamInterface<CommissionCase> {};

// Control goes through the same DoSpecialDuty entry as the courses, but the result is a change of
// status: officer flag, rank, possibly department, and title.
TEST_P(SpecialDutyCommission, MakesAnOfficerWithoutCountingIt) {
  const CommissionCase& c = GetParam();
  // Starting at rank 3 makes the later rank check meaningful, since neither 0 nor 1 can be left
  // over from the set-up.
  Character(false, 3, c.department, c.line);
  seams.dice.assign(c.dice.begin(), c.dice.end());

  Module1::DoSpecialDuty("Commission");

  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(LogLines(), c.log);
  EXPECT_TRUE(Module1::GetBool("Officer"));
  EXPECT_EQ(Module1::GetInt("Rank"), c.rankAfter);
  EXPECT_EQ(Field("DepartmentText"), c.departmentAfter);
  const bool moved = QString(c.departmentAfter) != c.department;
  // With die 5 the draw lands on Engineering, where the character already is, and the marker must
  // survive, just as for a course without a transfer.
  EXPECT_EQ(StoredDepartment(), moved ? QString(c.departmentAfter) : "Stored Marker");
  EXPECT_EQ(Field("RankText"), c.rankTextAfter);
  // A commission leaves no row in SpecialAssignments, in contrast to the courses and even to
  // unknown duty names.
  EXPECT_TRUE(SAs().isEmpty());
}

// The expected titles come from the generated Ranks rows: rank 1 in Free Trader is "Free Trader
// T1", rank 0 in Sales is "Sales T0". The "Assigned to" line appears just when the drawn
// department differs from the current one, as Sales does from Engineering on die 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialDutyCommission,
    ::testing::Values(CommissionCase{.name = "FreeTraderLineEndsAtO1WithoutADepartmentDie",
                                     .line = "Free Trader",
                                     .department = "Free Trader",
                                     .log = {"Commissioned", "Promoted to Free Trader T1"},
                                     .rankAfter = 1,
                                     .departmentAfter = "Free Trader",
                                     .rankTextAfter = "Free Trader T1"},
                      // A die of 4 on the Sector line draws Sales.
                      CommissionCase{.name = "OtherLineDrawsANewDepartmentAndEndsAtO0",
                                     .line = "Sector",
                                     .department = "Engineering",
                                     .dice = {4},
                                     .log = {"Commissioned", "Assigned to Sales Department",
                                             "Promoted to Sales T0"},
                                     .rankAfter = 0,
                                     .departmentAfter = "Sales",
                                     .rankTextAfter = "Sales T0"},
                      CommissionCase{.name = "OtherLineSameDepartmentLogsNoAssignment",
                                     .line = "Sector",
                                     .department = "Engineering",
                                     .dice = {5},
                                     .log = {"Commissioned", "Promoted to Engineering T0"},
                                     .rankAfter = 0,
                                     .departmentAfter = "Engineering",
                                     .rankTextAfter = "Engineering T0"}),
    [](const auto& info) { return std::string(info.param.name); });

// This duty grants a permission and nothing more: the flag is set and one line is logged, with no
// die scripted, no skill and no entry in the assignment count.
TEST_F(DutySkillsBenefits, DepartmentTestGrantsTheExamWithoutCountingIt) {
  Character(false, 2, "Deck");
  Module1::DoSpecialDuty("Department Test");
  EXPECT_EQ(LogLines(), QStringList{"Allowed to take Department Test"});
  EXPECT_TRUE(Module1::DepartmentTest);
  EXPECT_TRUE(SAs().isEmpty());
  EXPECT_TRUE(Skills().isEmpty());
}

// The empty string is what a draw returns when no row matches the roll, so DoSpecialDuty has to
// accept it.
TEST_F(DutySkillsBenefits, AnEmptyDutyIsCountedAndLogsNothing) {
  Character(true, 2, "Deck");
  Module1::DoSpecialDuty("");
  // An empty name with a count of 1. The duty is counted although there is nothing to log.
  EXPECT_EQ(SAs(), QStringList{"-1"});
  EXPECT_TRUE(LogLines().isEmpty());
  EXPECT_EQ(Field("DepartmentText"), "Deck");
}

// A duty text without a course of its own still goes into the count, but it must not touch log,
// skills or flags.
TEST_F(DutySkillsBenefits, AnUnknownDutyIsCountedEachTimeAndDoesNothingElse) {
  Character(true, 2, "Deck");
  Module1::DoSpecialDuty("Shore Leave");
  Module1::DoSpecialDuty("Shore Leave");
  // The second call raises the number in the existing row; two separate rows would read as two
  // entries of "Shore Leave-1".
  EXPECT_EQ(SAs(), QStringList{"Shore Leave-2"});
  EXPECT_TRUE(LogLines().isEmpty());
  EXPECT_TRUE(Skills().isEmpty());
  EXPECT_FALSE(Module1::BusinessSchool);
  EXPECT_FALSE(Module1::DepartmentTest);
}

// ---- Skill tables ----

struct DrawSkillCase {
  // One struct serves both skill tables, because both are read the same way: a key, one die and
  // the first matching row.
  const char* name;
  bool department;  // DepartmentSkills, else ServiceSkills
  // A department name or a service skill category, depending on the flag above. "Bridge" and
  // "Planet Bound Life" have no rows and expect an empty result.
  const char* key;
  int die;
  // The cell text as it stands. It may be a skill, a raise such as "+1 Edu" or the name of a group
  // such as "Blade Combat"; the draw hands back any of these unresolved.
  const char* skill;
};
void PrintTo(const DrawSkillCase& c, std::ostream* os) {
  *os << c.name;
}

class SkillTableDraw : public DutySkillsBenefits,
                       public ::testing::WithParamInterface<DrawSkillCase> {};

// Unlike the special duty roll, the die is used without a modifier: 4 on Deck looks for roll 4,
// has no row and gives an empty string, although rolls 3 and 5 exist.
TEST_P(SkillTableDraw, OneDieGivesTheFirstMatchingRow) {
  const DrawSkillCase& c = GetParam();
  seams.Dice({c.die});
  const QString got =
      c.department ? Module1::GetDepartmentSkill(c.key) : Module1::GetSkillTableSkill(c.key);
  EXPECT_EQ(got, c.skill);
  EXPECT_TRUE(seams.dice.empty());
  // Drawing a skill is silent, even when the result is a raise or a missing row.
  EXPECT_TRUE(LogLines().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillTableDraw,
    ::testing::Values(
        //            name                         department key                  die skill
        DrawSkillCase{"DeckOne",                   true,      "Deck",              1,  "Zero-G Combat"},
        DrawSkillCase{"DeckTwoTakesTheFirstOfTwo", true,      "Deck",              2,  "Vacc Suit"},
        DrawSkillCase{"DeckThree",                 true,      "Deck",              3,  "Gunnery"},
        DrawSkillCase{"DeckFourHasNoRow",          true,      "Deck",              4,  ""},
        DrawSkillCase{"DeckSixIsARaise",           true,      "Deck",              6,  "+1 Edu"},
        DrawSkillCase{"EngineeringTwo",            true,      "Engineering",       2,  "Electronics"},
        DrawSkillCase{"UnknownDepartment",         true,      "Bridge",            1,  ""},
        DrawSkillCase{"MerchantLifeRaise",         false,     "Merchant Life",     1,  "+1 Str"},
        DrawSkillCase{"MerchantLifeGroup",         false,     "Merchant Life",     4,  "Blade Combat"},
        DrawSkillCase{"MerchantLifeFirstOfTwo",    false,     "Merchant Life",     6,  "Streetwise"},
        DrawSkillCase{"ShipboardLifeVehicle",      false,     "Shipboard Life",    1,  "Vehicle"},
        DrawSkillCase{"ShipboardLifeNoRow",        false,     "Shipboard Life",    2,  ""},
        DrawSkillCase{"UnknownCategory",           false,     "Planet Bound Life", 3,  ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DutySkillsBenefits, SkillDrawWithoutRulesDatabaseUsesItsDieAndIsEmpty) {
  BreakRulesDatabase();
  // One die for each of the two calls below.
  seams.Dice({1, 1});
  EXPECT_FALSE(testing_support::Act([] { Module1::GetDepartmentSkill("Deck"); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetSkillTableSkill("Merchant Life"); }));
  EXPECT_EQ(seams.beeps, 2);
  // Guards the access to messages[1], which belongs to the second call, so this test checks the
  // wording for the service skill table.
  ASSERT_EQ(seams.messages.size(), 2u);
  EXPECT_TRUE(seams.messages[1].startsWith("The rules database \""));
}

// The set is the department's whole column without the rolls. Deck's rows are stored with rolls 3,
// 1, 2, 2, 5, 6, which gives Gunnery first and again in fifth place; sorting or removing repeats
// would break the comparison.
TEST_F(DutySkillsBenefits, DepartmentSkillSetKeepsStoredOrderAndRepeats) {
  EXPECT_EQ(
      Module1::GetDepartmentSkillSet("Deck"),
      (QStringList{"Gunnery", "Zero-G Combat", "Vacc Suit", "Ships Boat", "Gunnery", "+1 Edu"}));
  EXPECT_EQ(Module1::GetDepartmentSkillSet("Engineering"),
            (QStringList{"Mechanical", "Electronics"}));
  EXPECT_TRUE(Module1::GetDepartmentSkillSet("Bridge").isEmpty());
}

// The group name is matched against the Special column of Skills, not against Name.
TEST_F(DutySkillsBenefits, SkillSetListsTheGroupInStoredOrder) {
  EXPECT_EQ(Module1::GetSkillSet("Vehicle"), (QStringList{"Wheeled Crawler", "Grav Sled"}));
  EXPECT_EQ(Module1::GetSkillSet("Blade Combat"), (QStringList{"Zweihander", "Cutlass", "Dagger"}));
  // A group without members is a normal result: an empty list and, as the next check shows, no
  // message. A missing database, by contrast, is reported.
  EXPECT_TRUE(Module1::GetSkillSet("Melee").isEmpty());
  EXPECT_TRUE(seams.messages.empty());
}

// Both list readers report on their own, so two calls make two beeps and two messages; the first
// failure does not silence the second.
TEST_F(DutySkillsBenefits, SkillSetWithoutRulesDatabaseIsEmptyAfterTheReport) {
  BreakRulesDatabase();
  EXPECT_FALSE(testing_support::Act([] { Module1::GetSkillSet("Vehicle"); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetDepartmentSkillSet("Deck"); }));
  EXPECT_EQ(seams.beeps, 2);
  EXPECT_EQ(seams.messages.size(), 2u);
}

// ---- The skill picker ----

TEST_F(DutySkillsBenefits, PickerShowsTheSheetWithTheGroupAndReturnsTheChoice) {
  // Collects what the sheet finds in SkillSelection when it opens. The lambda holds it by
  // reference, so the picker has to run while this test body is still active.
  QStringList groupsShown;
  Module1::ui().ShowSkillPicker = [&] {
    // SkillSelection carries data both ways: on entry it names the group to offer, on return the
    // chosen skill. The group must be read before the choice overwrites it.
    groupsShown << Module1::SkillSelection;
    Module1::SkillSelection = "Grav Sled";
  };
  Module1::SkillSelection = "Vehicle";
  Module1::DoSkillPicker();
  // A list with exactly one entry also proves that the sheet was shown once.
  EXPECT_EQ(groupsShown, QStringList{"Vehicle"});
  EXPECT_EQ(Module1::SkillSelection, "Grav Sled");
  EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(DutySkillsBenefits, PickerThroughTheFixtureSheetTakesEachScriptedChoice) {
  // Used from front to back, one per showing. This test leaves the fixture's own ShowSkillPicker
  // hook in place and feeds it through this list.
  pickerChoices = {"Dagger", "Wheeled Crawler"};
  Module1::SkillSelection = "Blade Combat";
  Module1::DoSkillPicker();
  EXPECT_EQ(Module1::SkillSelection, "Dagger");
  // The group has to be set again before the second showing, because the variable still holds
  // "Dagger" from the first.
  Module1::SkillSelection = "Vehicle";
  Module1::DoSkillPicker();
  EXPECT_EQ(Module1::SkillSelection, "Wheeled Crawler");
  EXPECT_EQ(pickerShown, 2);
}

// Covers a program with no sheet attached. If the group name stayed in SkillSelection, a caller
// could not tell it from a chosen skill and might record "Gun Combat" as one.
TEST_F(DutySkillsBenefits, PickerWithoutASheetGivesNoChoiceRatherThanTheGroup) {
  Module1::ui().ShowSkillPicker = nullptr;
  Module1::SkillSelection = "Gun Combat";
  Module1::DoSkillPicker();
  EXPECT_EQ(Module1::SkillSelection, "");
}

// ---- Mustering-out rolls ----

struct CashCase {
  // Gambling is the single skill that changes the roll, and its level does not matter: levels 1
  // and 3 both turn a 6 into 7.
  const char* name;
  int gambling;  // level held, 0 for none
  const char* line;
  int die;
  // The amount in the matching row, or 0 when the line is unknown or has no row for the roll, as
  // with Fledgling and 6.
  int cash;
};
void PrintTo(const CashCase& c, std::ostream* os) {
  *os << c.name;
}

class CashRoll : public DutySkillsBenefits, public ::testing::WithParamInterface<CashCase> {};

// Worked example: with Gambling 3 a die of 1 becomes 2 and pays 2000. Adding the level instead of
// a flat 1 would give 4 and pay 4000, so this case tells the two rules apart.
TEST_P(CashRoll, OneDiePlusTheGamblingDM) {
  const CashCase& c = GetParam();
  // Held in every case, including those without Gambling, so that a modifier granted for just any
  // skill would make the first two cases fail.
  HoldSkill("Pilot", 2);
  // At 0 no row is written at all; the absence of the skill is tested, not a stored level of 0.
  if (c.gambling > 0) HoldSkill("Gambling", c.gambling);
  seams.Dice({c.die});
  EXPECT_EQ(Module1::GetCashBenefit(c.line), c.cash);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_TRUE(LogLines().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CashRoll,
    ::testing::Values(
        //       name                            gambling line         die cash
        CashCase{"NoGamblingOne",                0,       "Sector",    1,  1000},
        CashCase{"NoGamblingSix",                0,       "Sector",    6,  6000},
        CashCase{"GamblingOneSixReachesSeven",   1,       "Sector",    6,  70000},
        CashCase{"GamblingThreeSixReachesSeven", 3,       "Sector",    6,  70000},
        CashCase{"GamblingDieOneGivesTwo",       3,       "Sector",    1,  2000},
        CashCase{"OtherLine",                    0,       "Fledgling", 1,  500},
        CashCase{"NoRowForTheRoll",              0,       "Fledgling", 6,  0},
        CashCase{"UnknownLine",                  1,       "Megacorp",  1,  0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct MaterialCase {
  // The modifier needs both the officer flag and rank 5 or higher: enlisted rank 6 and officer
  // rank 4 both stay at the plain die.
  const char* name;
  bool officer;
  int rank;
  const char* line;
  int die;
  // Text from the Material table, or an empty string when no row matches. The benefit is returned
  // and not applied, so "+2 Soc" is plain text here.
  const char* benefit;
};
void PrintTo(const MaterialCase& c, std::ostream* os) {
  *os << c.name;
}

class MaterialRoll : public DutySkillsBenefits,
                     public ::testing::WithParamInterface<MaterialCase> {};

// Worked example: an officer of rank 5 with die 6 reaches 7 and gets "Free Trader", while rank 4
// stays at 6 and gets "+2 Soc". Rank 7 with die 1 gives 2, "Low Passage", so the modifier does not
// grow with rank.
TEST_P(MaterialRoll, OneDiePlusTheSeniorOfficerDM) {
  const MaterialCase& c = GetParam();
  // Flag and rank are saved directly instead of through Character, since the line is passed as an
  // argument and no department or title is involved.
  Module1::SaveBool("Officer", c.officer);
  Module1::SaveInt("Rank", c.rank);
  seams.Dice({c.die});
  EXPECT_EQ(Module1::GetMaterialBenefit(c.line), c.benefit);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_TRUE(LogLines().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialRoll,
    ::testing::Values(
        //           name                           officer rank line         die benefit
        MaterialCase{"EnlistedOne",                 false,  2,   "Sector",    1,  "Zembrins' Aid"},
        MaterialCase{"EnlistedHighRankGetsNoDM",    false,  6,   "Sector",    6,  "+2 Soc"},
        MaterialCase{"OfficerRank4GetsNoDM",        true,   4,   "Sector",    6,  "+2 Soc"},
        MaterialCase{"OfficerRank5SixReachesSeven", true,   5,   "Sector",    6,  "Free Trader"},
        MaterialCase{"OfficerRank7OneGivesTwo",     true,   7,   "Sector",    1,  "Low Passage"},
        MaterialCase{"OtherLine",                   false,  1,   "Fledgling", 1,  "Blade"},
        MaterialCase{"NoRowForTheRoll",             false,  1,   "Fledgling", 2,  ""},
        MaterialCase{"UnknownLine",                 true,   5,   "Megacorp",  3,  ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DutySkillsBenefits, BenefitRollsWithoutRulesDatabaseUseTheirDieAndGiveNothing) {
  BreakRulesDatabase();
  // One die for the cash roll and one for the material roll.
  seams.Dice({3, 3});
  EXPECT_FALSE(testing_support::Act([] { Module1::GetCashBenefit("Sector"); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetMaterialBenefit("Sector"); }));
  EXPECT_EQ(seams.beeps, 2);
  EXPECT_EQ(seams.messages.size(), 2u);
}

// Both sets return the benefit column for one line in table order and include the row for roll 7.
// Sector cash is stored with rolls 3, 1, 7, 2, 4, 5, 6, hence 3000, 1000, 70000 and so on.
TEST_F(DutySkillsBenefits, CashAndMaterialSetsKeepStoredOrder) {
  EXPECT_EQ(Module1::GetCashSet("Sector"), (QList<int>{3000, 1000, 70000, 2000, 4000, 5000, 6000}));
  EXPECT_EQ(Module1::GetCashSet("Fledgling"), QList<int>{500});
  // An unknown line gives an empty list without a message, as the last check of this test
  // confirms.
  EXPECT_TRUE(Module1::GetCashSet("Megacorp").isEmpty());
  EXPECT_EQ(Module1::GetMaterialSet("Sector"),
            (QStringList{"Low Passage", "Zembrins' Aid", "Free Trader", "+1 Edu", "Blade", "Gun",
                         "+2 Soc"}));
  EXPECT_TRUE(Module1::GetMaterialSet("Megacorp").isEmpty());
  EXPECT_TRUE(seams.messages.empty());
}

// ---- Weapons ----

TEST_F(DutySkillsBenefits, BladeSetIsTheBladeSkillsInStoredOrder) {
  // The list comes from the Skills table and not from Blades: Dagger appears although Blades has
  // no row for it, and Cutlass appears once although Blades lists it twice.
  EXPECT_EQ(Module1::GetBladeSet(), (QStringList{"Zweihander", "Cutlass", "Dagger"}));
}

TEST_F(DutySkillsBenefits, GunSetIsEveryGunRowInStoredOrder) {
  // Guns work the other way round and are read from their own table. Body Pistol is listed without
  // being in Skills, and Shotgun comes twice because its two rows are not merged.
  EXPECT_EQ(Module1::GetGunSet(), (QStringList{"Shotgun", "Autorifle", "Body Pistol", "Shotgun"}));
}

TEST_F(DutySkillsBenefits, WeaponDescriptionsComeFromTheFirstRowOfTheName) {
  // Blades holds two Cutlass rows; the second, "Never shown", must not win.
  EXPECT_EQ(Module1::GetBladeDescription("Cutlass"), "Curved and short");
  EXPECT_EQ(Module1::GetBladeDescription("Zweihander"), "Heavy and slow");
  EXPECT_EQ(Module1::GetBladeDescription("Dagger"), "");  // a blade skill without its row
  // The trailing space makes it a different name: the lookup compares the text exactly and does
  // not trim it.
  EXPECT_EQ(Module1::GetBladeDescription("Cutlass "), "");
  EXPECT_EQ(Module1::GetGunDescription("Shotgun"), "Scatters shot");
  EXPECT_EQ(Module1::GetGunDescription("Body Pistol"), "Hides well");
  // Cutlass has a description in Blades, but the gun lookup does not fall back to that table.
  EXPECT_EQ(Module1::GetGunDescription("Cutlass"), "");
  // A name without a row is answered with an empty string and is not treated as an error, so a
  // caller sees no difference between an unknown weapon and one without a description.
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(DutySkillsBenefits, WeaponListsWithoutRulesDatabaseAreEmptyAfterTheReport) {
  // From here on the three calls each meet the missing file on their own, which the counts of
  // three at the end confirm.
  BreakRulesDatabase();
  EXPECT_FALSE(testing_support::Act([] { Module1::GetBladeSet(); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetGunSet(); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetGunDescription("Shotgun"); }));
  EXPECT_EQ(seams.beeps, 3);
  EXPECT_EQ(seams.messages.size(), 3u);
}

}  // namespace
