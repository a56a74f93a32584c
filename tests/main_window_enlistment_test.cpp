// From Roll to the first assignment-year in the real main window: the roll of the
// characteristics, college, the merchant lines' hiring with the home starport's bars, the draft
// and the dead end, the merchant academy and an honours graduate's department.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <array>
#include <vector>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/log_window.h"
#include "tests/support/hands.h"
#include "tests/support/window_fixture.h"

namespace {

using testing_support::StoreTest;

// Small rules: every title and department skill is distinctive, so a wrong row shows.
const char* const kRules = R"sql(
CREATE TABLE Nobility (Social INTEGER, Male TEXT, Female TEXT);
INSERT INTO Nobility VALUES (11, 'Knight', 'Dame'), (12, 'Baron', 'Baroness'),
  (13, 'Marquis', 'Marchioness'), (14, 'Count', 'Countess'), (15, 'Duke', 'Duchess');
CREATE TABLE Ranks (Department TEXT, Rank INTEGER, Title TEXT, Prerequisites TEXT,
  ExamRoll INTEGER);
INSERT INTO Ranks VALUES
  ('Deck', 0, 'Deck Cadet', '', 9), ('Deck', 1, 'Fourth Officer', '', 7),
  ('Engineering', 0, 'Engineering Cadet', '', 9), ('Engineering', 1, 'Fourth Engineer', '', 7),
  ('Purser', 0, 'Purser Cadet', '', 9), ('Purser', 1, 'Third Purser', '', 7),
  ('Sales', 0, 'Sales Cadet', '', 9), ('Sales', 1, 'Sales Clerk', '', 7);
CREATE TABLE DepartmentSkills (Department TEXT, Roll INTEGER, Skill TEXT);
INSERT INTO DepartmentSkills VALUES
  ('Deck', 1, 'Vacc Suit'), ('Deck', 2, 'Ships Boat'), ('Deck', 3, 'Pilot'),
  ('Deck', 4, 'Navigation'), ('Deck', 5, 'Computer'), ('Deck', 6, 'Gunnery'),
  ('Engineering', 1, 'Mechanical'), ('Engineering', 2, 'Electronics'),
  ('Engineering', 3, 'Gravitics'), ('Engineering', 4, 'Engineering'),
  ('Engineering', 5, 'Computer'), ('Engineering', 6, 'Vacc Suit'),
  ('Purser', 1, 'Steward'), ('Purser', 2, 'Medical'), ('Purser', 3, 'Administration'),
  ('Purser', 4, 'Legal'), ('Purser', 5, 'Broker'), ('Purser', 6, 'Trader'),
  ('Sales', 1, 'Broker'), ('Sales', 2, 'Trader'), ('Sales', 3, 'Liaison'),
  ('Sales', 4, 'Administration'), ('Sales', 5, 'Legal'), ('Sales', 6, 'Bribery');
-- Nobody survives a route: the first assignment-year after a hire ends at once in death, so a
-- test of the hire stops right after it, on page 7, with three lines of the year.
CREATE TABLE SurvivalRoll (Department TEXT, Assignment TEXT, Roll INTEGER);
INSERT INTO SurvivalRoll VALUES ('Deck', 'Route', 99), ('Engineering', 'Route', 99),
  ('Purser', 'Route', 99), ('Sales', 'Route', 99), ('Free Trader', 'Route', 99);
)sql";

using testing_support::D1;
using testing_support::D2;
using testing_support::Die;

// Strength, Dexterity, Endurance, Intelligence, Education, Social.
using Characteristics = std::array<int, 6>;
// The arguments are not in array order by themselves: Dexterity and Endurance are fixed at 7 and
// Social defaults to 7, so Upp(7, 8, 10) is {7, 7, 7, 8, 10, 7}. The tests below vary just the
// values that the college, hiring and academy rolls look at.
Characteristics Upp(int str, int intel, int edu, int soc = 7) {
  return {str, 7, 7, intel, edu, soc};
}

// The values double as indices: they are passed to EnlistRadioButton() and used to read the
// vectors from LinesEnabled() and LinesOn(). The order must therefore stay that of the window's
// buttons, from 0 for MegaCorp to 5 for Free Trader.
enum Line { kMegacorp, kSector, kSubsector, kInterface, kFledgling, kFreeTrader };

// The first assignment-year that page 5 runs after a hire: a draw of 5, which is "Route" on every
// line for the characters here (Social 7, so no draw DM reaches another row), the position roll
// of an officer (passed, so it writes nothing), and a survival roll that falls short.
std::vector<Die> FatalYear(bool officer) {
  // An officer's year takes three rolls and a rating's two, so the flag must match the character.
  // With the wrong one the survival total is drawn for the wrong purpose, or a roll is left
  // waiting in the script.
  if (officer) return {D2(5), D2(12), D2(2)};
  return {D2(5), D2(2)};
}
// Appended to the expected log wherever FatalYear() was appended to the dice. The two belong
// together: a case that stops before page 5 gets neither.
const QStringList kFatalYear{"Assigned to Route", "Character suffered death",
                             "Press Roll to start over"};
// Page 5 has run when the career stands on page 7 with the year's lines.
constexpr int kFirstYearRan = 7;

