// The rules of an ordinary assignment-year: departments, assignments and line transfers, the
// positions open to officers, survival, skill and bonus rolls, the promotion exam, and the
// characteristics with aging. Every die is scripted in the order the rules draw them; the rules
// database is a small fixture with distinctive values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rules/module1.h"
#include "tests/support/fixture.h"

namespace {

using testing_support::D2;
using testing_support::ExecSql;
using testing_support::Query;

// The message of a rules database that is missing.
QString MissingRules() {
  // The path is read when the function is called, so a test must point staticdbFile at the missing
  // file before it asks for the message. Asked earlier, the text would name the fixture's own
  // database.
  return testing_support::RulesRefusal(Module1::staticdbFile, "is missing");
}

// The departments that get rows in Ranks, and the ones the exam tests walk through. "Starliner" is
// not among them: it appears in the yearly tables only, as a department with a target but no skill
// that helps.
const char* const kDepartments[] = {"Sales",       "Deck",           "Purser",
                                    "Free Trader", "Administration", "Engineering"};

// The highest rank RanksSql writes for a department. The exam tests use it both as the last rank
// one can rise to and as the rank at which the exam is refused, so a change here moves the fixture
// and the expectations together.
int TopRank(const QString& department) {
  if (department == "Deck") return 7;
  if (department == "Free Trader") return 6;
  return 4;
}

// Exam targets: distinct per department and rising with the rank.
int ExamBase(const QString& department) {
  // The stored target is this base plus the rank. The sums run from 3 ("Deck" rank 0) to 11
  // ("Sales" rank 4, "Free Trader" rank 6), so both the target and the throw one below it can be
  // made with two dice, which the exam tests depend on.
  if (department == "Deck") return 3;
  if (department == "Engineering") return 4;
  if (department == "Purser") return 5;
  if (department == "Administration") return 6;
  if (department == "Sales") return 7;
  return 5;  // Free Trader
}

// Titles "<department> O<rank>"; the Purser's second rows of ranks 2 and 3 end in "b" and carry
// another exam target, which the exam must never take.
QString RanksSql() {
  // Prerequisites is left empty in each row, while OfficerPrerequisites still expects skills to be
  // demanded. The demands must therefore come from the rules code and not from this column.
  QString sql =
      "CREATE TABLE Ranks (Department TEXT, Rank INTEGER, Title TEXT, Prerequisites TEXT, "
      "ExamRoll INTEGER);";
  for (const char* d : kDepartments) {
    const QString dep = d;
    for (int r = 0; r <= TopRank(dep); ++r) {
      // QString::arg replaces each occurrence of the lowest numbered marker, so the department and
      // the rank each fill two places from one call. "Deck" at rank 2 becomes ('Deck', 2, 'Deck
      // O2', '', 5), with 5 from the base 3 plus 2.
      sql += QString("INSERT INTO Ranks VALUES ('%1', %2, '%1 O%2', '', %3);")
                 .arg(dep)
                 .arg(r)
                 .arg(ExamBase(dep) + r);
      // The second row goes in right after the real one, so a lookup that takes the first match
      // finds the real target. Its own target of 2 is met by any throw: a Purser rising to rank 2
      // needs 7, and a 6 would pass if this row were read instead.
      if (dep == "Purser" && (r == 2 || r == 3))
        sql += QString("INSERT INTO Ranks VALUES ('Purser', %1, 'Purser O%1b', '', 2);").arg(r);
    }
  }
  return sql;
}

// Yearly targets: every department's "Route" row holds route; decoys stand before the real rows
// (another assignment, and the columns swapped); "Sales"/"Charter" has two rows; "Deck"/
// "Smuggling" a stored 0; "Deck"/"Piracy" no row at all.
QString YearlySql(const char* table, int route) {
  // Both decoys hold 2, the lowest sum of two dice. A lookup that ignored the assignment, or mixed
  // up the two columns, would find a target that no throw can miss, and the cases that expect a
  // failed roll would show it.
  QString sql = QString(
                    "CREATE TABLE %1 (Department TEXT, Assignment TEXT, Roll INTEGER);"
                    "INSERT INTO %1 VALUES ('Purser', 'Charter', 2), ('Route', 'Purser', 2);")
                    .arg(table);
  // "Starliner" needs a row of its own here. Without one its target would be 0 and its survival
  // roll could not land exactly on the target, which is how SurvivalDms shows that the department
  // gets no DM.
  for (const char* d :
       {"Purser", "Deck", "Engineering", "Administration", "Sales", "Free Trader", "Starliner"})
    sql += QString("INSERT INTO %1 VALUES ('%2', 'Route', %3);").arg(table).arg(d).arg(route);
  // The order of the two "Sales"/"Charter" rows matters: 9 must be inserted before 3, because
  // YearlyRollsWithoutATarget expects the first one to count.
  sql += QString(
             "INSERT INTO %1 VALUES ('Sales', 'Charter', 9), ('Sales', 'Charter', 3),"
             "  ('Deck', 'Smuggling', 0);")
             .arg(table);
  return sql;
}

// The three yearly tables get different targets, so a roll that read the wrong table would miss
// its expected result. They are also high enough for the largest DM used: survival 8 - 3 = 5,
// skill 9 - 2 - 1 = 6 and bonus 11 - 3 - 1 = 7 are all sums that two dice can show.
const int kSurvivalRoute = 8;
const int kSkillRoute = 9;
const int kBonusRoute = 11;

// The script for the whole rules database, run once per test by SetUp. The Nobility rows start
// with 12 before 11, so a title picked by row position instead of by the Social value would come
// out wrong.
QString RulesSql() {
  return RanksSql() +
         "CREATE TABLE Nobility (Social INTEGER, Male TEXT, Female TEXT);"
         "INSERT INTO Nobility VALUES (12, 'Baronet', 'Baronetess'), (11, 'Knight', 'Dame'),"
         "  (13, 'Baron', 'Baroness'), (14, 'Marquis', 'Marchioness'), (15, 'Count', 'Countess');" +
         YearlySql("SurvivalRoll", kSurvivalRoute) + YearlySql("SkillsRoll", kSkillRoute) +
         YearlySql("BonusRoll", kBonusRoute);
}

// Shared ground for the career tests. A case writes the character store through the set helpers,
// fills fields with what the window would show, queues its dice in seams, calls one Module1
// function and then compares the return value, log, fields and store. Module1 keeps some state of
// its own between calls, such as AssignmentDM, so a case that depends on it has to set it.
class Career : public testing_support::RulesTest {
 protected:
  // The base fixture is set up first because the helpers used below change rows with UPDATE and
  // add none: the character store has to be there with its characteristics.
  void SetUp() override {
    RulesTest::SetUp();
    UseStaticSql(RulesSql());
    // A plain recruit: no DM of any kind.
    setInt("Education", 7);
    // 7 lies clear of the limits that the cases probe. Education 6 takes a point off an assignment
    // roll, Social 10 adds one, and Social 5 counts on the Free Trader line.
    setInt("Social", 7);
    setInt("Intelligence", 7);
  }
  // An UPDATE that matches no row changes nothing and is no error in SQL. A misspelt key, or a
  // characteristic whose row a test has deleted, therefore leaves the store as it was without a
  // sign.
  void setInt(const QString& key, int value) {
    ExecSql(
        charDb(),
        QString("UPDATE Characteristics SET Value=%1 WHERE Attribute='%2'").arg(value).arg(key));
  }
  // Flags are stored as 1 and 0 in a table of their own, apart from the numbers that setInt
  // writes. As there, a flag without a row stays absent.
  void setBool(const QString& key, bool value) {
    ExecSql(
        charDb(),
        QString("UPDATE Booleans SET Value=%1 WHERE Attribute='%2'").arg(value ? 1 : 0).arg(key));
  }
  // Replaces the whole skill list, so a case holds just the skills it names and nothing from the
  // case before. Skills left out have no row at all, which differs from a row with level 0.
  void setSkills(const std::map<QString, int>& skills) {
    QString sql = "DELETE FROM Skills;";
    for (const auto& [name, level] : skills)
      sql += QString("INSERT INTO Skills VALUES ('%1', %2);").arg(name).arg(level);
    ExecSql(charDb(), sql);
  }
  // A missing row and a stored empty text both come back as an empty string, because value(0) on
  // an empty list gives a default QString. Expecting "" thus means that nothing was stored,
  // whichever of the two it is.
  QString stored(const QString& key) {
    QStringList v = Query(charDb(), "SELECT Value FROM Strings WHERE Attribute='" + key + "'");
    return v.value(0);
  }
  // Checks that every scripted die was rolled, and starts the next case with none.
  void allDiceRolled() {
    // EXPECT and not ASSERT, as the clear below has to run even after a failure. Otherwise the
    // leftover dice would be drawn by the next case and make it fail for a reason that is not its
    // own.
    EXPECT_TRUE(seams.dice.empty()) << seams.dice.size() << " dice left";
    seams.dice.clear();
  }
  // Forgets what the setup or the previous case logged, reported and rolled. It is called after
  // the setup and before the action under test. Fields, queued dice, the beep count and the store
  // are left alone, so a case has to reset those itself if it looks at them.
  void fresh() {
    log.clear();
    seams.messages.clear();
    seams.diceRolled = 0;
  }
};

// ---- Department draw ----

TEST_F(Career, DepartmentDrawFollowsTheLinesColumnWithTheGraduatesDm) {
  // By roll 1 to 7: the column of "Megacorp" and "Sector", and that of every other line.
  const char* const large[] = {"Purser",      "Purser",      "Purser",     "Sales",
                               "Engineering", "Engineering", "Engineering"};
  // Both arrays are indexed by the roll minus one. The seventh entry is reached only by a 6 with
  // the graduate's DM, and it is the one place where the other lines can draw "Deck".
  const char* const other[] = {"Purser",      "Purser",      "Purser", "Engineering",
                               "Engineering", "Engineering", "Deck"};
  // College and academy are tried separately and together, as holding both must count once. A DM
  // per degree would turn a 6 into an 8, which neither column has.
  struct Degree {
    bool college, academy;
  };
  // "Free Trader" and the unknown line "Starliner" are included because they too use the second
  // column: whatever is neither "Megacorp" nor "Sector" falls there.
  for (const char* line :
       {"Megacorp", "Sector", "Subsector", "Interface", "Fledgling", "Free Trader", "Starliner"}) {
    const bool isLarge = QString(line) == "Megacorp" || QString(line) == "Sector";
    for (Degree g :
         {Degree{false, false}, Degree{true, false}, Degree{false, true}, Degree{true, true}}) {
      setBool("College", g.college);
      setBool("Academy", g.academy);
      for (int die = 1; die <= 6; ++die) {
        SCOPED_TRACE(std::string(line) + " college " + std::to_string(g.college) + " academy " +
                     std::to_string(g.academy) + " die " + std::to_string(die));
        fields["LineText"] = line;
        // A marker that no draw can produce. If the function wrote the field itself, even with the
        // right department, the comparison after the call would fail.
        fields["DepartmentText"] = "unchanged";
        fresh();
        seams.Dice({die});
        // The same DM for one degree or two. A 4 gives roll 4, "Sales" on a large line and
        // "Engineering" elsewhere; with any degree it is roll 5, "Engineering" on both.
        const int r = die + (g.college || g.academy ? 1 : 0);
        EXPECT_EQ(Module1::GetDepartment(), isLarge ? large[r - 1] : other[r - 1]);
        allDiceRolled();
        // The callers show, store and log the department.
        EXPECT_TRUE(log.isEmpty());
        EXPECT_EQ(Field("DepartmentText"), "unchanged");
        EXPECT_EQ(stored("Department"), "");
      }
    }
  }
}

// ---- Assignment draw ----

// The three tables at every roll that no DM or transfer is needed for, on every line.
TEST_F(Career, AssignmentTablesByLine) {
  // Rolls 3 to 12 can be thrown directly. A 2 is left out because it is a transfer entry and 13
  // because it needs a DM; both are followed in the tests after this one.
  struct Row {
    int roll;
    const char* large;  // "Megacorp" and "Sector"
    const char* freeTrader;
    const char* small;  // every other line
  };
  // clang-format off
  const Row rows[] = {
      // roll large                freeTrader           small
      {3,     "Route",             "Route",             "Route"},
      {4,     "Route",             "Exploratory Trade", "Route"},
      {5,     "Route",             "Route",             "Route"},
      {6,     "Route",             "No Business",       "Route"},
      {7,     "Route",             "Route",             "Charter"},
      {8,     "Route",             "No Business",       "Speculative Trade"},
      {9,     "Charter",           "Charter",           "Speculative Trade"},
      {10,    "Speculative Trade", "Speculative Trade", "Exploratory Trade"},
      {11,    "Exploratory Trade", "Exploratory Trade", "Exploratory Trade"},
      {12,    "Special Duty",      "Smuggling",         "Special Duty"},
  };
  // clang-format on
  for (const char* line :
       {"Megacorp", "Sector", "Subsector", "Interface", "Fledgling", "Starliner", "Free Trader"}) {
    // Held as a QString so that the comparisons below compare text. Between two const char* the ==
    // would compare addresses.
    const QString l = line;
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(line) + " roll " + std::to_string(r.roll));
      const char* expected = l == "Megacorp" || l == "Sector" ? r.large
                             : l == "Free Trader"             ? r.freeTrader
                                                              : r.small;
      fields["LineText"] = line;
      fresh();
      // Rolls queues a two-dice throw by its sum, where Dice queues single dice. The recruit from
      // SetUp has no DM, so the sum is also the table entry that is read.
      seams.Rolls({D2(r.roll)});
      EXPECT_EQ(Module1::GetAssignment(), expected);
      allDiceRolled();
      EXPECT_TRUE(log.isEmpty());
      // None of these entries is a transfer, so the line must be the same after the draw as before
      // it.
      EXPECT_EQ(Field("LineText"), line);
    }
  }
}

// Each case names the sum thrown, and the expected entry shows what was added. "+1 -1 +1" throws 8
// and reads 9, "Charter"; "Free Trader Social 4, 12" throws 12 and reads 13, "Piracy". In "clamped
// to 13" the sum is 12 + 1 + 1 + 1 = 15, from the degree, Social 12 and the option, and the table
// has to be read at its end.
TEST_F(Career, AssignmentDmsAndClamps) {
  struct Case {
    const char* what;
    const char* line;
    bool college, officer;
    int education, social;
    // Whether AssignmentDM is set before the roll. It adds one point on the lines that use it, as
    // 11 becoming 12, "Special Duty", shows.
    bool option;
    int dice;
    const char* result;
  };
  // clang-format off
  const Case cases[] = {
      // what                          line           college officer education social option dice result
      // Large lines: 8 "Route", 9 "Charter", 10 "Speculative Trade", 12 "Special Duty".
      {"enlisted graduate +1",         "Megacorp",    true,   false,  7,        7,     false, 8,   "Charter"},
      {"graduate officer 0",           "Megacorp",    true,   true,   7,        7,     false, 8,   "Route"},
      {"Education 6 -1",               "Megacorp",    false,  false,  6,        7,     false, 10,  "Charter"},
      {"Education 7 none",             "Megacorp",    false,  false,  7,        7,     false, 9,   "Charter"},
      {"Social 10 +1",                 "Sector",      false,  false,  7,        10,    false, 9,   "Speculative Trade"},
      {"Social 9 none",                "Sector",      false,  false,  7,        9,     false, 9,   "Charter"},
      {"+1 -1 +1",                     "Megacorp",    true,   false,  6,        10,    false, 8,   "Charter"},
      {"senior officer option +1",     "Megacorp",    false,  true,   7,        7,     true,  11,  "Special Duty"},
      {"clamped to 13",                "Megacorp",    true,   false,  9,        12,    true,  12,  "Special Duty"},
      // Small lines: 7 "Charter", 8 "Speculative Trade".
      {"small line graduate",          "Interface",   true,   false,  7,        7,     false, 6,   "Charter"},
      {"small line Education 6",       "Fledgling",   false,  false,  6,        7,     false, 8,   "Charter"},
      // Free Trader: only Social 5 or less counts; 4 "Exploratory Trade", 8 "No Business".
      {"Free Trader Social 5",         "Free Trader", false,  false,  7,        5,     false, 8,   "Charter"},
      {"Free Trader Social 6",         "Free Trader", false,  false,  7,        6,     false, 8,   "No Business"},
      {"Free Trader Social 4, 12",     "Free Trader", false,  false,  7,        4,     false, 12,  "Piracy"},
      {"Free Trader Social 6, 12",     "Free Trader", false,  false,  7,        6,     false, 12,  "Smuggling"},
      {"Free Trader ignores the rest", "Free Trader", true,   false,  3,        12,    false, 4,   "Exploratory Trade"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setBool("College", c.college);
    setBool("Officer", c.officer);
    setInt("Education", c.education);
    setInt("Social", c.social);
    // The option outlives a call, so it is written for each case, also when it is false. Otherwise
    // a case could start with what an earlier one left.
    Module1::AssignmentDM = c.option;
    fields["LineText"] = c.line;
    fresh();
    seams.Rolls({D2(c.dice)});
    EXPECT_EQ(Module1::GetAssignment(), c.result);
    allDiceRolled();
    EXPECT_TRUE(log.isEmpty());
    // The option is spent on a pass off the Free Trader line, kept on it.
    EXPECT_EQ(Module1::AssignmentDM, c.option && QString(c.line) == "Free Trader");
  }
}

// A transfer entry moves the character and rolls again on the new line's table with the new
// line's DMs, as often as the tables say.
TEST_F(Career, TransfersRollAgainOnTheNewLine) {
  struct Case {
    const char* what;
    const char* line;
    int education, social;
    bool option = false;
    // Single dice in the order they are drawn: two for each pass over an assignment table, and one
    // between passes when leaving the Free Trader line draws a department.
    std::vector<int> dice;
    const char* result;
    // The complete log of the call in order. Left empty, it demands that nothing was logged, as
    // for the unknown line that moves nowhere.
    QStringList lines = {};
    const char* lineAfter;
    const char* departmentAfter;
  };
  // In the first case 1 + 1 - 1 for Education 5 gives 1, read as 2: the character moves to
  // "Sector" and 3 + 3 - 1 = 5 is "Route". In "down and up again" two throws of 2 lead to the Free
  // Trader line and back, the single 3 draws "Purser", and 6 + 6 gives "Special Duty". A fixed
  // limit of one transfer per call would break that case.
  const Case cases[] = {
      {.what = "Megacorp, roll 1 clamped to 2",
       .line = "Megacorp",
       .education = 5,
       .social = 7,
       .dice = {1, 1, 3, 3},
       .result = "Route",
       .lines = {"Transferred to a Sector line"},
       .lineAfter = "Sector",
       .departmentAfter = "Engineering"},
      {.what = "Sector down, then the small table",
       .line = "Sector",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 4, 4},
       .result = "Speculative Trade",
       .lines = {"Transferred to a Subsector line"},
       .lineAfter = "Subsector",
       .departmentAfter = "Engineering"},
      {.what = "Subsector down",
       .line = "Subsector",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 3, 4},
       .result = "Charter",
       .lines = {"Transferred to an Interface line"},
       .lineAfter = "Interface",
       .departmentAfter = "Engineering"},
      {.what = "Interface down",
       .line = "Interface",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 5, 5},
       .result = "Exploratory Trade",
       .lines = {"Transferred to a Fledgling line"},
       .lineAfter = "Fledgling",
       .departmentAfter = "Engineering"},
      {.what = "Fledgling down, then the Free Trader table",
       .line = "Fledgling",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 2, 2},
       .result = "Exploratory Trade",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department"},
       .lineAfter = "Free Trader",
       .departmentAfter = "Free Trader"},
      {.what = "Free Trader up draws a department",
       .line = "Free Trader",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 2, 4, 4},
       .result = "Speculative Trade",
       .lines = {"Transferred to a Fledgling line", "Assigned to Purser Department"},
       .lineAfter = "Fledgling",
       .departmentAfter = "Purser"},
      {.what = "an unknown line moves nothing and rolls again",
       .line = "Starliner",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 2, 3},
       .result = "Route",
       .lineAfter = "Starliner",
       .departmentAfter = "Engineering"},
      {.what = "down and up again",
       .line = "Fledgling",
       .education = 7,
       .social = 7,
       .dice = {1, 1, 1, 1, 3, 6, 6},
       .result = "Special Duty",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department",
                 "Transferred to a Fledgling line", "Assigned to Purser Department"},
       .lineAfter = "Fledgling",
       .departmentAfter = "Purser"},
      {.what = "small line 13 moves up",
       .line = "Subsector",
       .education = 7,
       .social = 10,
       .dice = {6, 6, 4, 4},
       .result = "Charter",
       .lines = {"Transferred to a Sector line"},
       .lineAfter = "Sector",
       .departmentAfter = "Engineering"},
      {.what = "unknown line 13 moves nothing",
       .line = "Starliner",
       .education = 7,
       .social = 10,
       .dice = {6, 6, 2, 2},
       .result = "Route",
       .lineAfter = "Starliner",
       .departmentAfter = "Engineering"},
      // The option counts in the first pass only: 2 + 1 - 1, then 7 - 1.
      {.what = "option spent before the move",
       .line = "Subsector",
       .education = 5,
       .social = 7,
       .option = true,
       .dice = {1, 1, 3, 4},
       .result = "Route",
       .lines = {"Transferred to an Interface line"},
       .lineAfter = "Interface",
       .departmentAfter = "Engineering"},
      // Kept through the Free Trader pass, spent on the first pass after: 7 + 1.
      {.what = "option kept on the Free Trader line",
       .line = "Free Trader",
       .education = 7,
       .social = 7,
       .option = true,
       .dice = {1, 1, 2, 3, 4},
       .result = "Speculative Trade",
       .lines = {"Transferred to a Fledgling line", "Assigned to Purser Department"},
       .lineAfter = "Fledgling",
       .departmentAfter = "Purser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setInt("Education", c.education);
    setInt("Social", c.social);
    // Rank 1 keeps the department rule for rank 4 and above out of the way. With a higher rank a
    // move could put the character on "Deck" and no department die would be drawn.
    setInt("Rank", 1);
    Module1::AssignmentDM = c.option;
    fields["LineText"] = c.line;
    // A department that the moves between ordinary lines have to leave standing. It is replaced
    // only in the cases that enter or leave the Free Trader line.
    fields["DepartmentText"] = "Engineering";
    fresh();
    // The dice go into the queue one by one, because passes and department draws take different
    // numbers of them. Scripting sums would not leave room for the single die between two passes.
    for (int d : c.dice) seams.Dice({d});
    EXPECT_EQ(Module1::GetAssignment(), c.result);
    allDiceRolled();
    EXPECT_EQ(LogLines(), c.lines);
    EXPECT_EQ(Field("LineText"), c.lineAfter);
    EXPECT_EQ(Field("DepartmentText"), c.departmentAfter);
    // False is right for the case that starts on the Free Trader line too. The option survives
    // that pass, but the character then moves to "Fledgling", and the roll there spends it: 3 + 4
    // + 1 = 8, "Speculative Trade".
    EXPECT_FALSE(Module1::AssignmentDM);
  }
}