// Takes the left side by value, so the dice lists held in the case tables are not changed when a
// year is added to them. The order matters, because the window draws the dice in the order
// scripted. A braced list cannot stand as an operand, so a caller without a named vector has to
// write std::vector<Die>{...}.
std::vector<Die> operator+(std::vector<Die> a, const std::vector<Die>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Drives the real window through its own buttons with scripted dice. A test goes through Roll(),
// ToPage1() and Apply() in that order, each helper leaving the window on the page the next one
// needs. Loops over cases reuse one window, so each new character also depends on Roll() clearing
// away the one before, apart from the choices that belong to the user.
class NewCharacterTest : public testing_support::WindowTest {
 protected:
  // The small rules are loaded for each test afresh, after the base class has set up. A test may
  // therefore alter a table through staticDb(), as the last one here does, without touching its
  // neighbours.
  void SetUp() override {
    WindowTest::SetUp();
    UseStaticSql(kRules);
  }

  // Adds to the dice still waiting and does not replace them. Roll() relies on this by calling it
  // six times before one click, and later tests queue a hire and the year after it in two calls.
  void Script(const std::vector<Die>& rolls) { seams.Rolls(rolls); }

  // Queues one two-dice total per characteristic, in the order of the array, before the single
  // click that uses all six.
  void Roll(const Characteristics& c) {
    for (int v : c) Script({D2(v)});
    QTest::mouseClick(main->UPPButton, Qt::LeftButton);
    // A roll left over here would be taken by the next page and shift every later result. Like any
    // ASSERT inside a helper, a failure returns from the helper alone; the calling test carries
    // on.
    ASSERT_TRUE(seams.dice.empty());
  }

  // Roll, then page 0's Continue with the college rolls given (none: the box stays clear).
  void ToPage1(const Characteristics& c, const std::vector<Die>& college = {}) {
    // Every character starts with a fresh roll, so a loop can call this whatever page the previous
    // character ended on, including after a death.
    Roll(c);
    // Set in both directions because Roll leaves the user's tick alone. Without the explicit
    // clear, a character who follows a college graduate would still have the box on and would ask
    // for dice that were not scripted.
    main->CollegeCheckBox->SetValue(!college.empty());
    Script(college);
    main->CollegeButton->click();
    ASSERT_EQ(main->PagePanel1->Value(), 1);
  }

  // Education 10 and Intelligence 8 graduate with honours on these rolls.
  static std::vector<Die> HonoursDegree() { return {D2(7), D2(5), D2(9), D1(3)}; }

  // The dice go in before the press, since the press rolls at once. Unlike Roll(), this does not
  // check that they were used up; callers look at seams.dice themselves when it matters.
  void Apply(Line line, const std::vector<Die>& rolls) {
    // A line that is already on is not clicked again. After a refusal the window may have moved
    // the choice by itself, and the press then tests that choice as it stands.
    if (!main->EnlistRadioButton(line)->Value()) main->EnlistRadioButton(line)->click();
    Script(rolls);
    main->EnlistButton->click();
  }

  // Log lines written since the mark.
  static QStringList Since(int mark) { return LogLines().mid(mark); }

  // One entry per line, indexed by Line. Enabled and on are read separately because they move
  // separately: all six lines can be open with none of them chosen.
  std::vector<bool> LinesEnabled() const {
    std::vector<bool> v;
    for (int i = 0; i < 6; ++i) v.push_back(main->EnlistRadioButton(i)->isEnabled());
    return v;
  }
  // The whole set is compared, not just the expected button, so two lines on at once, or one left
  // on after it was barred, shows up as a difference.
  std::vector<bool> LinesOn() const {
    std::vector<bool> v;
    for (int i = 0; i < 6; ++i) v.push_back(main->EnlistRadioButton(i)->Value());
    return v;
  }
};

// ---- Roll ----

struct RollCase {
  const char* name;
  Characteristics rolled;
  int sex;  // 0 Male, 1 Female, -1 neither button on
  // One character per characteristic in the order of the rolls, with letters from ten upward: {7,
  // 12, 2, 10, 11, 9} reads 7C2AB9. The test uses it for both the log lines and the text fields.
  const char* digits;
  const char* title;  // "" for none
};

// The cases sit around the start of the Nobility table, whose lowest row is Social 11: a 10 finds
// no title, an 11 gives Knight from the male column and a 12 gives Baroness from the female one.
// Social 12 with no sex chosen has a row but no column to read, so the title stays empty.
TEST_F(NewCharacterTest, RollShowsStoresAndLogsTheCharacterAndOpensTheCollegePage) {
  const RollCase cases[] = {
      {"plain", {7, 12, 2, 10, 11, 9}, 0, "7C2AB9", ""},
      {"Social 10, no title", {2, 3, 4, 5, 6, 10}, 0, "23456A", ""},
      {"Social 11 male", {8, 8, 8, 8, 8, 11}, 0, "88888B", "Knight"},
      {"Social 12 female", {9, 6, 5, 4, 3, 12}, 1, "96543C", "Baroness"},
      {"no sex chosen", {7, 7, 7, 7, 7, 12}, -1, "77777C", ""},
  };
  // The stored keys and the logged labels run in the same order but differ at the end: the value
  // is stored as Social and logged as Social Standing.
  const char* keys[] = {"Strength",     "Dexterity", "Endurance",
                        "Intelligence", "Education", "Social"};
  const char* labels[] = {
      "Strength=", "Dexterity=", "Endurance=", "Intelligence=", "Education=", "Social Standing="};
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sex >= 0) {
      main->SexRadioButton(c.sex)->click();
    } else {
      // The sex is kept from one character to the next, and the case before this one clicked
      // Female, so both buttons are switched off by value to reach the state where neither is on.
      main->SexRadioButton(0)->SetValue(false);
      main->SexRadioButton(1)->SetValue(false);
    }
    Roll(c.rolled);

    // The whole log is compared, not just the lines since a mark, so each pass through the loop
    // also shows that Roll starts the log again. The title line is present only when there is a
    // title, and it comes before the term heading.
    QStringList expected{"Age=18"};
    for (int i = 0; i < 6; ++i) expected << labels[i] + QString(QChar(c.digits[i]));
    if (*c.title) expected << QString("Noble Title=") + c.title;
    expected << "Term 0 Assignment 0";
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(BoldLines(), QStringList{"Term 0 Assignment 0"});

    platform::TextField* fields[] = {main->StrText, main->DexText, main->EndText,
                                     main->IntText, main->EduText, main->SocText};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(fields[i]->text(), QString(QChar(c.digits[i]))) << keys[i];
      // The number is stored as rolled, while the field shows a single digit: a 12 is kept as 12
      // and displayed as C.
      EXPECT_EQ(Module1::GetInt(keys[i]), c.rolled[i]) << keys[i];
    }
    EXPECT_EQ(main->NobilityText->text(), c.title);
    EXPECT_EQ(main->AgeText->text(), "18");
    EXPECT_EQ(Module1::GetInt("Age"), 18);
    EXPECT_EQ(main->TermText->text(), "0");
    EXPECT_EQ(Module1::GetInt("Term"), 0);
    EXPECT_EQ(Module1::GetInt("Assignment"), 0);
    // The college page is page 0 and its controls must be visible. The page number alone would not
    // be enough, because a dead end also returns to page 0 but with the placard hidden.
    EXPECT_EQ(main->PagePanel1->Value(), 0);
    EXPECT_FALSE(main->CollegePlacard->isHidden());
    EXPECT_FALSE(main->CollegeButton->isHidden());
    EXPECT_EQ(main->focusWidget(), main->UPPButton);
  }
}