// ---- Transfers ----

TEST_F(Career, EveryTransferUpAndDown) {
  // One step in each direction from each line, including the ends of the ladder and a name that is
  // not on it. From "Megacorp" and "Sector" there is no way up, and from "Free Trader" none down.
  struct Case {
    const char* direction;
    const char* before;
    const char* after;
    std::vector<int> dice = {};
    QStringList lines = {};
    // "Sales" is the department each case starts with, so that value means no new department was
    // given. Entering the Free Trader line gives "Free Trader", and leaving it draws one with a
    // die: the 5 here is "Engineering".
    const char* department;
  };
  const Case cases[] = {
      {.direction = "Transfer Up",
       .before = "Free Trader",
       .after = "Fledgling",
       .dice = {5},
       .lines = {"Transferred to a Fledgling line", "Assigned to Engineering Department"},
       .department = "Engineering"},
      {.direction = "Transfer Up",
       .before = "Fledgling",
       .after = "Interface",
       .lines = {"Transferred to an Interface line"},
       .department = "Sales"},
      {.direction = "Transfer Up",
       .before = "Interface",
       .after = "Subsector",
       .lines = {"Transferred to a Subsector line"},
       .department = "Sales"},
      {.direction = "Transfer Up",
       .before = "Subsector",
       .after = "Sector",
       .lines = {"Transferred to a Sector line"},
       .department = "Sales"},
      {.direction = "Transfer Up", .before = "Sector", .after = "Sector", .department = "Sales"},
      {.direction = "Transfer Up",
       .before = "Megacorp",
       .after = "Megacorp",
       .department = "Sales"},
      {.direction = "Transfer Up",
       .before = "Starliner",
       .after = "Starliner",
       .department = "Sales"},
      {.direction = "Transfer Down",
       .before = "Megacorp",
       .after = "Sector",
       .lines = {"Transferred to a Sector line"},
       .department = "Sales"},
      {.direction = "Transfer Down",
       .before = "Sector",
       .after = "Subsector",
       .lines = {"Transferred to a Subsector line"},
       .department = "Sales"},
      {.direction = "Transfer Down",
       .before = "Subsector",
       .after = "Interface",
       .lines = {"Transferred to an Interface line"},
       .department = "Sales"},
      {.direction = "Transfer Down",
       .before = "Interface",
       .after = "Fledgling",
       .lines = {"Transferred to a Fledgling line"},
       .department = "Sales"},
      {.direction = "Transfer Down",
       .before = "Fledgling",
       .after = "Free Trader",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department"},
       .department = "Free Trader"},
      {.direction = "Transfer Down",
       .before = "Free Trader",
       .after = "Free Trader",
       .department = "Sales"},
      {.direction = "Transfer Down",
       .before = "Starliner",
       .after = "Starliner",
       .department = "Sales"},
      // Anything but "Transfer Up" moves down.
      {.direction = "Sideways",
       .before = "Sector",
       .after = "Subsector",
       .lines = {"Transferred to a Subsector line"},
       .department = "Sales"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + " from " + c.before);
    // Below 4, so no case is sent to "Deck" because of rank. The rank and "E2" are compared at the
    // end to show that a transfer leaves an enlisted character's standing alone.
    setInt("Rank", 2);
    fields["LineText"] = c.before;
    fields["DepartmentText"] = "Sales";
    fields["RankText"] = "E2";
    // No WHERE, so each stored text is emptied. What stored() reads after the call can then only
    // have been written by this transfer and not by the case before.
    ExecSql(charDb(), "UPDATE Strings SET Value='' ");
    fresh();
    for (int d : c.dice) seams.Dice({d});
    Module1::GetTransfer(c.direction);
    allDiceRolled();
    EXPECT_EQ(LogLines(), c.lines);
    EXPECT_EQ(Field("LineText"), c.after);
    // When the line stays, nothing is written: the stored text is still the empty one from above.
    // Wrapping one side in QString makes this a comparison of text and not of pointers.
    EXPECT_EQ(stored("LineType"), QString(c.before) == c.after ? "" : c.after);
    EXPECT_EQ(Field("DepartmentText"), c.department);
    // As with the line, a department that was kept is not stored again, so "Sales" goes with an
    // empty stored value.
    EXPECT_EQ(stored("Department"), QString(c.department) == "Sales" ? "" : c.department);
    // An enlisted character keeps the rank and its title.
    EXPECT_EQ(Module1::GetInt("Rank"), 2);
    EXPECT_EQ(Field("RankText"), "E2");
  }
}

// Officers get the title of their rank in the new department; rank 4 and above serve on Deck
// off the Free Trader line, whether the line moved or not and whatever the department was.
TEST_F(Career, TransferDepartmentAndTitleEffects) {
  // Officers and enlisted characters share the stored Rank number but are treated differently by
  // it. The cases pair the flag with ranks on both sides of 4 and with rank 0 to show which
  // effects need a commission and which go by the number alone.
  struct Case {
    const char* what;
    const char* direction;
    const char* before;
    bool officer;
    int rank;
    const char* department;
    std::vector<int> dice = {};
    QStringList lines = {};
    const char* departmentAfter;
    int rankAfter;
  };
  // At rank 3 the die 4 gives "Engineering", the entry for a small line and not the "Sales" of a
  // large one, so the draw uses the new line. At rank 4 no die is scripted, as "Deck" is given
  // outright. Rank 0 becomes 1 for an officer on the Free Trader line but stays 0 for an enlisted
  // character. "Enlisted in term 5" goes to "Deck" by the number, without a title.
  const Case cases[] = {
      {.what = "up from Free Trader at rank 3",
       .direction = "Transfer Up",
       .before = "Free Trader",
       .officer = true,
       .rank = 3,
       .department = "Free Trader",
       .dice = {4},
       .lines = {"Transferred to a Fledgling line", "Assigned to Engineering Department",
                 "Rank changed to Engineering O3"},
       .departmentAfter = "Engineering",
       .rankAfter = 3},
      {.what = "up from Free Trader at rank 4",
       .direction = "Transfer Up",
       .before = "Free Trader",
       .officer = true,
       .rank = 4,
       .department = "Free Trader",
       .lines = {"Transferred to a Fledgling line", "Assigned to Deck Department",
                 "Rank changed to Deck O4"},
       .departmentAfter = "Deck",
       .rankAfter = 4},
      {.what = "down to Free Trader at rank 0",
       .direction = "Transfer Down",
       .before = "Fledgling",
       .officer = true,
       .rank = 0,
       .department = "Purser",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department",
                 "Rank changed to Free Trader O1"},
       .departmentAfter = "Free Trader",
       .rankAfter = 1},
      {.what = "down to Free Trader at rank 2",
       .direction = "Transfer Down",
       .before = "Fledgling",
       .officer = true,
       .rank = 2,
       .department = "Purser",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department",
                 "Rank changed to Free Trader O2"},
       .departmentAfter = "Free Trader",
       .rankAfter = 2},
      {.what = "down to Free Trader at rank 5",
       .direction = "Transfer Down",
       .before = "Fledgling",
       .officer = true,
       .rank = 5,
       .department = "Deck",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department",
                 "Rank changed to Free Trader O5"},
       .departmentAfter = "Free Trader",
       .rankAfter = 5},
      {.what = "enlisted down to Free Trader",
       .direction = "Transfer Down",
       .before = "Fledgling",
       .officer = false,
       .rank = 0,
       .department = "Purser",
       .lines = {"Transferred to a Free Trader", "Assigned to Free Trader Department"},
       .departmentAfter = "Free Trader",
       .rankAfter = 0},
      {.what = "no move, already on Deck",
       .direction = "Transfer Up",
       .before = "Sector",
       .officer = true,
       .rank = 4,
       .department = "Deck",
       .lines = {"Assigned to Deck Department", "Rank changed to Deck O4"},
       .departmentAfter = "Deck",
       .rankAfter = 4},
      {.what = "no move at the bottom",
       .direction = "Transfer Down",
       .before = "Free Trader",
       .officer = true,
       .rank = 5,
       .department = "Free Trader",
       .departmentAfter = "Free Trader",
       .rankAfter = 5},
      {.what = "enlisted in term 5",
       .direction = "Transfer Down",
       .before = "Subsector",
       .officer = false,
       .rank = 5,
       .department = "Sales",
       .lines = {"Transferred to an Interface line", "Assigned to Deck Department"},
       .departmentAfter = "Deck",
       .rankAfter = 5},
      {.what = "rank 3 stays",
       .direction = "Transfer Down",
       .before = "Sector",
       .officer = true,
       .rank = 3,
       .department = "Sales",
       .lines = {"Transferred to a Subsector line"},
       .departmentAfter = "Sales",
       .rankAfter = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setBool("Officer", c.officer);
    setInt("Rank", c.rank);
    fields["LineText"] = c.before;
    fields["DepartmentText"] = c.department;
    // A marker that is no title. It has to survive in the cases whose log has no change of rank.
    fields["RankText"] = "before";
    fresh();
    for (int d : c.dice) seams.Dice({d});
    Module1::GetTransfer(c.direction);
    allDiceRolled();
    EXPECT_EQ(LogLines(), c.lines);
    EXPECT_EQ(Field("DepartmentText"), c.departmentAfter);
    EXPECT_EQ(Module1::GetInt("Rank"), c.rankAfter);
    // A title change is the last thing logged, so the last line tells whether to expect one. The
    // size is tested first because last() must not be called on an empty list, as in "no move at
    // the bottom".
    const bool titled = c.lines.size() > 0 && c.lines.last().startsWith("Rank changed to ");
    // "Rank changed to " is 16 characters long, so mid(16) is the title itself. "Rank changed to
    // Deck O4" expects the field to hold "Deck O4".
    EXPECT_EQ(Field("RankText"), titled ? c.lines.last().mid(16) : "before");
  }
}

// ---- Open positions ----

TEST_F(Career, AvailablePositionTargetsByDepartmentAndLine) {
  // Two-dice targets without a DM. "Starfleet" is a name without a rule: its 0 means that any
  // throw finds a position, except on the Free Trader line, where 8 holds for whatever department
  // is given.
  struct Row {
    const char* department;
    int large, freeTrader, other;
  };
  // clang-format off
  const Row rows[] = {
      // department      large freeTrader other
      {"Deck",           9,    8,         10},
      {"Engineering",    8,    8,         8},
      {"Administration", 8,    8,         9},
      {"Purser",         7,    8,         6},
      {"Sales",          6,    8,         6},
      {"Starfleet",      0,    8,         0},
  };
  // clang-format on
  setInt("Intelligence", 8);
  // 8 is the highest value that adds nothing; from 9 on Intelligence and Education can count, as
  // AvailablePositionDms shows. With both at 8 the throw is compared with the bare target.
  setInt("Education", 8);
  for (const Row& r : rows) {
    for (const char* line : {"Megacorp", "Sector", "Free Trader", "Subsector", "Interface",
                             "Fledgling", "Starliner"}) {
      SCOPED_TRACE(std::string(r.department) + " on " + line);
      const QString l = line;
      // The Free Trader line is asked for by name before the rest fall into the last column.
      // "Starliner" ends up there with the small lines.
      const int target = l == "Megacorp" || l == "Sector" ? r.large
                         : l == "Free Trader"             ? r.freeTrader
                                                          : r.other;
      fields["LineText"] = line;
      fields["DepartmentText"] = r.department;
      // A throw one below the target is only tried where two dice can make it. For a target of 0
      // it would be a sum of -1, and there is no failing throw to show.
      if (target > 2) {
        seams.Rolls({D2(target - 1)});
        EXPECT_FALSE(Module1::GetAvailable());
      }
      // The exact target has to be enough. For "Starfleet" the target of 0 is raised to 2, the
      // lowest throw there is.
      seams.Rolls({D2(std::max(target, 2))});
      EXPECT_TRUE(Module1::GetAvailable());
      allDiceRolled();
    }
  }
}

// Intelligence and Education add a point each on "Interface": 8 + 2 = 10 is open, 7 + 2 = 9 is
// not. On the Free Trader line only Intelligence counts: with both at 9 a 7 is open, but a 6 stays
// closed, where two points would have made it 8.
TEST_F(Career, AvailablePositionDms) {
  struct Case {
    const char* line;
    int intelligence, education, dice;
    bool open;
  };
  // "Deck" needs 10 on "Interface" and 8 on the Free Trader line.
  // clang-format off
  const Case cases[] = {
      // line         intelligence education dice open
      {"Interface",   8,           8,        9,   false},
      {"Interface",   9,           8,        9,   true},
      {"Interface",   8,           9,        9,   true},
      {"Interface",   9,           9,        8,   true},
      {"Interface",   9,           9,        7,   false},
      {"Free Trader", 8,           9,        7,   false},
      {"Free Trader", 9,           9,        7,   true},
      {"Free Trader", 9,           9,        6,   false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " Int " + std::to_string(c.intelligence) + " Edu " +
                 std::to_string(c.education) + " dice " + std::to_string(c.dice));
    setInt("Intelligence", c.intelligence);
    setInt("Education", c.education);
    fields["LineText"] = c.line;
    fields["DepartmentText"] = "Deck";
    seams.Rolls({D2(c.dice)});
    EXPECT_EQ(Module1::GetAvailable(), c.open);
    allDiceRolled();
  }
  EXPECT_TRUE(log.isEmpty());
}

// ---- Survival, skill and bonus rolls ----