TEST_F(NewCharacterTest, RollDiscardsThePreviousCharacterButKeepsTheUsersChoices) {
  // A first character refused by two lines, with a college year behind it.
  main->NameText->setText("Orrin Vale");
  main->SexRadioButton(1)->click();
  main->HomeStarportPopupMenu->SetListIndex(3);  // "D"
  // Education 9 admits on a 7, then Intelligence 5 fails to graduate on a 3. That year makes the
  // character 19, so the Age=18 expected after the next Roll is a real reset and not a value that
  // never moved.
  ToPage1(Upp(6, 5, 9), {D2(7), D2(3)});
  Apply(kSubsector, {D2(2)});
  ASSERT_FALSE(main->EnlistRadioButton(kSubsector)->isEnabled());
  // Fills every stored row, including flags this short career could not have set, such as Officer
  // and Academy. Whatever Roll forgets to clear then stays visible as a 1, a 9 or the word Sector.
  testing_support::ExecSql(charDb(),
                           "UPDATE Booleans SET Value=1; UPDATE Characteristics SET Value=9;"
                           "UPDATE Strings SET Value='Sector';");
  // These two fields are filled by hand for the same reason: a refused character has no line or
  // rank to show, so the checks for empty text below would otherwise pass without Roll doing
  // anything.
  main->LineText->setText("Sector");
  main->RankText->setText("E3");

  Roll({5, 5, 5, 5, 5, 5});
  EXPECT_EQ(LogLines(),
            (QStringList{"Age=18", "Strength=5", "Dexterity=5", "Endurance=5", "Intelligence=5",
                         "Education=5", "Social Standing=5", "Term 0 Assignment 0"}));
  EXPECT_EQ(BoldLines(), QStringList{"Term 0 Assignment 0"});
  for (const char* key : {"Officer", "College", "Academy", "Honors"})
    EXPECT_FALSE(Module1::GetBool(key)) << key;
  EXPECT_EQ(Module1::GetInt("Rank"), 0);
  // The table keeps two rows, the line first and the department second. Clearing means both hold
  // empty text; the rows themselves must still be there.
  EXPECT_EQ(testing_support::Query(charDb(), "SELECT Value FROM Strings"), (QStringList{"", ""}));
  EXPECT_EQ(main->LineText->text(), "");
  EXPECT_EQ(main->RankText->text(), "");
  // Every line opens again; the one chosen stays chosen.
  EXPECT_EQ(LinesEnabled(), std::vector<bool>(6, true));
  // The refusal on Subsector had moved the choice on to Interface, index 3, because starport D had
  // closed the two lines above. Roll opens the closed lines without moving that choice back.
  EXPECT_EQ(LinesOn(), (std::vector<bool>{false, false, false, true, false, false}));
  // The name, sex, home starport and college tick belong to the user.
  EXPECT_EQ(main->NameText->text(), "Orrin Vale");
  EXPECT_TRUE(main->SexRadioButton(1)->Value());
  EXPECT_EQ(main->HomeStarportPopupMenu->Text(), "D");
  EXPECT_TRUE(main->CollegeCheckBox->Value());
}

// ---- College ----

struct CollegeCase {
  const char* name;
  int intel, edu;
  std::vector<Die> dice = {};  // empty: the box stays clear
  QStringList log = {};
  // The age after the page: 18 if college was skipped or refused, 19 after a failed year, 22 after
  // a degree.
  int age;
  int education;
  const char* eduText;
  bool college = false, honours = false;
};

// The dice come in a fixed order: admission, graduation, honours and the gain in Education. A case
// lists just as many as its path reaches, so a denial has one, a failed year two and a degree
// four.
TEST_F(NewCharacterTest, CollegeOutcomes) {
  // The gains fit the die less 2, at least 1, plus 1 for Intelligence 9 and 1 for honours. A 1
  // with neither still gives 1, and a 6 with both gives 6 - 2 + 1 + 1 = 6. That 6 is logged in
  // full although Education only goes from 12 to 15. Honours with Education 5 is a different rule:
  // the result is lifted to 10, so the die of 3 appears as Edu +5.
  const CollegeCase cases[] = {
      {.name = "box clear: nothing rolled",
       .intel = 12,
       .edu = 12,
       .age = 18,
       .education = 12,
       .eduText = "C"},
      {.name = "Education 8 rolling 8 is denied",
       .intel = 7,
       .edu = 8,
       .dice = {D2(8)},
       .log = {"Denied admission to College"},
       .age = 18,
       .education = 8,
       .eduText = "8"},
      {.name = "Education 9 rolling 7 is admitted; Int 7 rolling 6 fails",
       .intel = 7,
       .edu = 9,
       .dice = {D2(7), D2(6)},
       .log = {"Admitted to College", "Failed to graduate from College", "Age=19"},
       .age = 19,
       .education = 9,
       .eduText = "9"},
      {.name = "Int 8 rolling 5 graduates; a low gain is still 1",
       .intel = 8,
       .edu = 9,
       .dice = {D2(7), D2(5), D2(9), D1(1)},
       .log = {"Admitted to College", "Graduated from College", "Edu +1", "Age=22"},
       .age = 22,
       .education = 10,
       .eduText = "A",
       .college = true},
      {.name = "Int 9 adds 1 to the gain",
       .intel = 9,
       .edu = 6,
       .dice = {D2(9), D2(7), D2(8), D1(6)},
       .log = {"Admitted to College", "Graduated from College", "Edu +5", "Age=22"},
       .age = 22,
       .education = 11,
       .eduText = "B",
       .college = true},
      {.name = "honours lift Education 5 to 10",
       .intel = 8,
       .edu = 5,
       .dice = {D2(9), D2(5), D2(10), D1(3)},
       .log = {"Admitted to College", "Graduated from College with honors", "Edu +5", "Age=22"},
       .age = 22,
       .education = 10,
       .eduText = "A",
       .college = true,
       .honours = true},
      {.name = "honours with Education 9 add one to a gain of 2",
       .intel = 8,
       .edu = 9,
       .dice = {D2(7), D2(5), D2(10), D1(4)},
       .log = {"Admitted to College", "Graduated from College with honors", "Edu +3", "Age=22"},
       .age = 22,
       .education = 12,
       .eduText = "C",
       .college = true,
       .honours = true},
      {.name = "Education 10 adds 1 to the honours roll; the gain stops at 15",
       .intel = 9,
       .edu = 12,
       .dice = {D2(7), D2(5), D2(9), D1(6)},
       .log = {"Admitted to College", "Graduated from College with honors", "Edu +6", "Age=22"},
       .age = 22,
       .education = 15,
       .eduText = "F",
       .college = true,
       .honours = true},
  };
  for (const CollegeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Roll(Upp(7, c.intel, c.edu));
    // Taken after Roll, so the characteristics are left out and the comparison covers just what
    // the college page wrote.
    int mark = LogLines().size();
    main->CollegeCheckBox->SetValue(!c.dice.empty());
    Script(c.dice);
    QTest::mouseClick(main->CollegeButton, Qt::LeftButton);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    // This looks at the whole log: college adds no bold heading of its own, whether it takes one
    // year or four, and the term stays 0 until the character is hired.
    EXPECT_EQ(BoldLines(), QStringList{"Term 0 Assignment 0"});
    EXPECT_EQ(main->PagePanel1->Value(), 1);
    EXPECT_EQ(Module1::GetInt("Age"), c.age);
    EXPECT_EQ(main->AgeText->text(), QString::number(c.age));
    EXPECT_EQ(Module1::GetInt("Education"), c.education);
    EXPECT_EQ(main->EduText->text(), c.eduText);
    EXPECT_EQ(Module1::GetBool("College"), c.college);
    EXPECT_EQ(Module1::GetBool("Honors"), c.honours);
    EXPECT_EQ(Module1::GetInt("Term"), 0);
  }
}