TEST_F(Career, SurvivalAboveOnAndBelowTheTarget) {
  // The result has three values: 1 above the target of 8, -1 exactly on it and 0 below. The -1 is
  // a case of its own and no failure, and callers must not treat the result as a plain yes or no,
  // since -1 counts as true in C++.
  const struct { int dice, result; } cases[] = {{9, 1}, {8, -1}, {7, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.dice);
    seams.Rolls({D2(c.dice)});
    EXPECT_EQ(Module1::GetSurvival("Purser", "Route"), c.result);
    allDiceRolled();
  }
  EXPECT_TRUE(log.isEmpty());
}

// Each DM is pinned by the roll that meets the target exactly.
struct DmCase {
  const char* department;
  // Skill name to level. The levels sit on both sides of the limits, such as "Navigation" 1 and 2
  // for "Deck", because for many skills it is level 2 that starts to count.
  std::map<QString, int> skills;
  // The points expected on top of the throw. Each test subtracts them from the table's target to
  // find the throw that just reaches it.
  int dm;
};

// For most departments several fitting skills still give one point: "Navigation" 2 with "Pilot" 2
// is 1. "Sales" differs and adds the higher of its two levels, so "Broker" 1 with "Trader" 3 gives
// 3. The same skills that help one department are also tried where they must not count.
TEST_F(Career, SurvivalDms) {
  // clang-format off
  const DmCase cases[] = {
      // department      skills                                   dm
      {"Deck",           {},                                      0},
      {"Deck",           {{"Navigation", 2}},                     1},
      {"Deck",           {{"Navigation", 1}},                     0},
      {"Deck",           {{"Leader", 3}},                         1},
      {"Deck",           {{"Ships Boat", 2}, {"Legal", 1}},       1},
      {"Deck",           {{"Navigation", 2}, {"Pilot", 2}},       1},
      {"Deck",           {{"Steward", 2}},                        0},
      {"Engineering",    {{"Gravitics", 2}},                      1},
      {"Engineering",    {{"Mechanical", 1}, {"Electronics", 1}}, 0},
      {"Engineering",    {{"Administration", 2}},                 1},
      {"Purser",         {{"Steward", 3}, {"Medical", 2}},        0},
      {"Administration", {{"Streetwise", 2}},                     1},
      {"Administration", {{"Bribery", 1}, {"Liaison", 1}},        0},
      {"Sales",          {{"Broker", 1}, {"Trader", 3}},          3},
      {"Sales",          {{"Broker", 2}},                         2},
      {"Sales",          {},                                      0},
      {"Free Trader",    {{"Pilot", 1}},                          0},
      {"Free Trader",    {{"Pilot", 2}},                          1},
      {"Free Trader",    {{"Trader", 3}},                         0},
      {"Starliner",      {{"Navigation", 2}, {"Broker", 3}},      0},
  };
  // clang-format on
  for (const DmCase& c : cases) {
    SCOPED_TRACE(std::string(c.department) + " DM " + std::to_string(c.dm));
    setSkills(c.skills);
    seams.Rolls({D2(kSurvivalRoute - c.dm)});
    // Asking for -1 checks the DM from both sides with one throw. For "Sales" with 3 the throw is
    // 5: a DM of 2 would end below 8 and give 0, and one of 4 would go past it and give 1.
    EXPECT_EQ(Module1::GetSurvival(c.department, "Route"), -1);
    allDiceRolled();
  }
}

// Skills that help "Deck", "Engineering" or "Free Trader" to survive add nothing here, while
// "Administration" and "Sales" keep theirs.
TEST_F(Career, SkillRollDms) {
  // clang-format off
  const DmCase cases[] = {
      // department      skills                         dm
      {"Deck",           {{"Navigation", 2}},           0},
      {"Engineering",    {{"Gravitics", 2}},            0},
      {"Purser",         {{"Steward", 2}},              0},
      {"Free Trader",    {{"Pilot", 2}, {"Trader", 2}}, 0},
      {"Administration", {{"Bribery", 2}},              1},
      {"Sales",          {{"Trader", 2}},               2},
  };
  // clang-format on
  for (const DmCase& c : cases) {
    SCOPED_TRACE(std::string(c.department) + " DM " + std::to_string(c.dm));
    setSkills(c.skills);
    // The result is only true or false, so one throw cannot pin the DM. The sum one short has to
    // fail and the next has to pass: for "Sales" with 2 these are 6 and 7 against the target of 9.
    seams.Rolls({D2(kSkillRoute - c.dm - 1)});
    EXPECT_FALSE(Module1::GetSkill(c.department, "Route"));
    seams.Rolls({D2(kSkillRoute - c.dm)});
    EXPECT_TRUE(Module1::GetSkill(c.department, "Route"));
    allDiceRolled();
  }
}

// The helping skills are not those of the other two rolls. "Steward" counts for the "Purser" with
// its full level, and on "Free Trader" it is "Trader" from level 2 that adds a point, not "Pilot".
TEST_F(Career, BonusRollDms) {
  // clang-format off
  const DmCase cases[] = {
      // department      skills                          dm
      {"Purser",         {{"Steward", 2}},               2},
      {"Purser",         {{"Medical", 3}},               0},
      {"Administration", {{"Liaison", 2}},               1},
      {"Sales",          {{"Broker", 3}, {"Trader", 1}}, 3},
      {"Free Trader",    {{"Trader", 2}},                1},
      {"Free Trader",    {{"Trader", 1}, {"Pilot", 2}},  0},
      {"Deck",           {{"Navigation", 2}},            0},
      {"Engineering",    {{"Engineering", 3}},           0},
  };
  // clang-format on
  for (const DmCase& c : cases) {
    SCOPED_TRACE(std::string(c.department) + " DM " + std::to_string(c.dm));
    setSkills(c.skills);
    // Again the throws on both sides of the limit. "Purser" with "Steward" 2 fails on 8 and passes
    // on 9, as 9 + 2 meets 11.
    seams.Rolls({D2(kBonusRoute - c.dm - 1)});
    EXPECT_FALSE(Module1::GetBonus(c.department, "Route"));
    seams.Rolls({D2(kBonusRoute - c.dm)});
    EXPECT_TRUE(Module1::GetBonus(c.department, "Route"));
    allDiceRolled();
  }
}

// A target of 0 (no row, a stored 0): every survival and skill roll succeeds; no bonus, and no
// dice for it. The first of two matching rows counts.
TEST_F(Career, YearlyRollsWithoutATarget) {
  // "Piracy" has no row and "Smuggling" a row with 0, and both must act alike: a missing row is
  // read as the number 0 and not treated as an error.
  for (const char* assignment : {"Piracy", "Smuggling"}) {
    SCOPED_TRACE(assignment);
    seams.Rolls({D2(2)});
    // Even the lowest throw lies above a target of 0, so the result is 1 and not the -1 of an
    // exact hit.
    EXPECT_EQ(Module1::GetSurvival("Deck", assignment), 1);
    seams.Rolls({D2(2)});
    EXPECT_TRUE(Module1::GetSkill("Deck", assignment));
    EXPECT_FALSE(Module1::GetBonus("Deck", assignment));
    allDiceRolled();
  }
  // "Sales"/"Charter": 9 stands before 3.
  seams.Rolls({D2(9)});
  // Landing on 9 gives -1. Had the second row with 3 been read, the same throw would be well above
  // it and give 1.
  EXPECT_EQ(Module1::GetSurvival("Sales", "Charter"), -1);
  seams.Rolls({D2(8)});
  // 8 lies between the two stored targets: it fails against 9 and would pass against 3. The bonus
  // roll below makes the same distinction.
  EXPECT_FALSE(Module1::GetSkill("Sales", "Charter"));
  seams.Rolls({D2(8)});
  EXPECT_FALSE(Module1::GetBonus("Sales", "Charter"));
  allDiceRolled();
  // A row that is not there is an ordinary answer, so the player is told nothing. Only a database
  // that cannot be read is reported, as the next test shows.
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(Career, YearlyRollsWithoutTheRulesDatabase) {
  // The name lies in the test's own folder, where no such file was made. The setting is changed
  // before the calls because each lookup has to meet the missing file.
  Module1::staticdbFile = dir.filePath("missing.rsd");
  // The target is looked up first: its failure ends the action before any die is rolled.
  EXPECT_FALSE(testing_support::Act([] { Module1::GetSurvival("Purser", "Route"); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetSkill("Purser", "Route"); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetBonus("Purser", "Route"); }));
  // One message for each of the three calls: a refusal is reported anew each time and does not
  // silence the next. MissingRules reads staticdbFile, which by now names the missing file, so the
  // path in the text agrees.
  EXPECT_EQ(seams.messages, std::vector<QString>(3, MissingRules()));
  EXPECT_EQ(seams.beeps, 3);
}

// ---- Promotion exam ----

class Exam : public Career {
 protected:
  // Puts an officer in front of the exam. fresh() comes last, so whatever the case checks in the
  // log or messages stems from the exam alone. Skills and RankText are not touched here, though
  // the exam may look at both, so the tests set them separately.
  void officer(const QString& department, int rank) {
    setBool("Officer", true);
    setInt("Rank", rank);
    fields["DepartmentText"] = department;
    fresh();
  }
  // For an enlisted character the exam looks at the year's assignment, which Module1 keeps between
  // calls, so it is set along with the rank. The stored Rank then stands for the term and not for
  // an officer's grade.
  void enlisted(int rank, const QString& assignment) {
    setBool("Officer", false);
    setInt("Rank", rank);
    Module1::Assignment = assignment;
    fresh();
  }
};

// Every department's target for each rank it can rise to, with every skill held: the roll that
// meets it passes, one less fails. The Purser's pairs give the first row's target.
TEST_F(Exam, TargetsComeFromTheRankRowsFirstMatch) {
  // Level 3 throughout meets the highest demand in OfficerPrerequisites, such as "Engineering" 3
  // for rank 4. With the qualification out of the way, pass or fail depends on the throw alone.
  // The high levels also show that skills add nothing to the exam roll itself.
  setSkills({{"Navigation", 3},
             {"Administration", 3},
             {"Pilot", 3},
             {"Ships Boat", 3},
             {"Legal", 3},
             {"Mechanical", 3},
             {"Electronics", 3},
             {"Gravitics", 3},
             {"Engineering", 3},
             {"Steward", 3},
             {"Gunnery", 3},
             {"Medical", 3},
             {"Liaison", 3},
             {"Trader", 3},
             {"Broker", 3}});
  // A Purser rising to rank 3 is judged by the present title as well as by skills. Under a title
  // such as "Purser O2" even "Liaison" 2 and "Medical" 2 do not qualify, so a title that the rule
  // knows is set for the whole test.
  fields["RankText"] = "Assistant Purser";
  for (const char* d : kDepartments) {
    const QString dep = d;
    // "Free Trader" starts at 2 because its rank 1 cannot be reached by the exam:
    // OfficerPrerequisites refuses it with five skills at 3.
    for (int next = dep == "Free Trader" ? 2 : 1; next <= TopRank(dep); ++next) {
      SCOPED_TRACE(std::string(d) + " to rank " + std::to_string(next));
      // The target belongs to the rank being sought and not to the one held, so the officer is set
      // one rank lower. For the Purser to rank 3 it is 5 + 3 = 8, and the throw of 7 would pass if
      // the second row's 2 were used.
      const int target = ExamBase(dep) + next;
      officer(dep, next - 1);
      seams.Rolls({D2(target - 1)});
      EXPECT_FALSE(Module1::DepartmentTestPassed(dep));
      seams.Rolls({D2(target)});
      EXPECT_TRUE(Module1::DepartmentTestPassed(dep));
      allDiceRolled();
      // Both sittings are in the log, since officer() cleared it before the first and nothing
      // clears it between them.
      EXPECT_EQ(LogLines(), (QStringList{"Failed Promotion Exam", "Passed Promotion Exam"}));
      // The exam promotes nobody itself.
      EXPECT_EQ(Module1::GetInt("Rank"), next - 1);
    }
  }
}

// Some demands are a choice of skills and others a set. "Deck" 3 takes "Ships Boat" or "Pilot"
// besides two fixed skills, while "Deck" 4 insists on "Pilot". For "Engineering" 2 one technical
// skill at 2 is enough, but "Mechanical" 1 with "Gravitics" 1 is not. Each limit has a qualifying
// case and one that falls just short.
TEST_F(Exam, OfficerPrerequisites) {
  struct Case {
    const char* department;
    // The rank sought. The officer is entered with one less, since the exam works out the next
    // rank from the stored one.
    int next;
    std::map<QString, int> skills;
    bool qualifies;
    // Matters for the Purser's rank 3 alone: "Assistant Purser" needs "Liaison" and "Assistant
    // Medic" needs "Medical" 2. The skill of the other branch does not help. The remaining cases
    // leave it empty.
    const char* rankText = "";
  };
  // clang-format off
  const Case cases[] = {
      // department      next skills                                                                 qualifies rankText
      {"Deck",           1,   {{"Navigation", 1}},                                                   true},
      {"Deck",           1,   {{"Pilot", 3}},                                                        false},
      {"Deck",           2,   {{"Navigation", 1}, {"Administration", 1}},                            true},
      {"Deck",           2,   {{"Navigation", 2}},                                                   false},
      {"Deck",           3,   {{"Navigation", 1}, {"Administration", 1}, {"Ships Boat", 1}},         true},
      {"Deck",           3,   {{"Navigation", 1}, {"Administration", 1}, {"Pilot", 1}},              true},
      {"Deck",           3,   {{"Navigation", 1}, {"Administration", 1}},                            false},
      {"Deck",           4,   {{"Navigation", 1}, {"Administration", 1}, {"Pilot", 1}},              true},
      {"Deck",           4,   {{"Navigation", 1}, {"Administration", 1}, {"Ships Boat", 1}},         false},
      {"Deck",           5,   {{"Legal", 1}, {"Pilot", 1}, {"Administration", 1}, {"Navigation", 1}}, true},
      {"Deck",           6,   {{"Pilot", 1}, {"Administration", 1}, {"Navigation", 1}},              false},
      {"Deck",           7,   {{"Legal", 1}, {"Pilot", 1}, {"Administration", 1}, {"Navigation", 1}}, true},
      {"Engineering",    1,   {{"Mechanical", 1}},                                                   true},
      {"Engineering",    1,   {{"Electronics", 1}},                                                  true},
      {"Engineering",    1,   {{"Gravitics", 1}},                                                    true},
      {"Engineering",    1,   {{"Engineering", 3}},                                                  false},
      {"Engineering",    2,   {{"Mechanical", 1}, {"Engineering", 1}},                               true},
      {"Engineering",    2,   {{"Gravitics", 2}},                                                    true},
      {"Engineering",    2,   {{"Mechanical", 1}, {"Gravitics", 1}},                                 false},
      {"Engineering",    3,   {{"Electronics", 1}, {"Engineering", 2}},                              true},
      {"Engineering",    3,   {{"Electronics", 1}, {"Engineering", 1}},                              false},
      {"Engineering",    4,   {{"Mechanical", 1}, {"Engineering", 3}, {"Administration", 1}},        true},
      {"Engineering",    4,   {{"Mechanical", 1}, {"Engineering", 3}},                               false},
      {"Purser",         1,   {{"Steward", 1}},                                                      true},
      {"Purser",         1,   {{"Gunnery", 1}},                                                      true},
      {"Purser",         1,   {{"Medical", 3}},                                                      false},
      {"Purser",         2,   {{"Steward", 2}},                                                      true},
      {"Purser",         2,   {{"Medical", 1}},                                                      true},
      {"Purser",         2,   {{"Steward", 1}},                                                      false},
      {"Purser",         3,   {{"Liaison", 1}},                                                      true,     "Assistant Purser"},
      {"Purser",         3,   {{"Medical", 2}},                                                      true,     "Assistant Medic"},
      {"Purser",         3,   {{"Liaison", 1}, {"Medical", 1}},                                      false,    "Assistant Medic"},
      {"Purser",         3,   {{"Medical", 2}},                                                      false,    "Assistant Purser"},
      {"Purser",         3,   {{"Liaison", 2}, {"Medical", 2}},                                      false,    "Purser O2"},
      {"Purser",         4,   {{"Administration", 1}, {"Liaison", 1}, {"Steward", 1}},               true},
      {"Purser",         4,   {{"Administration", 1}, {"Medical", 2}, {"Gunnery", 1}},               true},
      {"Purser",         4,   {{"Administration", 1}, {"Medical", 1}, {"Steward", 1}},               false},
      {"Purser",         4,   {{"Liaison", 1}, {"Steward", 1}},                                      false},
      {"Purser",         4,   {{"Administration", 1}, {"Liaison", 1}},                               false},
      {"Administration", 1,   {{"Administration", 1}},                                               true},
      {"Administration", 1,   {{"Liaison", 3}},                                                      false},
      {"Administration", 2,   {{"Administration", 2}, {"Liaison", 1}},                               true},
      {"Administration", 2,   {{"Administration", 1}, {"Liaison", 1}},                               false},
      {"Administration", 3,   {{"Administration", 3}, {"Liaison", 1}},                               true},
      {"Administration", 3,   {{"Administration", 2}, {"Liaison", 2}},                               false},
      {"Administration", 4,   {{"Administration", 3}, {"Liaison", 2}},                               true},
      {"Administration", 4,   {{"Administration", 3}, {"Liaison", 1}},                               false},
      {"Sales",          1,   {{"Trader", 1}},                                                       true},
      {"Sales",          1,   {{"Broker", 3}},                                                       false},
      {"Sales",          2,   {{"Trader", 2}},                                                       true},
      {"Sales",          2,   {{"Broker", 1}},                                                       true},
      {"Sales",          2,   {{"Trader", 1}},                                                       false},
      {"Sales",          3,   {{"Trader", 3}},                                                       true},
      {"Sales",          3,   {{"Broker", 2}},                                                       true},
      {"Sales",          3,   {{"Trader", 2}, {"Broker", 1}},                                        false},
      {"Sales",          4,   {{"Trader", 3}},                                                       true},
      {"Sales",          4,   {{"Broker", 3}},                                                       true},
      {"Sales",          4,   {{"Trader", 2}, {"Broker", 2}},                                        false},
      {"Free Trader",    1,   {{"Steward", 3}, {"Engineering", 3}, {"Navigation", 3}, {"Pilot", 3}, {"Legal", 3}}, false},
      {"Free Trader",    2,   {{"Steward", 1}, {"Engineering", 1}},                                  true},
      {"Free Trader",    2,   {{"Steward", 1}},                                                      false},
      {"Free Trader",    3,   {{"Steward", 1}, {"Engineering", 1}, {"Navigation", 1}},               true},
      {"Free Trader",    3,   {{"Steward", 1}, {"Engineering", 1}},                                  false},
      {"Free Trader",    4,   {{"Steward", 1}, {"Engineering", 1}, {"Navigation", 1}, {"Pilot", 1}}, true},
      {"Free Trader",    4,   {{"Steward", 1}, {"Engineering", 1}, {"Navigation", 1}},               false},
      {"Free Trader",    5,   {{"Steward", 1}, {"Engineering", 1}, {"Navigation", 1}, {"Pilot", 1}, {"Legal", 1}}, true},
      {"Free Trader",    6,   {{"Steward", 1}, {"Engineering", 1}, {"Navigation", 1}, {"Pilot", 1}}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.department) + " to rank " + std::to_string(c.next) +
                 (c.qualifies ? " qualifies" : " does not qualify"));
    setSkills(c.skills);
    fields["RankText"] = c.rankText;
    officer(c.department, c.next - 1);
    // 12 is above the highest target of 11, so a qualified character passes whatever the row says.
    // Nothing is queued for the others, because without the qualification no exam is sat and no
    // dice are thrown.
    if (c.qualifies) seams.Rolls({D2(12)});
    EXPECT_EQ(Module1::DepartmentTestPassed(c.department), c.qualifies);
    allDiceRolled();
    // Lacking the skills leaves no trace in the log. "Failed Promotion Exam" is kept for a throw
    // that missed the target.
    EXPECT_EQ(LogLines(), c.qualifies ? QStringList{"Passed Promotion Exam"} : QStringList{});
  }
}