// A Return held on the college page takes its one step, however X reports the repeats: the page
// after it (the line's application, which would roll unscripted dice) is left alone.
TEST_F(NewCharacterTest, AHeldReturnOnTheCollegePageTakesOneStep) {
  for (const testing_support::HeldKey& held : testing_support::HeldKeys()) {
    // Sequences that amount to some other number of presses are passed over, since the single step
    // checked here is expected just of one press held down.
    if (held.presses != 1) continue;
    SCOPED_TRACE(held.name);
    Roll(Upp(7, 7, 7));
    main->CollegeCheckBox->SetValue(false);
    const int mark = LogLines().size();
    main->activateWindow();
    // Key events need an active window to reach the button. Stopping here keeps a window that
    // never became active from looking like a Return that was ignored.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    testing_support::SendAsThePlatform(Qt::Key_Return, held.events);
    EXPECT_EQ(main->PagePanel1->Value(), 1);
    // An empty log shows that the page after did not act. With the box clear the college page
    // writes nothing itself, so any line here would come from a second step.
    EXPECT_EQ(Since(mark), QStringList{});
  }
}

// ---- Page 1: the home starport ----

struct StarportCase {
  const char* starport;
  bool honours;
  // One flag per line, indexed by Line. Each step down from starport B closes one more line from
  // the top until E, and X closes the same three as E.
  std::vector<bool> enabled;
};

TEST_F(NewCharacterTest, HomeStarportBarsTheLargeLinesExceptToAnHonoursGraduate) {
  const std::vector<bool> all(6, true);
  const StarportCase cases[] = {
      {"A", false, all},
      {"B", false, all},
      {"C", false, {false, true, true, true, true, true}},
      {"D", false, {false, false, true, true, true, true}},
      {"E", false, {false, false, false, true, true, true}},
      {"X", false, {false, false, false, true, true, true}},
      {"C", true, all},
      {"X", true, all},
  };
  for (const StarportCase& c : cases) {
    SCOPED_TRACE(std::string(c.starport) + (c.honours ? " honours" : ""));
    // The design's choice: MegaCorp on.
    main->EnlistRadioButton(kMegacorp)->SetValue(true);
    main->HomeStarportPopupMenu->SetListIndex(main->HomeStarportPopupMenu->findText(c.starport));
    // Both kinds of case use the same characteristics, which are the ones HonoursDegree() needs.
    // The degree is then the one difference between the two rows for C and the two for X.
    ToPage1(Upp(7, 8, 10), c.honours ? HonoursDegree() : std::vector<Die>{});
    // When the bars close MegaCorp, its button goes off and no other line takes over the choice. A
    // refusal behaves differently: there the first open line is chosen at once.
    EXPECT_EQ(LinesEnabled(), c.enabled);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(main->EnlistRadioButton(i)->Value(), i == 0 && c.enabled[0]) << i;
    // Continue follows the choice made before the bars, so MegaCorp barred leaves it enabled.
    EXPECT_TRUE(main->EnlistButton->isEnabled());
  }
}

// Starport C closes MegaCorp, the line that was on when the page opened. Continue is still
// enabled, so it can be pressed with no line chosen, and that press must neither roll, log nor
// leave the page.
TEST_F(NewCharacterTest, ContinueWithTheChosenLineBarredRollsNothing) {
  main->HomeStarportPopupMenu->SetListIndex(2);  // "C"
  ToPage1(Upp(7, 7, 7));
  int mark = LogLines().size();
  main->EnlistButton->click();  // no dice scripted: a roll would fail the test
  EXPECT_EQ(Since(mark), QStringList{});
  EXPECT_EQ(main->PagePanel1->Value(), 1);
  EXPECT_EQ(main->LineText->text(), "");

  // The next character keeps no line on: page 1 then waits for a click.
  main->HomeStarportPopupMenu->SetListIndex(0);
  // The first character arrived with MegaCorp still on, which is why Continue was enabled. The
  // bars then turned it off and nothing turned it on again, so this character arrives with no line
  // on and Continue disabled, even though all six lines are open.
  ToPage1(Upp(7, 7, 7));
  EXPECT_EQ(LinesEnabled(), std::vector<bool>(6, true));
  EXPECT_EQ(LinesOn(), std::vector<bool>(6, false));
  EXPECT_FALSE(main->EnlistButton->isEnabled());
  QTest::mouseClick(main->EnlistRadioButton(kFledgling), Qt::LeftButton);
  EXPECT_TRUE(main->EnlistButton->isEnabled());
  EXPECT_TRUE(main->EnlistRadioButton(kFledgling)->Value());
}

// ---- Page 1: hiring ----

struct HireCase {
  const char* name;
  int str, intel;
  Line line;
  std::vector<Die> dice;  // the enlistment roll, then the department die where one is rolled
  QStringList log;
  // Where the hiring itself leads: 1 after a refusal, 2 where the academy is offered, 5 once a
  // department is assigned. A 5 also serves as the mark for an enlisted character, whose window
  // has already run on to page 7 by the time it is checked.
  int page;
  const char* lineText = "";  // after the press ("" when refused)
  const char* department = "";
};

TEST_F(NewCharacterTest, EachLineHiresOrRefusesWithTheStrengthAndIntelligenceDMs) {
  // Strength 7 adds 1 and Intelligence 6 adds 2; the values one lower add nothing. For MegaCorp a
  // 6 becomes 9 and is enough, while a 5 becomes 8 and is not. The other pairs bracket 8 for
  // Sector and 7 for the remaining lines, so a bound or a DM that is off by one changes a result.
  const HireCase cases[] = {
      {.name = "MegaCorp: DM 3 makes a 6 enough",
       .str = 7,
       .intel = 6,
       .line = kMegacorp,
       .dice = {D2(6)},
       .log = {"Hired by a Megacorporation line"},
       .page = 2,
       .lineText = "Megacorp"},
      {.name = "MegaCorp: DM 3 and a 5 fall short",
       .str = 7,
       .intel = 6,
       .line = kMegacorp,
       .dice = {D2(5)},
       .log = {"Rejected by a Megacorporation line"},
       .page = 1},
      {.name = "MegaCorp: Str 6 and Int 5 give no DM",
       .str = 6,
       .intel = 5,
       .line = kMegacorp,
       .dice = {D2(8)},
       .log = {"Rejected by a Megacorporation line"},
       .page = 1},
      {.name = "Sector at 8",
       .str = 6,
       .intel = 5,
       .line = kSector,
       .dice = {D2(8)},
       .log = {"Hired by a Sector line"},
       .page = 2,
       .lineText = "Sector"},
      {.name = "Sector below 8",
       .str = 6,
       .intel = 5,
       .line = kSector,
       .dice = {D2(7)},
       .log = {"Rejected by a Sector line"},
       .page = 1},
      {.name = "Subsector at 7, department die 1",
       .str = 6,
       .intel = 5,
       .line = kSubsector,
       .dice = {D2(7), D1(1)},
       .log = {"Hired by a Subsector line", "Term 1 Assignment 1", "Assigned to Purser Department",
               "Promoted to E1"},
       .page = 5,
       .lineText = "Subsector",
       .department = "Purser"},
      {.name = "Subsector below 7",
       .str = 6,
       .intel = 5,
       .line = kSubsector,
       .dice = {D2(6)},
       .log = {"Rejected by a Subsector line"},
       .page = 1},
      {.name = "Interface, department die 4",
       .str = 6,
       .intel = 5,
       .line = kInterface,
       .dice = {D2(7), D1(4)},
       .log = {"Hired by an Interface line", "Term 1 Assignment 1",
               "Assigned to Engineering Department", "Promoted to E1"},
       .page = 5,
       .lineText = "Interface",
       .department = "Engineering"},
      {.name = "Interface below 7",
       .str = 6,
       .intel = 5,
       .line = kInterface,
       .dice = {D2(6)},
       .log = {"Rejected by an Interface line"},
       .page = 1},
      {.name = "Fledgling: Str 7 alone gives 1",
       .str = 7,
       .intel = 5,
       .line = kFledgling,
       .dice = {D2(6), D1(6)},
       .log = {"Hired by a Fledgling line", "Term 1 Assignment 1",
               "Assigned to Engineering Department", "Promoted to E1"},
       .page = 5,
       .lineText = "Fledgling",
       .department = "Engineering"},
      {.name = "Fledgling below 7",
       .str = 7,
       .intel = 5,
       .line = kFledgling,
       .dice = {D2(5)},
       .log = {"Rejected by a Fledgling line"},
       .page = 1},
      {.name = "Free Trader: Int 6 alone gives 2, no department die",
       .str = 6,
       .intel = 6,
       .line = kFreeTrader,
       .dice = {D2(5)},
       .log = {"Hired by a Free Trader", "Term 1 Assignment 1",
               "Assigned to Free Trader Department", "Promoted to E1"},
       .page = 5,
       .lineText = "Free Trader",
       .department = "Free Trader"},
      {.name = "Free Trader below 7",
       .str = 6,
       .intel = 6,
       .line = kFreeTrader,
       .dice = {D2(4)},
       .log = {"Rejected by a Free Trader"},
       .page = 1},
  };
  for (const HireCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new character for each case, which also opens the line that the previous case may have
    // closed. Without that, a second try on a line that had refused would find it barred.
    ToPage1(Upp(c.str, c.intel, 7));
    int mark = LogLines().size();
    bool enlisted = c.page == 5;
    // Page 5 runs as part of the same press, so the year's dice must be waiting before it. A
    // MegaCorp or Sector hire stops at page 2 and would leave them unused.
    Apply(c.line, enlisted ? c.dice + FatalYear(false) : c.dice);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), enlisted ? c.log + kFatalYear : c.log);
    EXPECT_EQ(main->PagePanel1->Value(), enlisted ? kFirstYearRan : c.page);
    EXPECT_EQ(main->LineText->text(), c.lineText);
    EXPECT_EQ(main->DepartmentText->text(), c.department);
    // The line is stored as soon as it hires, the department only when one is assigned. After a
    // MegaCorp hire the rows are therefore Megacorp and an empty text, and after a refusal both
    // are empty.
    EXPECT_EQ(testing_support::Query(charDb(), "SELECT Value FROM Strings"),
              (QStringList{c.lineText, c.department}));
    EXPECT_EQ(main->RankText->text(), enlisted ? "E1" : "");
    EXPECT_EQ(Module1::GetInt("Rank"), enlisted ? 1 : 0);
    EXPECT_EQ(Module1::GetInt("Term"), enlisted ? 1 : 0);
    EXPECT_EQ(Module1::GetInt("Assignment"), enlisted ? 1 : 0);
    EXPECT_EQ(main->TermText->text(), enlisted ? "1" : "0");
    QStringList bold{"Term 0 Assignment 0"};
    if (enlisted) bold << "Term 1 Assignment 1";
    EXPECT_EQ(BoldLines(), bold);
    if (c.page == 1) {
      // The refused line closes and the first open line is chosen for the next press.
      std::vector<bool> open(6, true);
      open[c.line] = false;
      EXPECT_EQ(LinesEnabled(), open);
      // Only the refused line is closed here, so the first open one is MegaCorp, or Sector when
      // MegaCorp itself refused.
      EXPECT_EQ(LinesOn()[c.line == kMegacorp ? kSector : kMegacorp], true);
      EXPECT_EQ(LinesOn()[c.line], false);
      EXPECT_TRUE(main->EnlistButton->isEnabled());
    }
  }
}

struct TermStartCase {
  const char* name;
  Characteristics upp;
  std::vector<Die> college;
  Line line;
  std::vector<Die> dice;
  QStringList log;
  int age;
};

// What a character did at college carries over into the hire. A failed year has used up assignment
// 1, so service starts at assignment 2. A degree leads past page 2 straight to the department,
// even on MegaCorp and Sector, which offer the academy to others.
TEST_F(NewCharacterTest, CollegeDecidesTheFirstAssignmentYearAndTheDepartmentDM) {
  // The graduates' department die gets 1 added: on MegaCorp a 3 counts as 4 and gives Sales, and
  // on Sector a 6 counts as 7 and gives Engineering, so the lookup has to cope with a 7. The
  // honours graduate's 2 would reach only 5 with the DMs of 3, well short of 9. The hire succeeds
  // all the same, but the roll is still made and must be scripted.
  const TermStartCase cases[] = {
      {.name = "a failed college year counts as assignment 1",
       .upp = Upp(7, 7, 9),
       .college = {D2(7), D2(3)},
       .line = kSubsector,
       .dice = {D2(6), D1(1)},
       .log = {"Hired by a Subsector line", "Term 1 Assignment 2", "Assigned to Purser Department",
               "Promoted to E1"},
       .age = 19},
      {.name = "a graduate skips the academy; its department die gets +1",
       .upp = Upp(7, 8, 9),
       .college = {D2(7), D2(5), D2(9), D1(1)},
       .line = kMegacorp,
       .dice = {D2(6), D1(3)},
       .log = {"Hired by a Megacorporation line", "Term 1 Assignment 1",
               "Assigned to Sales Department", "Promoted to E1"},
       .age = 22},
      {.name = "a graduate hired by Sector",
       .upp = Upp(7, 8, 9),
       .college = {D2(7), D2(5), D2(9), D1(1)},
       .line = kSector,
       .dice = {D2(5), D1(6)},
       .log = {"Hired by a Sector line", "Term 1 Assignment 1",
               "Assigned to Engineering Department", "Promoted to E1"},
       .age = 22},
      {.name = "an honours graduate is hired whatever the roll",
       .upp = Upp(7, 8, 10),
       .college = HonoursDegree(),
       .line = kMegacorp,
       .dice = {D2(2), D1(1)},
       .log = {"Hired by a Megacorporation line", "Term 1 Assignment 1",
               "Assigned to Purser Department", "Promoted to E1"},
       .age = 22},
  };
  for (const TermStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    ToPage1(c.upp, c.college);
    int mark = LogLines().size();
    // None of these cases stops at the academy, so the year is added without a condition. All of
    // them enter as E1 and not as officers, hence no position roll.
    Apply(c.line, c.dice + FatalYear(false));
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log + kFatalYear);
    EXPECT_EQ(main->PagePanel1->Value(), kFirstYearRan);
    EXPECT_EQ(Module1::GetInt("Age"), c.age);
    EXPECT_EQ(main->RankText->text(), "E1");
  }
}