// At the top rank the exam is refused before the rules database is even opened.
TEST_F(Exam, TopRankIsRefusedWithoutALookup) {
  setSkills({{"Navigation", 3}, {"Administration", 3}, {"Pilot", 3}, {"Legal", 3}});
  // With the file missing, a lookup would bring a message and a beep. Their absence at the end
  // shows that the rank is tested first, an order that has to stay if the top rank is to be
  // refused in silence.
  Module1::staticdbFile = dir.filePath("missing.rsd");
  for (const char* d : kDepartments) {
    SCOPED_TRACE(d);
    officer(d, TopRank(d));
    EXPECT_FALSE(Module1::DepartmentTestPassed(d));
    EXPECT_TRUE(log.isEmpty());
  }
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(seams.beeps, 0);
}

// An enlisted character sits for the commission only in a year on "Route", against the
// department's rank-0 row, whatever the rank (the term) stored.
TEST_F(Exam, EnlistedCharacterAndTheCommission) {
  // 4 is the top rank of "Engineering", where an officer would be turned away. For an enlisted
  // character it must not matter; the refusal here comes from the assignment "Charter", before any
  // dice.
  enlisted(4, "Charter");
  EXPECT_FALSE(Module1::DepartmentTestPassed("Engineering"));
  EXPECT_TRUE(log.isEmpty());

  enlisted(4, "Route");
  // The commission is measured against 4 + 0 = 4, so 3 fails and 4 passes. If the stored 4 were
  // taken as a rank the target would be 8, and both throws would fail. No skills are set, as the
  // commission asks for none.
  seams.Rolls({D2(ExamBase("Engineering") - 1)});
  EXPECT_FALSE(Module1::DepartmentTestPassed("Engineering"));
  seams.Rolls({D2(ExamBase("Engineering"))});
  EXPECT_TRUE(Module1::DepartmentTestPassed("Engineering"));
  allDiceRolled();
  EXPECT_EQ(LogLines(), (QStringList{"Failed Promotion Exam", "Passed Promotion Exam"}));
}

TEST_F(Exam, BusinessSchoolHelpsOnlyTheHighestRanksOffTheFreeTraderLine) {
  // These skills qualify for each rank tried below, on "Deck" as well as on "Free Trader". A
  // failure can then only come from the throw.
  setSkills({{"Steward", 1},
             {"Engineering", 1},
             {"Navigation", 1},
             {"Pilot", 1},
             {"Legal", 1},
             {"Administration", 1}});
  // Set once for the whole loop. It still helps "Deck" at rank 6 after the exam at rank 5, so
  // sitting an exam does not use it up.
  Module1::BusinessSchool = true;
  const struct {
    const char* department;
    int rank;
    bool passes;
  } cases[] = {{"Deck", 5, true}, {"Deck", 6, true}, {"Deck", 4, false}, {"Free Trader", 5, false}};
  for (auto c : cases) {
    SCOPED_TRACE(std::string(c.department) + " rank " + std::to_string(c.rank));
    officer(c.department, c.rank);
    // "Deck" from rank 5 needs 3 + 6 = 9 and throws 8, so it passes only with the extra point.
    // From rank 4 it throws 7 against 8 and fails: the help starts with the rise to rank 6. "Free
    // Trader" throws 10 against 11 and gets none.
    seams.Rolls({D2(ExamBase(c.department) + c.rank)});  // one short of the target
    EXPECT_EQ(Module1::DepartmentTestPassed(c.department), c.passes);
    allDiceRolled();
  }
}

TEST_F(Exam, WithoutATargetEveryQualifiedCharacterPasses) {
  // Takes away the row of the rank sought, so the target is read as 0. Even a throw of 2 then
  // passes, but the skills are still demanded, which is why "Trader" is set to 2.
  ExecSql(staticDb(), "DELETE FROM Ranks WHERE Department='Sales' AND Rank=2");
  setSkills({{"Trader", 2}});
  officer("Sales", 1);
  seams.Rolls({D2(2)});
  EXPECT_TRUE(Module1::DepartmentTestPassed("Sales"));
  allDiceRolled();
  EXPECT_EQ(LogLines(), QStringList{"Passed Promotion Exam"});
  // An absent row is not reported, in contrast to an absent database.
  EXPECT_TRUE(seams.messages.empty());
}

// The target is looked up (and its failure reported) before the qualification is tested.
TEST_F(Exam, WithoutTheRulesDatabase) {
  Module1::staticdbFile = dir.filePath("missing.rsd");
  // "Trader" 1 is too little for rank 2 but enough for rank 1. The same skills thus give an
  // unqualified officer first and a qualified one further down, by changing the rank alone.
  setSkills({{"Trader", 1}});
  officer("Sales", 1);
  EXPECT_FALSE(testing_support::Act([] { Module1::DepartmentTestPassed("Sales"); }));
  EXPECT_TRUE(log.isEmpty());
  // The officer does not qualify, yet the message is there. If the skills were tested first the
  // exam would end quietly and the missing database would go unnoticed.
  EXPECT_EQ(seams.messages, std::vector<QString>{MissingRules()});

  // Qualified, the exam is still not passed on a target that no rule gave.
  officer("Sales", 0);
  EXPECT_FALSE(testing_support::Act([] { Module1::DepartmentTestPassed("Sales"); }));
  EXPECT_TRUE(log.isEmpty());
  // Exactly one message again, because officer() called fresh() and the one from the first attempt
  // is gone.
  EXPECT_EQ(seams.messages, std::vector<QString>{MissingRules()});
}

// ---- Characteristics and aging ----

class Aging : public Career {
 protected:
  // The parameters stand in the order in which aging throws for them. It is also the order of the
  // losses in the log, so the rolls, losses and values of a case can be read side by side.
  void physique(int strength, int dexterity, int endurance, int intelligence) {
    setInt("Strength", strength);
    setInt("Dexterity", dexterity);
    setInt("Endurance", endurance);
    setInt("Intelligence", intelligence);
  }
};