TEST_F(NewCharacterTest, RefusalsMoveTheChoiceAndAHireReopensEveryLine) {
  // Starport D bars MegaCorp and Sector; a refusal on Subsector moves on to Interface.
  main->HomeStarportPopupMenu->SetListIndex(3);
  ToPage1(Upp(6, 5, 7));
  // Strength 6 and Intelligence 5 give no DM, so the 6 stays a 6 and misses the 7 that Subsector
  // asks for.
  Apply(kSubsector, {D2(6)});
  EXPECT_EQ(LinesEnabled(), (std::vector<bool>{false, false, false, true, true, true}));
  EXPECT_EQ(LinesOn(), (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(main->PagePanel1->Value(), 1);

  // A hire on the line now chosen opens all six again; the hired line stays on.
  int mark = LogLines().size();
  Script({D2(7), D1(2)});
  Script(FatalYear(false));
  // Pressed directly and not through Apply(), so that the hire is made on the line the refusal
  // chose and not on one the test picked.
  main->EnlistButton->click();
  EXPECT_EQ(Since(mark), (QStringList{"Hired by an Interface line", "Term 1 Assignment 1",
                                      "Assigned to Purser Department", "Promoted to E1"} +
                          kFatalYear));
  EXPECT_EQ(LinesEnabled(), std::vector<bool>(6, true));
  EXPECT_EQ(LinesOn(), (std::vector<bool>{false, false, false, true, false, false}));

  // With every line open, refusing Free Trader moves the choice back to MegaCorp.
  main->HomeStarportPopupMenu->SetListIndex(0);
  // A new character at a starport that bars nothing. The choice after a refusal is looked for from
  // the top of the list, not onward from the refused line, so even the last line leads back to
  // MegaCorp.
  ToPage1(Upp(6, 5, 7));
  Apply(kFreeTrader, {D2(3)});
  EXPECT_EQ(LinesOn(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(LinesEnabled(), (std::vector<bool>{true, true, true, true, true, false}));
}

struct LastLineCase {
  int die;
  bool drafted;
};

TEST_F(NewCharacterTest, RefusingTheLastOpenLineEndsInTheDraftOrADeadEnd) {
  // Only the 5 drafts. The 6 matters as much as the 1: it shows that the 5 is an exact match and
  // not a minimum.
  const LastLineCase cases[] = {{5, true}, {1, false}, {6, false}};
  for (const LastLineCase& c : cases) {
    SCOPED_TRACE(c.die);
    main->HomeStarportPopupMenu->SetListIndex(5);  // "X": Interface and smaller only
    ToPage1(Upp(6, 5, 7));
    int mark = LogLines().size();
    // No DM applies to this character, so a 2 is refused every time. Each refusal moves the choice
    // down one line, and the next two presses use the choice the window made.
    Apply(kInterface, {D2(2)});
    EXPECT_TRUE(main->EnlistRadioButton(kFledgling)->Value());
    Script({D2(2)});
    main->EnlistButton->click();
    EXPECT_TRUE(main->EnlistRadioButton(kFreeTrader)->Value());
    // The last press takes two rolls: the refusal, and then the draft die, which is thrown only
    // because no line is left open.
    Script({D2(2), D1(c.die)});
    if (c.drafted) Script(FatalYear(false));
    main->EnlistButton->click();
    EXPECT_TRUE(seams.dice.empty());

    QStringList expected{"Rejected by an Interface line", "Rejected by a Fledgling line",
                         "Rejected by a Free Trader", "Failed all hiring attempts"};
    if (c.drafted) {
      expected << "Drafted into Free Traders"
               << "Term 1 Assignment 1"
               << "Assigned to Free Trader Department"
               << "Promoted to E1" << kFatalYear;
    } else {
      expected << "Press Roll to start over";
    }
    EXPECT_EQ(Since(mark), expected);
    // The last line refused is off like the others: no line is chosen any more.
    EXPECT_EQ(LinesOn(), std::vector<bool>(6, false));
    if (c.drafted) {
      EXPECT_EQ(main->PagePanel1->Value(), kFirstYearRan);
      EXPECT_EQ(main->LineText->text(), "Free Trader");
      EXPECT_EQ(main->DepartmentText->text(), "Free Trader");
      EXPECT_EQ(main->RankText->text(), "E1");
      EXPECT_EQ(testing_support::Query(charDb(), "SELECT Value FROM Strings"),
                (QStringList{"Free Trader", "Free Trader"}));
      EXPECT_EQ(Module1::GetInt("Term"), 1);
      EXPECT_EQ(BoldLines(), (QStringList{"Term 0 Assignment 0", "Term 1 Assignment 1"}));
      // The draft hires nobody: the lines stay closed.
      EXPECT_EQ(LinesEnabled(), std::vector<bool>(6, false));
    } else {
      // Back on page 0 as after Roll, but with the college placard hidden, so the career cannot go
      // on from here and only Roll leads further.
      EXPECT_EQ(main->PagePanel1->Value(), 0);
      EXPECT_TRUE(main->CollegePlacard->isHidden());
      EXPECT_EQ(LinesEnabled(), std::vector<bool>(6, true));
      EXPECT_EQ(main->LineText->text(), "");
      EXPECT_EQ(main->RankText->text(), "");
      EXPECT_EQ(Module1::GetInt("Term"), 0);
      // A dead end opens the lines and returns to term 0 but does not wipe the character. The
      // characteristics stay as rolled until the next Roll replaces them.
      EXPECT_EQ(Module1::GetInt("Strength"), 6);
    }
  }
}

// ---- Page 2: the merchant academy ----

struct AcademyCase {
  const char* name;
  Characteristics upp;
  // Gives the character a college year that was begun and failed, which puts the age and the
  // assignment one ahead before the academy is reached.
  bool failedCollegeYear = false;
  bool tried = false;
  std::vector<Die> dice;
  QStringList log;
  int page;
  int age;
  const char* department;
  // Either E1, the title of rank 1 in the department, or empty while an honours graduate has yet
  // to choose a department.
  const char* rank;
  int term, assignment;
  QStringList skills = {};
  bool academy = false, honours = false;
};

// The dice run in this order: admission, graduation, honours, the gain, the department and three
// skills. A denial or a failure drops to the department die at once, and an honours graduate stops
// after the gain because the department is chosen by hand on page 4.
TEST_F(NewCharacterTest, AcademyOutcomes) {
  // In the cases that reach page 5 the calendar adds up: age is 18 plus 4 for each full term plus
  // 1 for each earlier assignment. Term 2 Assignment 2 gives 18 + 4 + 1 = 23. The skills can be
  // traced through the rules too: the first graduate's department die of 6 counts as 7 and gives
  // Engineering, then 1, 2, 1 draw Mechanical, Electronics and Mechanical, which makes
  // Mechanical-2 and Electronics-1.
  const AcademyCase cases[] = {
      {.name = "not tried",
       .upp = Upp(7, 7, 7),
       .dice = {D1(4)},
       .log = {"Term 1 Assignment 1", "Assigned to Sales Department", "Promoted to E1"},
       .page = 5,
       .age = 18,
       .department = "Sales",
       .rank = "E1",
       .term = 1,
       .assignment = 1},
      {.name = "not tried after a failed college year",
       .upp = Upp(7, 7, 7),
       .failedCollegeYear = true,
       .dice = {D1(1)},
       .log = {"Term 1 Assignment 2", "Assigned to Purser Department", "Promoted to E1"},
       .page = 5,
       .age = 19,
       .department = "Purser",
       .rank = "E1",
       .term = 1,
       .assignment = 2},
      {.name = "Education 9 rolling 8 is denied",
       .upp = Upp(7, 7, 9),
       .tried = true,
       .dice = {D2(8), D1(5)},
       .log = {"Term 1 Assignment 1", "Denied admission to Academy",
               "Assigned to Engineering Department", "Promoted to E1"},
       .page = 5,
       .age = 18,
       .department = "Engineering",
       .rank = "E1",
       .term = 1,
       .assignment = 1},
      {.name = "Education 10 rolling 7 is admitted; Int 7 rolling 8 fails",
       .upp = Upp(7, 7, 10),
       .tried = true,
       .dice = {D2(7), D2(8), D1(2)},
       .log = {"Term 1 Assignment 1", "Admitted to Merchant Academy",
               "Failed to graduate from Academy", "Age=19", "Term 1 Assignment 2",
               "Assigned to Purser Department", "Promoted to E1"},
       .page = 5,
       .age = 19,
       .department = "Purser",
       .rank = "E1",
       .term = 1,
       .assignment = 2},
      {.name = "a failed academy year after a failed college year",
       .upp = Upp(7, 7, 10),
       .failedCollegeYear = true,
       .tried = true,
       .dice = {D2(9), D2(8), D1(2)},
       .log = {"Term 1 Assignment 2", "Admitted to Merchant Academy",
               "Failed to graduate from Academy", "Age=20", "Term 1 Assignment 3",
               "Assigned to Purser Department", "Promoted to E1"},
       .page = 5,
       .age = 20,
       .department = "Purser",
       .rank = "E1",
       .term = 1,
       .assignment = 3},
      {.name = "graduate: department die +1, O1, three skills, term 2",
       .upp = Upp(7, 8, 10),
       .tried = true,
       .dice = {D2(7), D2(7), D2(8), D1(5), D1(6), D1(1), D1(2), D1(1)},
       .log = {"Term 1 Assignment 1", "Admitted to Merchant Academy", "Graduated from Academy",
               "Edu +2", "Age=22", "Assigned to Engineering Department",
               "Promoted to Fourth Engineer", "Mechanical +1", "Electronics +1", "Mechanical +1",
               "Term 2 Assignment 1"},
       .page = 5,
       .age = 22,
       .department = "Engineering",
       .rank = "Fourth Engineer",
       .term = 2,
       .assignment = 1,
       .skills = {"Mechanical-2", "Electronics-1"},
       .academy = true},
      {.name = "graduate after a failed college year",
       .upp = Upp(7, 9, 10),
       .failedCollegeYear = true,
       .tried = true,
       .dice = {D2(7), D2(7), D2(7), D1(1), D1(1), D1(6), D1(5), D1(4)},
       .log = {"Term 1 Assignment 2", "Admitted to Merchant Academy", "Graduated from Academy",
               "Edu +1", "Age=23", "Assigned to Purser Department", "Promoted to Third Purser",
               "Trader +1", "Broker +1", "Legal +1", "Term 2 Assignment 2"},
       .page = 5,
       .age = 23,
       .department = "Purser",
       .rank = "Third Purser",
       .term = 2,
       .assignment = 2,
       .skills = {"Trader-1", "Broker-1", "Legal-1"},
       .academy = true},
      {.name = "honours: the department waits for page 4; the gain stops at 15",
       .upp = Upp(7, 9, 14),
       .tried = true,
       .dice = {D2(7), D2(7), D2(8), D1(6)},
       .log = {"Term 1 Assignment 1", "Admitted to Merchant Academy",
               "Graduated from Academy with honors", "Edu +4", "Age=22"},
       .page = 4,
       .age = 22,
       .department = "",
       .rank = "",
       .term = 1,
       .assignment = 1,
       .academy = true,
       .honours = true},
  };
  // The checks after the loop read the character left by the final case, so the honours graduate
  // must stay last in the table: Education 14 and a gain of 4 make 18, held at 15.
  for (const AcademyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The 9 admits even a character with Education 7, and the 2 is low enough to fail every
    // Intelligence in the table, so one pair of dice serves all the cases with a lost year.
    ToPage1(c.upp, c.failedCollegeYear ? std::vector<Die>{D2(9), D2(2)} : std::vector<Die>{});
    // A 12 is a hire whatever the characteristics, and MegaCorp is one of the two lines that lead
    // to the academy page.
    Apply(kMegacorp, {D2(12)});
    ASSERT_EQ(main->PagePanel1->Value(), 2);
    int mark = LogLines().size();
    main->AcademyCheckBox->SetValue(c.tried);
    // A plain graduate becomes an officer on this page, but an honours graduate not until page 4.
    // The difference decides whether the year needs a position roll.
    bool commissioned = c.academy && !c.honours;
    Script(c.page == 5 ? c.dice + FatalYear(commissioned) : c.dice);
    QTest::mouseClick(main->AcademyButton, Qt::LeftButton);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.page == 5 ? c.log + kFatalYear : c.log);
    EXPECT_EQ(main->PagePanel1->Value(), c.page == 5 ? kFirstYearRan : c.page);
    EXPECT_EQ(Module1::GetInt("Age"), c.age);
    EXPECT_EQ(main->AgeText->text(), QString::number(c.age));
    EXPECT_EQ(main->LineText->text(), "Megacorp");
    EXPECT_EQ(main->DepartmentText->text(), c.department);
    EXPECT_EQ(main->RankText->text(), c.rank);
    EXPECT_EQ(Module1::GetInt("Term"), c.term);
    EXPECT_EQ(Module1::GetInt("Assignment"), c.assignment);
    EXPECT_EQ(Module1::GetSkills(), c.skills);
    EXPECT_EQ(Module1::GetBool("Academy"), c.academy);
    EXPECT_EQ(Module1::GetBool("Honors"), c.honours);
    EXPECT_EQ(Module1::GetBool("Officer"), commissioned);
    // Rank 1 stands for both E1 and the first officer grade; the Officer flag checked above is
    // what tells them apart. The honours graduate is still at 0 here, with no department to hold a
    // rank in.
    EXPECT_EQ(Module1::GetInt("Rank"), commissioned ? 1 : c.page == 5 ? 1 : 0);
    // Collected from the log itself, so the check works in both directions for any number of
    // headings: each line that starts with Term is bold, and no other line is.
    QStringList termLines;
    for (const QString& line : LogLines())
      if (line.startsWith("Term ")) termLines << line;
    EXPECT_EQ(BoldLines(), termLines);
  }
  // The gain is logged as rolled but Education shows one digit.
  EXPECT_EQ(Module1::GetInt("Education"), 15);
  EXPECT_EQ(main->EduText->text(), "F");
}

// ---- Page 4: an honours graduate's department ----

struct HonoursCase {
  // The index passed to HonorsRadioButton(), in the order of the page's buttons.
  int member;
  const char* department;
  const char* title;
  std::vector<Die> skillDice;
  QStringList skillLines;
};

TEST_F(NewCharacterTest, AnAcademyHonoursGraduateChoosesTheDepartmentAndIsCommissioned) {
  // clang-format off
  const HonoursCase cases[] = {
      // member department     title              skillDice              skillLines
      {0,       "Deck",        "Fourth Officer",  {D1(3), D1(4), D1(3)}, {"Pilot +1", "Navigation +1", "Pilot +1"}},
      {1,       "Engineering", "Fourth Engineer", {D1(6), D1(5), D1(6)}, {"Vacc Suit +1", "Computer +1", "Vacc Suit +1"}},
      {2,       "Purser",      "Third Purser",    {D1(2), D1(1), D1(2)}, {"Medical +1", "Steward +1", "Medical +1"}},
  };
  // clang-format on
  bool first = true;
  for (const HonoursCase& c : cases) {
    SCOPED_TRACE(c.department);
    ToPage1(Upp(7, 9, 10));
    Apply(kSector, {D2(12)});
    main->AcademyCheckBox->SetValue(true);
    // Admission, graduation, honours and gain, as on the academy page above: with Education 10 and
    // Intelligence 9 the 7, 7 and 8 are just enough for honours. There is no department die, since
    // the choice on page 4 replaces it.
    Script({D2(7), D2(7), D2(8), D1(3)});
    main->AcademyButton->click();
    ASSERT_EQ(main->PagePanel1->Value(), 4);
    // A fresh window has no department on and Continue off; later characters find the last
    // choice still made.
    EXPECT_EQ(main->HonorsButton->isEnabled(), !first);
    first = false;

    // Taken once page 4 is open, so the expected lines begin with the department chosen and leave
    // out the academy's own.
    int mark = LogLines().size();
    QTest::mouseClick(main->HonorsRadioButton(c.member), Qt::LeftButton);
    EXPECT_TRUE(main->HonorsButton->isEnabled());
    // The three skill draws come before the year, and the year is an officer's, with its position
    // roll. The new term is logged only after the skills.
    Script(c.skillDice + FatalYear(true));
    QTest::mouseClick(main->HonorsButton, Qt::LeftButton);
    EXPECT_TRUE(seams.dice.empty());
    QStringList expected{QString("Selected ") + c.department + " Department",
                         QString("Promoted to ") + c.title};
    expected << c.skillLines << "Term 2 Assignment 1" << kFatalYear;
    EXPECT_EQ(Since(mark), expected);
    EXPECT_EQ(main->PagePanel1->Value(), kFirstYearRan);
    EXPECT_EQ(main->DepartmentText->text(), c.department);
    EXPECT_EQ(main->RankText->text(), c.title);
    EXPECT_EQ(testing_support::Query(charDb(), "SELECT Value FROM Strings"),
              (QStringList{"Sector", c.department}));
    EXPECT_TRUE(Module1::GetBool("Officer"));
    EXPECT_EQ(Module1::GetInt("Rank"), 1);
    EXPECT_EQ(Module1::GetInt("Term"), 2);
    EXPECT_EQ(Module1::GetInt("Assignment"), 1);
    // Three draws but two entries, because each case draws its first skill twice. The repeat
    // raises the level of the skill already held and does not list it again.
    EXPECT_EQ(Module1::GetSkills().size(), 2);
  }
}

TEST_F(NewCharacterTest, ACommissionSkillDrawThatFindsNoRowAddsAndLogsNothing) {
  // Removes the row a 6 would find in Deck before any character is made. Rolls 1 to 5 keep their
  // skills.
  testing_support::ExecSql(staticDb(),
                           "DELETE FROM DepartmentSkills WHERE Department = 'Deck' AND Roll = 6");
  ToPage1(Upp(7, 9, 10));
  Apply(kSector, {D2(12)});
  main->AcademyCheckBox->SetValue(true);
  Script({D2(7), D2(7), D2(8), D1(3)});
  main->AcademyButton->click();
  ASSERT_EQ(main->PagePanel1->Value(), 4);

  int mark = LogLines().size();
  QTest::mouseClick(main->HonorsRadioButton(0), Qt::LeftButton);
  // Two draws that miss surround one that hits: the 3 finds Pilot, both 6s find nothing. The
  // misses still use up their dice and are not drawn again, so exactly three skill dice are needed
  // before the year's.
  Script(std::vector<Die>{D1(6), D1(3), D1(6)} + FatalYear(true));
  QTest::mouseClick(main->HonorsButton, Qt::LeftButton);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark), QStringList({"Selected Deck Department", "Promoted to Fourth Officer",
                                      "Pilot +1", "Term 2 Assignment 1"}) +
                             kFatalYear);
  // One skill at level 1 and no nameless entry for the misses. The commission itself goes through
  // as usual, with the title and the new term in the log.
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Pilot-1"});
}

}  // namespace