// The age reached decides, not the age left: 33 brings throws because the character turns 34. In
// these cases they come at 34, 38, 46, 50, 62, 66, 70 and 74, and not in the years next to them
// nor at 78 and 82. Up to 62 there are three throws, from 66 on Intelligence is the fourth.
TEST_F(Aging, RollsOfTheNewAge) {
  struct Case {
    int age;                 // before the year
    std::vector<int> rolls;  // two-dice sums, Strength to Intelligence
    // One line for each point lost. At 66 a 9 for Strength costs two points, logged as two lines,
    // and takes 8 down to 6. At 34 an 8 costs Strength one point, and a 7 costs Dexterity one but
    // leaves Strength and Endurance alone.
    QStringList losses;
    int str, dex, end, intl;
  };
  // clang-format off
  const Case cases[] = {
      // age rolls          losses                                               str dex end intl
      {30,   {},            {},                                                  8,  8,  8,  8},
      {33,   {8, 6, 8},     {"Aging: Str -1", "Aging: End -1"},                  7,  8,  7,  8},
      {33,   {7, 7, 7},     {"Aging: Dex -1"},                                   8,  7,  8,  8},
      {34,   {},            {},                                                  8,  8,  8,  8},
      {37,   {12, 12, 12},  {"Aging: Str -1", "Aging: Dex -1", "Aging: End -1"}, 7,  7,  7,  8},
      {45,   {2, 2, 2},     {},                                                  8,  8,  8,  8},
      {46,   {},            {},                                                  8,  8,  8,  8},
      {49,   {8, 8, 9},     {"Aging: Dex -1", "Aging: End -1"},                  8,  7,  7,  8},
      {61,   {9, 7, 8},     {"Aging: Str -1"},                                   7,  8,  8,  8},
      {62,   {},            {},                                                  8,  8,  8,  8},
      {65,   {9, 8, 12, 9}, {"Aging: Str -1", "Aging: Str -1", "Aging: End -1", "Aging: End -1", "Aging: Int -1"}, 6,  8,  6,  7},
      {69,   {8, 9, 8, 8},  {"Aging: Dex -1", "Aging: Dex -1"},                  8,  6,  8,  8},
      {73,   {8, 8, 8, 12}, {"Aging: Int -1"},                                   8,  8,  8,  7},
      {77,   {},            {},                                                  8,  8,  8,  8},
      {81,   {},            {},                                                  8,  8,  8,  8},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("age " + std::to_string(c.age));
    // Age and the four values are written anew for each case, as the call changes them in the
    // store and the losses would otherwise add up.
    setInt("Age", c.age);
    physique(8, 8, 8, 8);
    fresh();
    for (int r : c.rolls) seams.Rolls({D2(r)});
    Module1::IncAge();
    allDiceRolled();
    // The new age is logged before any loss, so it heads the list even in a year without throws.
    QStringList expected{"Age=" + QString::number(c.age + 1)};
    expected += c.losses;
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(Module1::GetInt("Age"), c.age + 1);
    // The age is shown as a decimal number, unlike the characteristics, which have one digit each.
    EXPECT_EQ(Field("AgeText"), QString::number(c.age + 1));
    EXPECT_EQ(Module1::GetInt("Strength"), c.str);
    EXPECT_EQ(Module1::GetInt("Dexterity"), c.dex);
    EXPECT_EQ(Module1::GetInt("Endurance"), c.end);
    EXPECT_EQ(Module1::GetInt("Intelligence"), c.intl);
  }
}

// Losses stop at 0 and are logged all the same.
TEST_F(Aging, LossesStopAtZero) {
  // Turning 66 costs two points for each loss of Strength, Dexterity and Endurance, so a Strength
  // of 1 runs out halfway.
  setInt("Age", 65);
  physique(1, 0, 5, 0);
  // Strength loses two on 10, Dexterity two on 9, Endurance nothing on 2 and Intelligence one on
  // 11. Strength goes from 1 to 0 and stays there for the second point, while both points are
  // logged.
  seams.Rolls({D2(10), D2(9), D2(2), D2(11)});
  Module1::IncAge();
  allDiceRolled();
  EXPECT_EQ(LogLines(), (QStringList{"Age=66", "Aging: Str -1", "Aging: Str -1", "Aging: Dex -1",
                                     "Aging: Dex -1", "Aging: Int -1"}));
  EXPECT_EQ(Module1::GetInt("Strength"), 0);
  EXPECT_EQ(Module1::GetInt("Dexterity"), 0);
  EXPECT_EQ(Module1::GetInt("Intelligence"), 0);
  EXPECT_EQ(Field("StrText"), "0");
  EXPECT_EQ(Field("DexText"), "0");
  // Endurance lost nothing, so its field was never written. Aging refreshes just the fields of the
  // values it lowers, and a 0 that was 0 before is written too.
  EXPECT_EQ(Field("EndText"), "");
  EXPECT_EQ(Field("IntText"), "0");
}

TEST_F(Aging, WithoutTheStoreNothingAgesAndNothingIsRolled) {
  // An age whose year would bring three throws. None is scripted, because the refusal has to come
  // before the first one.
  setInt("Age", 33);
  Module1::chardbFile = dir.filePath("missing.rsd");
  EXPECT_FALSE(testing_support::Act(Module1::IncAge));
  // Not even the new age is logged: the store is read before anything is shown, so a refused call
  // leaves the log and the field as they were.
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(Field("AgeText"), "");
  EXPECT_EQ(seams.messages,
            std::vector<QString>{testing_support::StoreRefusal(Module1::chardbFile, "is missing")});
}

TEST_F(Aging, LossesAndGainsOfEveryCharacteristic) {
  struct Case {
    const char* code;
    const char* key;
    const char* field;
  };
  // clang-format off
  const Case cases[] = {
      // code key             field
      {"Str", "Strength",     "StrText"},
      {"Dex", "Dexterity",    "DexText"},
      {"End", "Endurance",    "EndText"},
      {"Int", "Intelligence", "IntText"},
      {"Edu", "Education",    "EduText"},
      {"Soc", "Social",       "SocText"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Gains work for all six codes, losses for four. Education and Social are passed over by
    // DecAttribute without a message or a log line.
    const bool lowered = QString(c.code) != "Edu" && QString(c.code) != "Soc";
    setInt(c.key, 9);
    fresh();
    // The amount after "+" is not read: one point a call.
    Module1::IncAttribute(QString("+2 ") + c.code);
    EXPECT_EQ(Module1::GetInt(c.key), 10);
    // Values are shown as a single digit, with letters from 10 on: 9 + 1 is "A", and 15 is "F" in
    // the next test.
    EXPECT_EQ(Field(c.field), "A");
    // Just the first line is compared, since a Social gain can log a noble title after it.
    // value(0) also gives an empty text instead of an invalid access if nothing was logged.
    EXPECT_EQ(LogLines().value(0), QString(c.code) + " +1");
    // Drops the line of the gain, so that the log compared below holds what DecAttribute wrote and
    // nothing else.
    fresh();
    Module1::DecAttribute(c.code);
    EXPECT_EQ(Module1::GetInt(c.key), lowered ? 9 : 10);
    EXPECT_EQ(Field(c.field), lowered ? "9" : "A");
    EXPECT_EQ(LogLines(),
              lowered ? QStringList{"Aging: " + QString(c.code) + " -1"} : QStringList{});
  }
}

TEST_F(Aging, GainsStopAtFifteen) {
  // At the limit the value stays at 15, but the gain is still logged and the field is still
  // written. It mirrors the losses at 0.
  setInt("Education", 15);
  Module1::IncAttribute("+1 Edu");
  EXPECT_EQ(Module1::GetInt("Education"), 15);
  EXPECT_EQ(Field("EduText"), "F");
  EXPECT_EQ(LogLines(), QStringList{"Edu +1"});
}

TEST_F(Aging, SocialGainRefreshesTheNobleTitleOfTheChosenSex) {
  struct Case {
    // Social is the value before the gain, while the title belongs to the value after it: 10
    // becomes 11, "Knight". A sex of -1 stands for none chosen.
    int sex, social;
    QStringList lines;
    const char* title;
  };
  // clang-format off
  const Case cases[] = {
      // sex social lines                                 title
      {0,    10,    {"Soc +1", "Noble Title=Knight"},     "Knight"},
      {1,    11,    {"Soc +1", "Noble Title=Baronetess"}, "Baronetess"},
      {0,    9,     {"Soc +1"},                           ""},
      {-1,   10,    {"Soc +1"},                           "unchanged"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("sex " + std::to_string(c.sex) + " Social " + std::to_string(c.social));
    // The title comes from the Male column for 0 and from the Female column for 1: Social 12 with
    // 1 is "Baronetess".
    sex = c.sex;
    setInt("Social", c.social);
    fields["NobilityText"] = "unchanged";
    fresh();
    Module1::IncAttribute("+1 Soc");
    EXPECT_EQ(LogLines(), c.lines);
    // Social 10 has no row in Nobility, so the field is emptied. Without a chosen sex there is no
    // lookup to show, and the text from before stays.
    EXPECT_EQ(Field("NobilityText"), c.title);
    EXPECT_EQ(Field("SocText"), Module1::Hx(c.social + 1));
  }
}

// A code outside the table, or a characteristic without a row in the store, changes nothing.
TEST_F(Aging, UnknownCodesAndMissingRowsChangeNothing) {
  // Strength stands for a known code without a row, and a missing Age for a character that cannot
  // grow older. The table and the other rows remain, so this is not the missing store that is
  // refused with a message.
  ExecSql(charDb(), "DELETE FROM Characteristics WHERE Attribute IN ('Strength', 'Age')");
  setInt("Education", 9);
  // An unknown code, no code at all, an empty text and a known code whose row is gone. None of
  // them may stop the call with an error.
  for (const char* text : {"+1 Luc", "+1", "", "+1 Str"}) Module1::IncAttribute(text);
  for (const char* code : {"Edu", "Soc", "Luc", "", "Str"}) Module1::DecAttribute(code);
  Module1::IncAge();
  EXPECT_TRUE(log.isEmpty());
  // Nothing in this test fills a field beforehand, so a single entry would mean that a call had
  // shown a value it could not store.
  EXPECT_TRUE(fields.isEmpty());
  // DecAttribute was called with "Edu" above, and a 9 shows that the value was not lowered.
  EXPECT_EQ(Module1::GetInt("Education"), 9);
  // Nine rows are what the deletion leaves. A tenth would mean that a gain or the new age had
  // inserted the missing row instead of passing it over.
  EXPECT_EQ(Query(charDb(), "SELECT count(*) FROM Characteristics"), QStringList{"9"});
  EXPECT_TRUE(seams.messages.empty());
}

}  // namespace
