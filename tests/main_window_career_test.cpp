// The career inside a term and at its end, in the real main window: the assignment-year of
// page 5, the choice pages 3, 6, 8 and 9, the skill picker, reenlistment, mustering out and the
// blade and gun sheets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/widgets/waiting.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/fixture.h"
#include "tests/support/hands.h"
#include "tests/support/window_fixture.h"

namespace {

using platform::PopupMenu;
using platform::PushButton;
using platform::RadioButton;
using platform::TextArea;

// Small rules whose every row tells where it came from. Yearly targets are the same for every
// department and assignment: survival 5 (2 to 4 die, 5 is an injury), skill 8, bonus 9.
const char* const kRules = R"sql(
CREATE TABLE Skills (Name TEXT, Description TEXT DEFAULT '', Special TEXT DEFAULT '');
INSERT INTO Skills VALUES
  ('Rifle', 'Long gun for aimed fire.', 'Gun Combat'),
  ('Handgun', 'Three kinds of pistol.', 'Gun Combat'),
  ('Laser Weapons', '', 'Gun Combat'),
  ('Dagger', 'Short knife.', 'Blade Combat'),
  ('Cutlass', 'Shipboard sword.', 'Blade Combat');
CREATE TABLE Blades (Blade TEXT, Description TEXT);
INSERT INTO Blades VALUES ('Cutlass', 'A broad blade for boarding actions.'),
  ('Dagger', 'A blade for close work.');
CREATE TABLE Guns (Gun TEXT, Description TEXT);
INSERT INTO Guns VALUES ('Shotgun', 'Smooth bore, shot or slugs.'), ('Revolver', 'Six chambers.');
CREATE TABLE Nobility (Social INTEGER, Male TEXT, Female TEXT);
INSERT INTO Nobility VALUES (11, 'Knight', 'Dame'), (12, 'Baron', 'Baroness'),
  (13, 'Marquis', 'Marchioness'), (14, 'Count', 'Countess'), (15, 'Duke', 'Duchess');
CREATE TABLE Ranks (Department TEXT, Rank INTEGER, Title TEXT, Prerequisites TEXT DEFAULT '',
  ExamRoll INTEGER);
INSERT INTO Ranks (Department, Rank, Title, ExamRoll) VALUES
  ('Deck', 0, 'Deck Cadet', 9), ('Deck', 1, 'Fourth Officer', 7), ('Deck', 2, 'Third Officer', 8),
  ('Deck', 3, 'Second Officer', 8), ('Deck', 4, 'First Officer', 9),
  ('Deck', 5, 'Deck Master', 10), ('Deck', 6, 'Deck Commodore', 10),
  ('Deck', 7, 'Deck Admiral', 11),
  ('Engineering', 0, 'Engineering Cadet', 9), ('Engineering', 1, 'Fourth Engineer', 7),
  ('Engineering', 2, 'Third Engineer', 8), ('Engineering', 3, 'Second Engineer', 8),
  ('Engineering', 4, 'Chief Engineer', 9),
  ('Sales', 0, 'Sales Cadet', 9), ('Sales', 1, 'Sales Clerk', 7), ('Sales', 2, 'Sales Agent', 8),
  ('Sales', 3, 'Sales Manager', 8), ('Sales', 4, 'Sales Director', 9),
  ('Administration', 0, 'Admin Cadet', 9), ('Administration', 1, 'Clerk', 7),
  ('Purser', 0, 'Purser Cadet', 9), ('Purser', 1, 'Junior Purser', 7),
  ('Free Trader', 0, 'Apprentice Officer', 9), ('Free Trader', 1, 'Junior Officer', 9),
  ('Free Trader', 2, 'Second Mate', 8), ('Free Trader', 3, 'First Mate', 8),
  ('Free Trader', 4, 'Executive Officer', 9), ('Free Trader', 5, 'Captain', 10),
  ('Free Trader', 6, 'Owner/Captain', 11);
CREATE TABLE DepartmentSkills (Department TEXT, Roll INTEGER, Skill TEXT);
INSERT INTO DepartmentSkills VALUES
  ('Deck', 1, 'Ships Boat'), ('Deck', 2, 'Pilot'), ('Deck', 3, 'Navigation'),
  ('Engineering', 1, 'Mechanical'), ('Engineering', 2, 'Gravitics'),
  ('Purser', 1, 'Steward'), ('Sales', 1, 'Bribery'), ('Administration', 1, 'Legal');
CREATE TABLE ServiceSkills (Category TEXT, Roll INTEGER, Skill TEXT);
INSERT INTO ServiceSkills VALUES
  ('Merchant Life', 1, 'Carousing'), ('Merchant Life', 2, 'Gun Combat'),
  ('Merchant Life', 3, '+1 Edu'), ('Merchant Life', 5, 'Blade Combat'),
  ('Merchant Life', 6, 'Vehicle'),
  ('Shipboard Life', 1, 'Vacc Suit'), ('Planet Bound Life', 1, 'Streetwise'),
  ('Master Skills', 1, 'Navigation'), ('Mercantile Skills', 1, 'Broker'),
  ('Officer Skills', 1, 'Liaison'), ('Medical Skills', 1, 'Medical'),
  ('Free Trader Life', 1, 'Forgery'), ('Free Trader Service', 1, 'Gunnery'),
  ('Free Trader Business', 1, 'Engineering'),
  -- The caption's spelling: a roll on it would be the wrong table.
  ('Planetbound Life', 1, 'Wrong Table');
CREATE TABLE SpecialDuty (Rank TEXT, Roll INTEGER, Duty TEXT);
INSERT INTO SpecialDuty VALUES
  ('Deck Hands', 1, 'Security Training'), ('Deck Hands', 2, 'Trade Station'),
  ('Deck Hands', 3, 'Helm Training'), ('Deck Hands', 4, 'Drive Training'),
  ('Deck Hands', 5, 'Steward Training'), ('Deck Hands', 6, 'Department Test'),
  ('Deck Hands', 7, 'Commission'),
  ('Officer', 1, 'Trade Station'), ('Officer', 2, 'Deck School'),
  ('Officer', 3, 'Engineering School'), ('Officer', 4, 'Purser School'),
  ('Officer', 5, 'Department Test'), ('Officer', 6, 'Business School'),
  ('Officer', 7, 'Command School');
CREATE TABLE D (x TEXT);
INSERT INTO D VALUES ('Deck'), ('Engineering'), ('Purser'), ('Administration'), ('Sales'),
  ('Free Trader');
CREATE TABLE A (y TEXT);
INSERT INTO A VALUES ('Route'), ('Charter'), ('Speculative Trade'), ('Exploratory Trade'),
  ('No Business'), ('Smuggling'), ('Piracy');
CREATE TABLE SurvivalRoll (Department TEXT, Assignment TEXT, Roll INTEGER);
INSERT INTO SurvivalRoll SELECT x, y, 5 FROM D, A;
CREATE TABLE SkillsRoll (Department TEXT, Assignment TEXT, Roll INTEGER);
INSERT INTO SkillsRoll SELECT x, y, 8 FROM D, A;
CREATE TABLE BonusRoll (Department TEXT, Assignment TEXT, Roll INTEGER);
INSERT INTO BonusRoll SELECT x, y, 9 FROM D, A;
DROP TABLE D;
DROP TABLE A;
CREATE TABLE N (r INTEGER);
INSERT INTO N VALUES (1), (2), (3), (4), (5), (6), (7);
CREATE TABLE Cash (Line TEXT, Roll INTEGER, Benefit INTEGER);
INSERT INTO Cash SELECT 'Megacorp', r, r * 10000 FROM N;
INSERT INTO Cash SELECT 'Free Trader', r, r * 2000 FROM N;
DROP TABLE N;
-- No row for 7: an officer of O5 who rolls a 6 draws nothing.
CREATE TABLE Material (Line TEXT, Roll INTEGER, Benefit TEXT);
INSERT INTO Material VALUES ('Megacorp', 1, '+1 Edu'), ('Megacorp', 2, 'Blade'),
  ('Megacorp', 3, 'Gun'), ('Megacorp', 4, 'Zembrins'' Aid'), ('Megacorp', 5, '+2 Soc'),
  ('Megacorp', 6, 'Low Passage');
)sql";

// The draw of 9 is "Charter" on the large lines and on the Free Trader line (no draw DM for the
// characters here); a survival roll of 2 falls short of 5 in every department.
const std::vector<int> kDeathYear{4, 5, 1, 1};
// An officer's year rolls for a position first; 12 passes it and writes nothing.
const std::vector<int> kOfficerDeathYear{4, 5, 6, 6, 1, 1};
// The log of a year that ends in death, for appending to what came before it. A year that ends
// runs straight into the next one inside the same click, so a test scripts that next year to kill
// the character: the run then stops on page 7 and needs no further dice.
const QStringList kDeathLines{"Assigned to Charter", "Character suffered death",
                              "Press Roll to start over"};

// The character a test starts from.
struct Hand {
  // Stored as LineType and shown in LineText. It is a separate fact from the department: a Deck
  // officer can serve on the Free Trader line, and several tests depend on which of the two
  // decides.
  QString line = "Megacorp";
  QString department = "Deck";
  bool officer = false;
  // For an enlisted character this is the number after the E, for an officer the O rank; the
  // officer flag tells which one is meant.
  int rank = 1;
  // The assignment is the year inside the term. Year 4 is the last: it ends on page 10, while
  // years 1 to 3 lead into another year of the same term.
  int term = 1, assignment = 1;
  int intel = 7, edu = 7, soc = 7;
  int age = 22;
};

// An enlisted character whose rank equals the term, so the step-up of the term's first year counts
// as done: term 1 with E1 starts without a "Promoted to" line. A test that wants the step-up must
// lower the rank itself or move on to a new term.
Hand Enlisted(const QString& department = "Deck", int term = 1, int assignment = 1) {
  Hand h;
  h.department = department;
  h.rank = term;
  h.term = term;
  h.assignment = assignment;
  return h;
}

// An officer whose rank is independent of the term. The term defaults to 2 here, not 1, which
// shows in the expected term lines and in the count of mustering-out rolls.
Hand Officer(const QString& department, int rank, int term = 2, int assignment = 1) {
  Hand h;
  h.department = department;
  h.officer = true;
  h.rank = rank;
  h.term = term;
  h.assignment = assignment;
  return h;
}

// Runs the career pages in the real window over the small rules above. A test stores a character
// with Become, queues its dice with Dice, takes a Mark, starts the step with Enter or a click, and
// compares what Since returns. Dice go in before the action, because one click can run through
// several rolls and pages.
class CareerPagesTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseStaticSql(kRules);
  }

  // Resets the window's character, then stores and shows h.
  void Become(const Hand& h) {
    using namespace Module1;
    // The reset has to come before the saves below, since it would otherwise wipe the character
    // just stored.
    main->ResetData();
    // Every value a handler may read goes to both places, the store and the control that shows it.
    // The two are not interchangeable: the Department Skills table, for one, rolls on the text in
    // DepartmentText and not on the stored department.
    SaveStr("LineType", h.line);
    SaveStr("Department", h.department);
    main->LineText->setText(h.line);
    main->DepartmentText->setText(h.department);
    SaveBool("Officer", h.officer);
    SaveInt("Rank", h.rank);
    // An officer's title is left blank here; a test that checks it sets the text after calling
    // Become.
    main->RankText->setText(h.officer ? "" : "E" + QString::number(h.rank));
    SaveInt("Term", h.term);
    SaveInt("Assignment", h.assignment);
    main->TermText->setText(QString::number(h.term));
    // Values and keys are paired by index. The three physical characteristics are fixed at 7, and
    // the other three come from the Hand.
    const int values[] = {7, 7, 7, h.intel, h.edu, h.soc};
    const char* keys[] = {"Strength",     "Dexterity", "Endurance",
                          "Intelligence", "Education", "Social"};
    for (int i = 0; i < 6; ++i) SaveInt(keys[i], values[i]);
    main->EduText->setText(Hx(h.edu));
    main->SocText->setText(Hx(h.soc));
    SaveInt("Age", h.age);
    main->AgeText->setText(QString::number(h.age));
    // These three are variables of the rules and not rows of the store. Loops call Become for one
    // case after another in the same window, so a drawn assignment, a given answer or a chosen
    // skill of the last case must not reach the next one.
    Module1::Assignment.clear();
    AssignmentConfirm = 0;
    SkillSelection.clear();
  }

  // Appends, so successive calls join into one queue: Dice({1}) followed by Dice(kDeathYear) gives
  // 1, 4, 5, 1, 1. A 2D roll takes two entries and a single die takes one. Tests check afterwards
  // that the queue is empty, which shows that no scripted roll was skipped.
  void Dice(const std::vector<int>& faces) {
    seams.dice.insert(seams.dice.end(), faces.begin(), faces.end());
  }

  // Sets the page as the career handlers do; its entry step runs at once.
  void Enter(int page) { main->PagePanel1->SetValue(page); }
  // Tells where the chain of steps came to rest. Pages passed on the way are not seen: a year
  // entered on page 5 reads as 7 if it ended in death or 8 if it waits for a skill table.
  int Page() const { return main->PagePanel1->Value(); }

  // Clicks a radio member (the user's way, so its handler runs), then the page's Continue.
  static void Choose(RadioButton* member, PushButton* button) {
    // The click must come first, because the member's own handler is what enables the button.
    member->click();
    // A fatal assertion leaves just this helper. The calling test goes on without the press, and
    // its own checks then fail as well.
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }

  // Counts the log lines so far. Taken after Become and just before the action, it lets Since
  // return that action's lines alone, in order, whatever earlier steps or cases have logged.
  static int Mark() { return LogLines().size(); }
  static QStringList Since(int mark) { return LogLines().mid(mark); }

  // Which members of a radio array are enabled.
  static std::vector<int> EnabledMembers(const platform::RadioArray& array) {
    // Indices are collected in rising order, so the result compares directly with lists such as
    // {0, 1, 4, 7}.
    std::vector<int> on;
    for (int i = 0; i < array.Count(); ++i)
      if (array(i)->isEnabled()) on.push_back(i);
    return on;
  }

  // Scripts the next sheet: choose is run on it and must press its button.
  void OnSheet(std::function<void(QDialog*)> choose) { seams.sheets.push_back(std::move(choose)); }
};

// Looks a control up by object name and by type T, so a control with the right name but another
// type counts as missing. A miss is recorded with the name as a nonfatal failure, and null is
// returned.
template <class T>
T* Find(QDialog* d, const char* name) {
  T* c = d->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// ---- Page 5: the assignment-year ----

TEST_F(CareerPagesTest, TheFirstYearOfATermStepsTheRankUpOnceAndAYearEndsWithAgingAndTheTermLine) {
  Become(Enlisted("Deck", 2, 1));
  // Enlisted gave rank 2 for term 2. Setting it back to E1, on the page and in the store, leaves
  // the step-up still due, so the first year of the term has a promotion to make.
  main->RankText->setText("E1");
  Module1::SaveInt("Rank", 1);
  int mark = Mark();
  Dice({4, 5, 3, 3, 1, 1, 4, 4});  // Charter; survived; no bonus; a skill roll
  Enter(5);
  EXPECT_EQ(Since(mark), (QStringList{"Promoted to E2", "Assigned to Charter"}));
  // The last roll, 4 + 4, meets the skill target of 8, so the year halts on page 8 for a choice of
  // table. Aging and the term line wait until that skill has been taken.
  EXPECT_EQ(Page(), 8);
  EXPECT_EQ(main->RankText->text(), "E2");
  EXPECT_EQ(Module1::GetInt("Rank"), 2);
  EXPECT_EQ(main->SkillLabel->Text(), "Select Skill Table");

  // The skill ends the year; the next year of the term has no step-up and dies.
  mark = Mark();
  // One die for the chosen table, where row 1 of Merchant Life is Carousing. The dice of the
  // following year must be queued as well before the press, because that year is played out inside
  // the same click.
  Dice({1});
  Dice(kDeathYear);
  Choose(main->SkillRadioButton(0), main->SkillButton);
  EXPECT_TRUE(seams.dice.empty());
  // There is no "Promoted to" line before the second assignment: the step-up belongs to assignment
  // 1 of a term, so the rank is still E2 at the end.
  EXPECT_EQ(Since(mark),
            QStringList({"Carousing +1", "Age=23", "Term 2 Assignment 2"}) + kDeathLines);
  EXPECT_EQ(BoldLines(), QStringList{"Term 2 Assignment 2"});
  EXPECT_EQ(Page(), 7);
  EXPECT_EQ(Module1::GetInt("Age"), 23);
  EXPECT_EQ(main->AgeText->text(), "23");
  EXPECT_EQ(Module1::GetInt("Term"), 2);
  EXPECT_EQ(Module1::GetInt("Assignment"), 2);
  EXPECT_EQ(main->RankText->text(), "E2");
}

// One year with its complete log. The dice run in the order draw, survival, bonus, a cash die if a
// bonus was won, then the skill roll.
struct SurvivalCase {
  const char* name;
  std::vector<int> dice;
  QStringList log;
  int page;
  // The stored cash afterwards. In the injury case the bonus roll of 12 passes the target of 9,
  // and the cash die of 2 pays CR10000, which is 5000 for each point on a large line.
  int cash;
};

// Survival is compared with the target of 5 in three ways: 2 + 2 = 4 is death and consumes no more
// dice, 2 + 3 = 5 is an injury after which the bonus and skill rolls still follow, and 3 + 3 = 6
// passes without a line.
TEST_F(CareerPagesTest, SurvivalDecidesDeathInjuryOrAnOrdinaryYear) {
  const SurvivalCase cases[] = {
      {"2D 4 falls short: death, no aging, bonus or skill",
       {4, 5, 2, 2},
       {"Assigned to Charter", "Character suffered death", "Press Roll to start over"},
       7,
       0},
      {"2D 5 equals the target: an injury, and the year goes on",
       {4, 5, 2, 3, 6, 6, 2, 4, 4},
       {"Assigned to Charter", "Character injured", "Bonus awarded: CR10000"},
       8,
       10000},
      {"2D 6 beats it", {4, 5, 3, 3, 4, 4, 4, 4}, {"Assigned to Charter"}, 8, 0},
  };
  for (const SurvivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Become(Enlisted());
    int mark = Mark();
    Dice(c.dice);
    Enter(5);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(Module1::GetInt("Cash"), c.cash);
    // Holds for all three outcomes. Death ends the career without aging, and the two surviving
    // years are still waiting on page 8, so neither age nor assignment has moved yet.
    EXPECT_EQ(Module1::GetInt("Age"), 22);
    EXPECT_EQ(Module1::GetInt("Assignment"), 1);
  }
}

// Describes the state after the whole chain and not just after the duty: most cases run on into a
// second draw, whose lines and final page are included in the expectations.
struct DutyCase {
  const char* name;
  bool asOfficer;  // an officer of O1, else enlisted
  int edu;
  std::vector<int> dice;  // the draw of "Special Duty" (12) comes first
  QStringList log;
  int page;
  int age, assignment;
  bool officer;
  const char* department;
};

// A draw of 12 is Special Duty and the next die picks the row. Helm Training (3) then tries three
// single dice, where 5 and 6 give a skill and 1 gives none. With Edu 9 the duty die gains one, so
// 6 reads row 7, Commission, while Edu 7 leaves it on row 6, Department Test. Those two restart
// the same year: age 22 and assignment 1 stay, and a new draw of 4 + 5 follows.
TEST_F(CareerPagesTest, ASpecialDutyEndsTheYearExceptACommissionOrADepartmentTestWhichRestartIt) {
  const DutyCase cases[] = {
      {"Helm Training: its lines, then aging and the next year",
       false,
       7,
       {6, 6, 3, 5, 1, 6, 4, 5, 1, 1},
       {"Assigned to Helm Training", "Navigation +1", "Ships Boat +1", "Age=23",
        "Term 1 Assignment 2", "Assigned to Charter", "Character suffered death",
        "Press Roll to start over"},
       7,
       23,
       2,
       false,
       "Deck"},
      {"Commission: the same year again, served as an officer",
       false,
       9,
       {6, 6, 6, 5, 4, 5, 1, 1, 1, 1},
       {"Commissioned", "Assigned to Engineering Department", "Promoted to Engineering Cadet",
        "No available position, serving at lower rank", "Assigned to Charter",
        "Character suffered death", "Press Roll to start over"},
       7,
       22,
       1,
       true,
       "Engineering"},
      {"Department Test: the same year again; off a route the owed exam is gone unrolled",
       false,
       7,
       {6, 6, 6, 4, 5, 3, 3, 1, 1, 4, 4},
       {"Allowed to take Department Test", "Assigned to Charter"},
       8,
       22,
       1,
       false,
       "Deck"},
      {"an officer's duty: no position roll first",
       true,
       7,
       {6, 6, 2, 5, 1, 1, 4, 5, 6, 6, 1, 1},
       {"Assigned to Deck School", "Communications +1", "Age=23", "Term 2 Assignment 2",
        "Assigned to Charter", "Character suffered death", "Press Roll to start over"},
       7,
       23,
       2,
       true,
       "Deck"},
  };
  for (const DutyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Officer leaves its term at 2, which is why the officer's case expects "Term 2 Assignment 2"
    // and the enlisted ones a line of term 1.
    Hand h = c.asOfficer ? Officer("Deck", 1) : Enlisted();
    h.edu = c.edu;
    Become(h);
    int mark = Mark();
    Dice(c.dice);
    Enter(5);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(Module1::GetInt("Age"), c.age);
    EXPECT_EQ(Module1::GetInt("Assignment"), c.assignment);
    EXPECT_EQ(Module1::GetBool("Officer"), c.officer);
    EXPECT_EQ(main->DepartmentText->text(), c.department);
    // The exam owed by a Department Test is dropped once the restarted year turns out not to be a
    // route, so the flag must not survive into a later year.
    EXPECT_FALSE(Module1::DepartmentTest);
  }
}

// The three dice of 1 grant no skill, yet the duty itself is recorded: the list of special
// assignments keeps a name with a count, "Helm Training-1". The log names the duty that was
// served, not the "Special Duty" of the draw.
TEST_F(CareerPagesTest, ASpecialDutyIsCountedAndWritesNoAssignmentLineOfItsOwn) {
  Become(Enlisted());
  Dice({6, 6, 3, 1, 1, 1});  // Helm Training, no skill
  Dice(kDeathYear);
  Enter(5);
  EXPECT_EQ(Module1::GetSAs(), QStringList{"Helm Training-1"});
  EXPECT_FALSE(LogLines().contains("Assigned to Special Duty"));
}

// With row 3 deleted, a duty die of 3 matches nothing. The year then gives no "Assigned to" line,
// rolls no survival and counts no duty, but it still costs a year of age before the next
// assignment starts.
TEST_F(CareerPagesTest, ADutyDrawThatFindsNoRowIsNoAssignmentAndEndsTheYear) {
  testing_support::ExecSql(staticDb(), "DELETE FROM SpecialDuty WHERE Roll = 3");
  Become(Enlisted());
  int mark = Mark();
  Dice({6, 6, 3});
  Dice(kDeathYear);
  Enter(5);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark), QStringList({"Age=23", "Term 1 Assignment 2"}) + kDeathLines);
  EXPECT_EQ(Module1::GetSAs(), QStringList{});
}

// The exam that makes an enlisted character an officer, played on two lines with otherwise equal
// steps. The pay differs too: a cash die of 1 gives CR5000 on the large line, and a 3 gives CR3000
// on the Free Trader line.
struct ExamCommissionCase {
  const char* line;
  const char* department;
  std::vector<int> dice;  // draw, survival, exam, bonus, cash die
  const char* title;
  int rank;
  // The assignment number at which an O0 was given, kept so that the same assignment of the next
  // term can take it back. It is 0 when the commission went straight to O1, because there is then
  // nothing to take back.
  int o0Year;
  int page;
  const char* bonus;
};

// Both draws, 2 + 3 and 1 + 2, are Route, where an exam is held. Survival is 6, the exam 4 + 5 = 9
// meets the required 9, and the bonus roll is 12. The hand is in assignment 2, which is the value
// the O0 mark must show.
TEST_F(CareerPagesTest, AnExamCommissionGivesO0OffTheFreeTraderLineAndO1OnIt) {
  const ExamCommissionCase cases[] = {
      {"Megacorp",
       "Deck",
       {2, 3, 3, 3, 4, 5, 6, 6, 1},
       "Deck Cadet",
       0,
       2,
       8,
       "Bonus awarded: CR5000"},
      {"Free Trader",
       "Free Trader",
       {1, 2, 3, 3, 4, 5, 6, 6, 3},
       "Junior Officer",
       1,
       0,
       9,
       "Bonus awarded: CR3000"},
  };
  for (const ExamCommissionCase& c : cases) {
    SCOPED_TRACE(c.line);
    Hand h = Enlisted(c.department, 1, 2);
    h.line = c.line;
    Become(h);
    int mark = Mark();
    Dice(c.dice);
    Enter(5);
    EXPECT_TRUE(seams.dice.empty());
    // The bonus comes before the promotion's skill is chosen.
    EXPECT_EQ(Since(mark), (QStringList{"Assigned to Route", "Passed Promotion Exam",
                                        QString("Promoted to ") + c.title, c.bonus}));
    EXPECT_EQ(Page(), c.page);
    EXPECT_TRUE(Module1::GetBool("Officer"));
    EXPECT_EQ(Module1::GetInt("Rank"), c.rank);
    EXPECT_EQ(main->RankText->text(), c.title);
    EXPECT_EQ(Module1::O0PromotionYear, c.o0Year);
    // Stays set while the page waits. It tells the skill page that the coming choice belongs to
    // the promotion, so taking it must not end the year.
    EXPECT_TRUE(Module1::PromotionSkill);
    // The two skill pages have separate heading labels, so the one to read depends on which page
    // the department led to.
    platform::Label* heading = c.page == 8 ? main->SkillLabel : main->FTSkillLabel;
    EXPECT_EQ(heading->Text(), "Select Promotion Skill Table");
  }
}

// A promotion in a year gives two separate skill choices. The first returns to page 5 for the
// skill roll alone, without another draw, survival or bonus; the second ends the year.
TEST_F(CareerPagesTest, APromotionSkillReturnsToTheSameYearForItsOwnSkillDecision) {
  Become(Enlisted("Deck", 1, 2));
  Dice({2, 3, 3, 3, 4, 5, 1, 1});  // Route, survived, passed, no bonus
  Enter(5);
  ASSERT_EQ(Page(), 8);

  // The promotion skill: no aging; page 5 makes only the skill decision, which grants a roll.
  int mark = Mark();
  // The 1 is the die for the promotion skill. The 4 + 4 that follows is the year's own skill
  // decision, which meets 8 and opens page 8 a second time under the ordinary heading.
  Dice({1, 4, 4});
  Choose(main->SkillRadioButton(0), main->SkillButton);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark), QStringList{"Carousing +1"});
  EXPECT_EQ(Page(), 8);
  EXPECT_EQ(main->SkillLabel->Text(), "Select Skill Table");
  EXPECT_FALSE(Module1::PromotionSkill);
  EXPECT_EQ(Module1::GetInt("Age"), 22);
  EXPECT_EQ(Module1::GetInt("Assignment"), 2);

  // The year's own skill ends it; member 0 is still on, so Continue is ready.
  mark = Mark();
  EXPECT_TRUE(main->SkillButton->isEnabled());
  Dice({1});
  // The exam has made this character an officer, so the next year rolls for a position between the
  // draw and the survival, and the longer list of dice is needed.
  Dice(kOfficerDeathYear);
  main->SkillButton->click();
  EXPECT_EQ(Since(mark),
            QStringList({"Carousing +1", "Age=23", "Term 1 Assignment 3"}) + kDeathLines);
  // Both choices used the same table and the same die, so the one skill stands at level 2 rather
  // than being listed twice.
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Carousing-2"});
}

// The mark matches assignment 2 of term 2, so the check fires as that year begins. A character
// still at O0 returns to the enlisted ranks at the number of the term, E2. One who has reached O1
// keeps the rank, and the mark of 2 is left as it was.
TEST_F(CareerPagesTest, AnO0CommissionIsTakenBackAtTheSameAssignmentOfTheNextTerm) {
  struct Case {
    const char* name;
    int rank;
    QStringList log;
  };
  const Case cases[] = {
      {"still O0: demoted to the term's rank", 0, QStringList{"Demoted to E2"} + kDeathLines},
      {"reached O1 meanwhile: kept", 1, kDeathLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Become(Officer("Deck", c.rank, 2, 2));
    main->RankText->setText(c.rank == 0 ? "Deck Cadet" : "Fourth Officer");
    // Set after Become, so that the reset inside it cannot undo the mark.
    Module1::O0PromotionYear = 2;
    Module1::SaveInt("Cash", 700);
    int mark = Mark();
    // The demotion comes before the draw: the demoted character is already enlisted when the year
    // is rolled and has no position roll, while the one who kept the commission has one.
    Dice(c.rank == 0 ? kDeathYear : kOfficerDeathYear);
    Enter(5);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    EXPECT_EQ(Module1::GetBool("Officer"), c.rank != 0);
    EXPECT_EQ(Module1::GetInt("Rank"), c.rank == 0 ? 2 : 1);
    EXPECT_EQ(main->RankText->text(), c.rank == 0 ? "E2" : "Fourth Officer");
    EXPECT_EQ(Module1::O0PromotionYear, c.rank == 0 ? 0 : 2);
    // Nothing else is undone.
    EXPECT_EQ(main->DepartmentText->text(), "Deck");
    EXPECT_EQ(main->LineText->text(), "Megacorp");
    EXPECT_EQ(Module1::GetInt("Cash"), 700);
  }
}

// One promotion from O3 to O4 in assignment 2. The result depends on the line for the mark, and on
// the department and rank for the tables that open.
struct O4Case {
  const char* line;
  const char* department;
  // A name that occurs several times is raised each time it is added: three entries of Engineering
  // make Engineering-3.
  QStringList skills;  // what the exam for rank 4 asks
  const char* title;
  // The assignment number that O4PromotionYear should hold, or 0 for no mark. It records the
  // assignment inside the term, so 2 here, and not the term or the age.
  int marked;
  std::vector<int> open;
};

// The exam roll of 4 + 5 = 9 meets the 9 that rank 4 asks in both departments. A promotion skill
// is owed afterwards, so page 8 opens without a skill roll, and the queue ends with the failed
// bonus roll.
TEST_F(CareerPagesTest, AnO4PromotionMarksTheYearOffTheFreeTraderLineOnly) {
  // The line decides, not the department: a Deck officer on the Free Trader line is not marked.
  const O4Case cases[] = {
      {"Sector",
       "Engineering",
       {"Mechanical", "Engineering", "Engineering", "Engineering", "Administration"},
       "Chief Engineer",
       2,
       {0, 1, 5, 7}},
      {"Free Trader",
       "Deck",
       {"Navigation", "Administration", "Pilot"},
       "First Officer",
       0,
       {0, 1, 3, 4, 5, 7}},
  };
  for (const O4Case& c : cases) {
    SCOPED_TRACE(c.line);
    Hand h = Officer(c.department, 3, 3, 2);
    h.line = c.line;
    Become(h);
    for (const QString& s : c.skills) Module1::AddSkill(s);
    int mark = Mark();
    // Charter; a position; survived (Engineering-3 adds 1 in Engineering); passed; no bonus.
    Dice({4, 5, 4, 4, 3, 3, 4, 5, 1, 1});
    Enter(5);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), (QStringList{"Assigned to Charter", "Passed Promotion Exam",
                                        QString("Promoted to ") + c.title}));
    EXPECT_EQ(Module1::GetInt("Rank"), 4);
    EXPECT_EQ(Module1::O4PromotionYear, c.marked);
    EXPECT_EQ(Page(), 8);
    // Master Skills open to a Deck officer of rank 4 only.
    EXPECT_EQ(EnabledMembers(main->SkillRadioButton), c.open);
  }
}

// One term after the promotion, an O4 outside Deck is moved there. The transfer comes before the
// draw and changes the title to that of Deck's rank 4 while the rank number stays. A Deck officer
// gets no lines for it, but the mark is cleared in both cases.
TEST_F(CareerPagesTest, AtTheMarkedAssignmentOfTheNextTermAnO4MovesToDeck) {
  struct Case {
    const char* department;
    QStringList log;
  };
  const Case cases[] = {
      {"Engineering", QStringList{"Served one term at rank O4", "Transferred to Deck Department",
                                  "Rank changed to First Officer"} +
                          kDeathLines},
      {"Deck", kDeathLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.department);
    Become(Officer(c.department, 4, 4, 2));
    main->RankText->setText("O4");
    Module1::O4PromotionYear = 2;
    // A senior officer's year starts on page 6.
    Enter(6);
    int mark = Mark();
    Dice(kOfficerDeathYear);
    // Pressed with the option box untouched, so the draw stays at 4 + 5 = 9, Charter. The press
    // leads on to page 5, where the mark is looked at.
    main->O4DMButton->click();
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    EXPECT_EQ(Module1::O4PromotionYear, 0);
    EXPECT_EQ(main->DepartmentText->text(), "Deck");
    // Reads the rows directly, which shows that the transfer reached the store as well as the
    // label on the page.
    EXPECT_EQ(testing_support::Query(charDb(), "SELECT Value FROM Strings"),
              (QStringList{"Megacorp", "Deck"}));
    EXPECT_EQ(Module1::GetInt("Rank"), 4);
  }
}

// One visit to page 3, or one draw that passes it by. The cases form a sequence and must keep
// their order, because the check box keeps its state from one case to the next.
struct ConfirmCase {
  const char* name;
  int tick;  // 1 tick the box, 0 clear it, -1 leave it as the last visit left it
  std::vector<int> dice;
  const char* asked;  // "" when not asked
  const char* served;
};

// Draws here are 4 + 5 = 9 for Charter, 2 + 2 = 4 for Exploratory Trade, 1 + 2 = 3 for Route and 3
// + 3 = 6 for No Business. In the declined case the 9 is refused and the 3 is served without a
// second question. The remaining dice are the same in each case and end with a granted skill roll
// on page 9.
TEST_F(CareerPagesTest, AnOwnerCaptainConfirmsEveryDrawnAssignmentButNoBusiness) {
  // After the draw: a position (passed), survival, no bonus, a skill roll. The top rank sits no
  // exam.
  const ConfirmCase cases[] = {
      {"accepted", 1, {4, 5, 4, 4, 3, 3, 1, 1, 4, 4}, "Charter", "Charter"},
      {"left ticked from the last visit: accepted again",
       -1,
       {2, 2, 4, 4, 3, 3, 1, 1, 4, 4},
       "Exploratory Trade",
       "Exploratory Trade"},
      {"declined: drawn again and not asked again",
       0,
       {4, 5, 1, 2, 4, 4, 3, 3, 1, 1, 4, 4},
       "Charter",
       "Route"},
      {"No Business is not offered", -1, {3, 3, 4, 4, 3, 3, 1, 1, 4, 4}, "", "No Business"},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h = Officer("Free Trader", 6, 5, 1);
    h.line = "Free Trader";
    Become(h);
    int mark = Mark();
    Dice(c.dice);
    Enter(5);
    if (*c.asked) {
      ASSERT_EQ(Page(), 3);
      // Nothing is logged while the question is open. The "Assigned to" line waits for the answer,
      // so a declined assignment leaves no trace in the log.
      EXPECT_EQ(Since(mark), QStringList{});
      EXPECT_EQ(main->AssignmentConfirmCheckBox->text(),
                QString("Accept ") + c.asked + " Assignment?");
      // A click toggles the box instead of setting it. The first case finds it clear and ticks it,
      // the second leaves it ticked, and the third clears it, so tick describes the state wanted
      // and relies on the case before.
      if (c.tick >= 0) main->AssignmentConfirmCheckBox->click();
      EXPECT_EQ(main->AssignmentConfirmCheckBox->Value(), c.tick != 0);
      main->AssignmentConfirmButton->click();
    }
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), QStringList{QString("Assigned to ") + c.served});
    EXPECT_EQ(Module1::Assignment, c.served);
    // Back at 0 after the year has been assigned, whether the answer was yes, no or not needed. A
    // leftover answer would otherwise be taken for the reply to next year's draw.
    EXPECT_EQ(Module1::AssignmentConfirm, 0);
    EXPECT_EQ(Page(), 9);
  }
}

// The same 4 + 4 is drawn twice: with the box ticked it counts as 9, Charter, and with the box
// cleared as 8, Route. The other dice give a position, survival on 6, no bonus and a granted skill
// roll.
TEST_F(CareerPagesTest, TheSeniorOfficersOptionAddsOneToTheNextDrawOnly) {
  Become(Officer("Deck", 4, 2, 1));
  main->RankText->setText("First Officer");
  Enter(6);
  // A large line's table is the one shown.
  EXPECT_TRUE(main->O4DMLargeLabel->isEnabled());
  EXPECT_TRUE(main->O4DMLargeLabel1->isEnabled());
  EXPECT_FALSE(main->O4DMSmallLabel->isEnabled());
  EXPECT_FALSE(main->O4DMSmallLabel1->isEnabled());

  // 8 + 1 draws Charter where 8 alone is Route. Rank 5 asks for skills not held: no exam roll.
  int mark = Mark();
  main->O4DMCheckBox->click();
  Dice({4, 4, 6, 6, 3, 3, 1, 1, 4, 4});
  main->O4DMButton->click();
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark), QStringList{"Assigned to Charter"});
  // The draw uses the flag up, although the box on page 6 stays ticked. Whether the following year
  // gets the extra point is settled by the box at the next press.
  EXPECT_FALSE(Module1::AssignmentDM);
  ASSERT_EQ(Page(), 8);

  // The year ends on page 6 again, the box as it was left; cleared, the next draw has no DM.
  Dice({1});
  Choose(main->SkillRadioButton(0), main->SkillButton);
  ASSERT_EQ(Page(), 6);
  EXPECT_TRUE(main->O4DMCheckBox->Value());
  // A click toggles, and the box was just seen to be ticked, so this clears it.
  main->O4DMCheckBox->click();
  mark = Mark();
  // A position on 12 and death on 2, so the run ends without a further choice and the last check
  // sees just the lines of this year.
  Dice({4, 4, 6, 6, 1, 1});
  main->O4DMButton->click();
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_FALSE(Module1::AssignmentDM);
  EXPECT_EQ(Since(mark), (QStringList{"Assigned to Route", "Character suffered death",
                                      "Press Roll to start over"}));
}

TEST_F(CareerPagesTest, PageSixShowsTheSmallLinesTableToASmallLine) {
  Hand h = Officer("Deck", 4);
  h.line = "Subsector";
  Become(h);
  Enter(6);
  EXPECT_FALSE(main->O4DMLargeLabel->isEnabled());
  EXPECT_FALSE(main->O4DMLargeLabel1->isEnabled());
  EXPECT_TRUE(main->O4DMSmallLabel->isEnabled());
  EXPECT_TRUE(main->O4DMSmallLabel1->isEnabled());
}

// Page 6 needs an officer, rank 4 and a department other than Free Trader. The line has no say: a
// Deck O4 on the Free Trader line goes there too. The enlisted case has rank number 4 as well,
// which shows that the number alone is not enough.
TEST_F(CareerPagesTest, TheNextYearStartsOnPageSixOnlyForASeniorOfficerOutsideFreeTrader) {
  struct Case {
    const char* name;
    Hand hand;
    int page;
  };
  Hand freeTrader = Officer("Free Trader", 4);
  freeTrader.line = "Free Trader";
  Hand deckOnFreeTraderLine = Officer("Deck", 4);
  deckOnFreeTraderLine.line = "Free Trader";
  const Case cases[] = {
      {"Deck O4", Officer("Deck", 4), 6},
      {"Deck O4 on the Free Trader line", deckOnFreeTraderLine, 6},
      {"Free Trader department O4", freeTrader, 5},
      {"Deck O3", Officer("Deck", 3), 5},
      {"enlisted in term 4", Enlisted("Deck", 4), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Become(c.hand);
    // No skill roll (2D 2), so the year ends at once after the survival.
    std::vector<int> year{4, 5};
    // The failed position roll writes no line that matters here, as this test reads pages and the
    // assignment and not the log. It sits between the draw and the survival roll.
    if (c.hand.officer) year.insert(year.end(), {1, 1});  // no position
    year.insert(year.end(), {3, 3, 1, 1, 1, 1});
    Dice(year);
    // Page 5 plays the next year at once, so that year needs dice of its own. Page 6 waits for a
    // press and takes none, which the check for an empty queue confirms.
    if (c.page == 5) Dice(c.hand.officer ? kOfficerDeathYear : kDeathYear);
    Enter(5);
    EXPECT_TRUE(seams.dice.empty());
    // A case that goes on to page 5 has already died there by the time control returns, so it is
    // recognised by page 7. Page 6 is seen directly.
    EXPECT_EQ(Page(), c.page == 5 ? 7 : 6);
    EXPECT_EQ(Module1::GetInt("Assignment"), 2);
  }
}

// ---- Pages 8 and 9: the skill tables ----

struct TablesCase {
  // The tables that page 8 opens for one department and rank, as member numbers of
  // SkillRadioButton from 0 to 7.
  const char* department;
  bool officer;
  int rank;
  std::vector<int> open;
};

// Members 0 and 7 are open in every case. Member 5 needs an officer, 3 a Deck officer of rank 4,
// and 6 the Purser department. Administration and Sales have member 2 in place of 1, and
// Engineering is the one department here without 4.
TEST_F(CareerPagesTest, PageEightOpensTheTablesOfTheDepartmentAndRank) {
  const TablesCase cases[] = {
      {"Deck", false, 1, {0, 1, 4, 7}},
      {"Deck", true, 1, {0, 1, 4, 5, 7}},
      {"Deck", true, 4, {0, 1, 3, 4, 5, 7}},
      {"Engineering", false, 1, {0, 1, 7}},
      {"Engineering", true, 1, {0, 1, 5, 7}},
      {"Engineering", true, 4, {0, 1, 5, 7}},
      {"Purser", false, 1, {0, 1, 4, 6, 7}},
      {"Purser", true, 1, {0, 1, 4, 5, 6, 7}},
      {"Purser", true, 4, {0, 1, 4, 5, 6, 7}},
      {"Administration", false, 1, {0, 2, 4, 7}},
      {"Administration", true, 1, {0, 2, 4, 5, 7}},
      {"Sales", false, 1, {0, 2, 4, 7}},
      {"Sales", true, 4, {0, 2, 4, 5, 7}},
  };
  // A flat list of pairs, a department and then the text its table should show, so the loop below
  // steps by two. Each row of the text begins with a carriage return. Departments not in the list
  // are not compared.
  const char* departmentTable[] = {"Deck", "\rShips Boat\rPilot\rNavigation", "Engineering",
                                   "\rMechanical\rGravitics"};
  int n = 0;
  for (const TablesCase& c : cases) {
    SCOPED_TRACE(std::string(c.department) + (c.officer ? " O" : " E") + std::to_string(c.rank));
    Become(c.officer ? Officer(c.department, c.rank) : Enlisted(c.department));
    // A choice of the last visit: member 7 stays on, a member 1 to 6 is turned off.
    int before = n++ % 2 == 0 ? 7 : 3;
    main->SkillRadioButton(before)->SetValue(true);
    Enter(8);
    EXPECT_EQ(EnabledMembers(main->SkillRadioButton), c.open);
    // Captions of members 1 to 6, so member i has its label at i - 1. Each must be enabled or
    // greyed together with its radio button.
    platform::Label* labels[] = {main->SkillLabel1, main->SkillLabel2, main->SkillLabel3,
                                 main->SkillLabel4, main->SkillLabel5, main->SkillLabel6};
    for (int i = 1; i <= 6; ++i)
      EXPECT_EQ(labels[i - 1]->isEnabled(), main->SkillRadioButton(i)->isEnabled()) << i;
    EXPECT_EQ(main->SkillRadioButton(before)->Value(), before == 7);
    // Continue follows the surviving choice: ready at once when member 7 stayed on, and off when
    // the choice was taken away, until a member is clicked.
    EXPECT_EQ(main->SkillButton->isEnabled(), before == 7);
    EXPECT_EQ(main->SkillLabel->Text(), "Select Skill Table");
    for (int i = 0; i < 4; i += 2) {
      if (c.department == QString(departmentTable[i])) {
        EXPECT_EQ(main->SkillLabel7->Text(), departmentTable[i + 1]);
      }
    }
  }
  // A clicked member enables Continue.
  main->SkillRadioButton(0)->click();
  EXPECT_TRUE(main->SkillButton->isEnabled());
}

// One roll on one table. The hand is chosen so that the member is open to it: most use a Deck O4,
// while members 2 and 6 need Sales and Purser.
struct RollCase {
  const char* name;
  Hand hand;
  int member;
  std::vector<int> dice;
  QStringList lines;  // before the year's end
  QStringList skills;
};

// The rules give nearly every table a different skill in row 1, so the skill gained tells which
// table was read. The Department Skills case rolls a 2 instead, which is Pilot for Deck.
TEST_F(CareerPagesTest, EachTableOfPageEightRollsItsOwnRows) {
  const RollCase cases[] = {
      {"Merchant Life", Officer("Deck", 4), 0, {1}, {"Carousing +1"}, {"Carousing-1"}},
      {"Shipboard Life", Officer("Deck", 4), 1, {1}, {"Vacc Suit +1"}, {"Vacc Suit-1"}},
      {"Planetbound Life rolls Planet Bound Life",
       Enlisted("Sales"),
       2,
       {1},
       {"Streetwise +1"},
       {"Streetwise-1"}},
      {"Master Skills", Officer("Deck", 4), 3, {1}, {"Navigation +1"}, {"Navigation-1"}},
      {"Mercantile Skills", Officer("Deck", 4), 4, {1}, {"Broker +1"}, {"Broker-1"}},
      {"Officer Skills", Officer("Deck", 4), 5, {1}, {"Liaison +1"}, {"Liaison-1"}},
      {"Medical Skills", Enlisted("Purser"), 6, {1}, {"Medical +1"}, {"Medical-1"}},
      {"Department Skills", Enlisted("Deck"), 7, {2}, {"Pilot +1"}, {"Pilot-1"}},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h = c.hand;
    // Assignment 4 makes the year end on page 10, where the window waits. With an earlier
    // assignment the click would go on into a new year and need dice for it.
    h.assignment = 4;
    Become(h);
    Enter(8);
    int mark = Mark();
    Dice(c.dice);
    Choose(main->SkillRadioButton(c.member), main->SkillButton);
    EXPECT_TRUE(seams.dice.empty());
    // After assignment 4 the year ends on page 10, with no term line.
    EXPECT_EQ(Since(mark), c.lines + QStringList{"Age=23"});
    EXPECT_EQ(Module1::GetSkills(), c.skills);
    EXPECT_EQ(Page(), 10);
  }
}

// The label is changed after the page has been entered, while the store still says Deck. A 2 is
// Pilot on Deck's table and Gravitics on Engineering's, so the skill gained shows that the label
// is read at the moment of the press.
TEST_F(CareerPagesTest, DepartmentSkillsRollOnTheDepartmentShownAtThePress) {
  Hand h = Enlisted("Deck", 1, 4);
  Become(h);
  Enter(8);
  main->DepartmentText->setText("Engineering");
  Dice({2});
  Choose(main->SkillRadioButton(7), main->SkillButton);
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Gravitics-1"});
}

// One die on Merchant Life with its effect on the log, the skills and Education. The picker is
// expected just for the results that name a group.
struct ResultCase {
  const char* name;
  int die;
  int edu;
  QStringList held;  // skills held before
  int pick;          // picker row chosen, -1 for no picker
  QStringList lines;
  QStringList skills;
  int education;
};

// The die picks the kind of result: 1 is a plain skill, 2 and 5 are groups, 3 is a raise of
// Education, 4 has no row, and 6 names the group Vehicle, which no skill in the rules belongs to.
// Whatever the result, even nothing at all, the year still ends with aging.
TEST_F(CareerPagesTest, ATableResultIsARaiseASkillGroupThroughThePickerOrASkill) {
  const ResultCase cases[] = {
      {"a skill", 1, 7, {}, -1, {"Carousing +1"}, {"Carousing-1"}, 7},
      {"a skill held is raised", 1, 7, {"Carousing"}, -1, {"Carousing +1"}, {"Carousing-2"}, 7},
      {"a raise logs the code only", 3, 7, {}, -1, {"Edu +1"}, {}, 8},
      {"a raise at 15 stays at 15", 3, 15, {}, -1, {"Edu +1"}, {}, 15},
      {"a roll without a row adds and logs nothing", 4, 7, {}, -1, {}, {}, 7},
      {"a group adds the one skill chosen", 2, 7, {}, 0, {"Rifle +1"}, {"Rifle-1"}, 7},
      {"Handgun adds its three pistols",
       2,
       7,
       {},
       1,
       {"Automatic Pistol +1", "Revolver +1", "Body Pistol +1"},
       {"Automatic Pistol-1", "Revolver-1", "Body Pistol-1"},
       7},
      {"Laser Weapons adds two",
       2,
       7,
       {},
       2,
       {"Laser Carbine +1", "Laser Rifle +1"},
       {"Laser Carbine-1", "Laser Rifle-1"},
       7},
      {"a blade", 5, 7, {}, 1, {"Cutlass +1"}, {"Cutlass-1"}, 7},
      {"a group without skills gives an empty choice: nothing added", 6, 7, {}, 0, {}, {}, 7},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h = Enlisted("Deck", 1, 4);
    h.edu = c.edu;
    Become(h);
    for (const QString& s : c.held) Module1::AddSkill(s);
    Enter(8);
    if (c.pick >= 0) {
      // The capture by reference holds because the sheet is run inside the Choose call below,
      // while this case is still the current one.
      OnSheet([&c](QDialog* d) {
        auto* popup = Find<PopupMenu>(d, "SkillsPopupMenu");
        // The Vehicle group offers an empty list, where there is no row to select. Select is
        // pressed all the same, and that must add nothing.
        if (popup->ListCount() > 0) popup->SetListIndex(c.pick);
        Find<PushButton>(d, "SelectSkillButton")->click();
      });
    }
    int mark = Mark();
    Dice({c.die});
    Choose(main->SkillRadioButton(0), main->SkillButton);
    EXPECT_TRUE(seams.dice.empty());
    // Shows that a picker really opened in the cases that scripted one; the scripted step would
    // otherwise still be waiting here.
    EXPECT_TRUE(seams.sheets.empty());
    EXPECT_EQ(Since(mark), c.lines + QStringList{"Age=23"});
    EXPECT_EQ(Module1::GetSkills(), c.skills);
    EXPECT_EQ(Module1::GetInt("Education"), c.education);
    EXPECT_EQ(Page(), 10);
  }
}

TEST_F(CareerPagesTest, HandgunsThreeAddsComeBeforeItsThreeLines) {
  // Int 7 + Edu 7 is the limit; Revolver reaches it, the two pistols don't count.
  Become(Enlisted("Deck", 1, 4));
  // Puts 13 levels in place, one below the limit of 14. Automatic Pistol leaves the count at 13
  // and gives no message, Revolver brings it to 14 and gives the first, and Body Pistol finds it
  // still at 14 and gives the second.
  testing_support::ExecSql(charDb(), "INSERT INTO Skills VALUES ('Streetwise', 13)");
  Enter(8);
  OnSheet([](QDialog* d) {
    Find<PopupMenu>(d, "SkillsPopupMenu")->SetListIndex(1);
    Find<PushButton>(d, "SelectSkillButton")->click();
  });
  int mark = Mark();
  Dice({2});
  Choose(main->SkillRadioButton(0), main->SkillButton);
  // Both limit messages stand before all three skill lines. The three skills are therefore stored
  // first and logged afterwards, instead of one add followed by its line.
  EXPECT_EQ(Since(mark), (QStringList{"***Max Skill Level Limit Reached!***",
                                      "***Max Skill Level Limit Reached!***", "Automatic Pistol +1",
                                      "Revolver +1", "Body Pistol +1", "Age=23"}));
}

TEST_F(CareerPagesTest, ThePickerNamesTheGroupListsItsSkillsAndOnlySelectClosesIt) {
  Become(Enlisted("Deck", 1, 4));
  Enter(8);
  // Set at the end of the sheet's steps. A fatal assertion inside the lambda would leave just the
  // lambda, so the flag is what proves that every check in it was reached.
  bool checked = false;
  OnSheet([&checked](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Untitled");
    EXPECT_EQ(Find<platform::Label>(d, "SkillsLabel")->Text(),
              "Gun Combat requires a specific Skill selection");
    auto* popup = Find<PopupMenu>(d, "SkillsPopupMenu");
    auto* description = Find<TextArea>(d, "SkillsTextArea");
    ASSERT_EQ(popup->ListCount(), 3);
    EXPECT_EQ(popup->List(0), "Rifle");
    EXPECT_EQ(popup->List(1), "Handgun");
    EXPECT_EQ(popup->List(2), "Laser Weapons");
    // Row 0 and its description without any action.
    EXPECT_EQ(popup->ListIndex(), 0);
    EXPECT_EQ(description->Text(), "Long gun for aimed fire.");
    popup->SetListIndex(2);
    EXPECT_EQ(description->Text(), "");
    popup->SetListIndex(0);
    EXPECT_EQ(description->Text(), "Long gun for aimed fire.");
    // Neither Esc nor closing the window dismisses it.
    QTest::keyClick(d, Qt::Key_Escape);
    d->close();
    EXPECT_TRUE(d->isVisible());
    // Return presses Select.
    QTest::keyClick(d, Qt::Key_Return);
    checked = true;
  });
  Dice({2});
  Choose(main->SkillRadioButton(0), main->SkillButton);
  EXPECT_TRUE(checked);
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Rifle-1"});
  // The name chosen on the sheet is handed back through this variable, and the caller adds the
  // skill after the sheet has closed.
  EXPECT_EQ(Module1::SkillSelection, "Rifle");

  // The next group builds a fresh sheet with only its own skills.
  Become(Enlisted("Deck", 1, 4));
  Enter(8);
  OnSheet([](QDialog* d) {
    auto* popup = Find<PopupMenu>(d, "SkillsPopupMenu");
    EXPECT_EQ(Find<platform::Label>(d, "SkillsLabel")->Text(),
              "Blade Combat requires a specific Skill selection");
    ASSERT_EQ(popup->ListCount(), 2);
    EXPECT_EQ(popup->ListIndex(), 0);
    EXPECT_EQ(popup->Text(), "Dagger");
    EXPECT_EQ(Find<TextArea>(d, "SkillsTextArea")->Text(), "Short knife.");
    Find<PushButton>(d, "SelectSkillButton")->click();
  });
  Dice({5});
  // No member is clicked here: number 0 is still on from the first visit, so Continue is ready as
  // soon as page 8 opens. The 5 then leads to the Blade Combat group.
  main->SkillButton->click();
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Dagger-1"});
}

// Page 9 opens all its members to an enlisted character, including the officers' table at member
// 2, which page 8 keeps for officers. The array lists what row 1 of each member's table gives, in
// member order.
TEST_F(CareerPagesTest, PageNineOffersAllSevenTablesToTheFreeTraderDepartment) {
  const char* skills[] = {"Carousing", "Vacc Suit", "Liaison",    "Broker",
                          "Forgery",   "Gunnery",   "Engineering"};
  bool first = true;
  for (int member = 0; member < 7; ++member) {
    SCOPED_TRACE(member);
    Hand h = Enlisted("Free Trader", 1, 4);
    h.line = "Free Trader";
    Become(h);
    // A skill roll granted: page 9, not 8.
    Dice({4, 5, 3, 3, 1, 1, 4, 4});
    Enter(5);
    ASSERT_EQ(Page(), 9);
    EXPECT_EQ(main->FTSkillLabel->Text(), "Select Skill Table");
    EXPECT_EQ(EnabledMembers(main->FTSkillRadioButton), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // A fresh window has no table on; later the last choice is still on.
    EXPECT_EQ(main->FTSkillButton->isEnabled(), !first);
    first = false;
    int mark = Mark();
    Dice({1});
    Choose(main->FTSkillRadioButton(member), main->FTSkillButton);
    EXPECT_EQ(Since(mark), (QStringList{QString(skills[member]) + " +1", "Age=23"}));
    EXPECT_EQ(Page(), 10);
  }
}

// Rank 4 would send an officer of another department to page 6. This one goes on to page 5, so the
// next year is drawn inside the same click and its dice have to be queued beforehand.
TEST_F(CareerPagesTest, AfterPageNineASeniorFreeTraderOfficerGoesOnToPageFive) {
  Hand h = Officer("Free Trader", 4, 3, 2);
  h.line = "Free Trader";
  Become(h);
  Enter(9);
  int mark = Mark();
  Dice({1});
  Dice(kOfficerDeathYear);
  Choose(main->FTSkillRadioButton(4), main->FTSkillButton);
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark),
            QStringList({"Forgery +1", "Age=23", "Term 3 Assignment 3"}) + kDeathLines);
}

// ---- Page 10: reenlistment ----

struct ReenlistCase {
  // One answer on page 10. The log and the page include the first year of a new term where one
  // starts at once.
  const char* name;
  Hand hand;
  int member;  // 0 attempt, 1 muster out
  // The 2D total as thrown, before anything the rules add to it. The test splits it into two dice.
  int total;
  QStringList log;
  int page;
  int term;
};

// An enlisted attempt needs 4. An officer adds 1, so a throw of 3 succeeds and a 2 fails. A
// request to muster out is refused on 12 alone in these cases, and the officer's extra point is
// not applied to it. A refusal starts the next term just as a reenlistment does, with the step-up
// for enlisted characters.
TEST_F(CareerPagesTest, ReenlistmentAndMusteringOutByTheDice) {
  Hand freeTraderO4 = Officer("Free Trader", 4, 2, 4);
  freeTraderO4.line = "Free Trader";
  const QStringList nextTerm{"Reenlistment successful", "Term 3 Assignment 1"};
  const ReenlistCase cases[] = {
      {"enlisted, 3: forced out", Enlisted("Deck", 2, 4), 0, 3, {"Forced to muster out"}, 11, 2},
      {"enlisted, 4: reenlisted; the new term's year steps the rank up", Enlisted("Deck", 2, 4), 0,
       4, nextTerm + QStringList{"Promoted to E3"} + kDeathLines, 7, 3},
      {"officer, 2: forced out", Officer("Deck", 2, 2, 4), 0, 2, {"Forced to muster out"}, 11, 2},
      {"officer, 3 + 1: reenlisted", Officer("Deck", 2, 2, 4), 0, 3, nextTerm + kDeathLines, 7, 3},
      {"Deck O4: the new term starts on page 6", Officer("Deck", 4, 2, 4), 0, 7, nextTerm, 6, 3},
      {"Free Trader O4: page 5", freeTraderO4, 0, 7, nextTerm + kDeathLines, 7, 3},
      {"muster out, 11: out", Enlisted("Deck", 2, 4), 1, 11, {"Mustering out of service"}, 11, 2},
      {"officer muster out, 2: out; no DM here",
       Officer("Deck", 2, 2, 4),
       1,
       2,
       {"Mustering out of service"},
       11,
       2},
      {"muster out, 12: denied", Enlisted("Deck", 2, 4), 1, 12,
       QStringList{"Mustering out denied", "Term 3 Assignment 1", "Promoted to E3"} + kDeathLines,
       7, 3},
  };
  bool first = true;
  for (const ReenlistCase& c : cases) {
    SCOPED_TRACE(c.name);
    Become(c.hand);
    Enter(10);
    // Both choices are off in a fresh window; later the last one is still on.
    EXPECT_EQ(main->ReenlistButton->isEnabled(), !first);
    first = false;
    EXPECT_TRUE(main->ReenlistRadioButton(0)->isEnabled());
    int mark = Mark();
    // Splits the total into two valid dice. Above 6 the first die is 6 and the second the rest, so
    // 11 gives 6 and 5; up to 6 the second die is 1, so 4 gives 3 and 1. This covers totals from 2
    // to 12.
    Dice({c.total > 6 ? 6 : c.total - 1, c.total > 6 ? c.total - 6 : 1});
    // Expecting page 7 means that the new term's first year is played within the same press and
    // ends in death, so it needs dice. Pages 6 and 11 stop and wait without any.
    if (c.page == 7) Dice(c.hand.officer ? kOfficerDeathYear : kDeathYear);
    Choose(main->ReenlistRadioButton(c.member), main->ReenlistButton);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(Module1::GetInt("Term"), c.term);
    EXPECT_EQ(main->TermText->text(), QString::number(c.term));
    // The year was aged when it ended, before page 10. The choice here must not add another year,
    // whichever way it goes.
    EXPECT_EQ(Module1::GetInt("Age"), 22);
    EXPECT_EQ(main->LineText->text(), c.hand.line);
    if (c.page != 11) {
      EXPECT_EQ(BoldLines().last(), "Term 3 Assignment 1");
    }
  }
}

TEST_F(CareerPagesTest, AtTermSevenOnlyMusterOutIsOfferedAndAtTermEightTheCharacterIsOutForAge) {
  Become(Enlisted("Deck", 7, 4));
  // Puts the attempt on beforehand, so that the checks below can show that the page turns a closed
  // choice off as well as greying it. Continue is then disabled too, because nothing is chosen any
  // more.
  main->ReenlistRadioButton(0)->SetValue(true);
  Enter(10);
  EXPECT_FALSE(main->ReenlistRadioButton(0)->isEnabled());
  EXPECT_FALSE(main->ReenlistRadioButton(0)->Value());
  EXPECT_TRUE(main->ReenlistRadioButton(1)->isEnabled());
  EXPECT_FALSE(main->ReenlistButton->isEnabled());

  // A denied request serves term 8; its end musters out for age without a choice.
  int mark = Mark();
  // A throw of 12 refuses the request, and so the character serves an eighth term, the one way
  // into it from here.
  Dice({6, 6});
  Dice(kDeathYear);
  Choose(main->ReenlistRadioButton(1), main->ReenlistButton);
  EXPECT_EQ(
      Since(mark),
      QStringList({"Mustering out denied", "Term 8 Assignment 1", "Promoted to E8"}) + kDeathLines);

  Become(Enlisted("Deck", 8, 4));
  mark = Mark();
  // Entering the page is enough: at term 8 it offers no choice and rolls no dice, but moves
  // straight on to page 11.
  Enter(10);
  EXPECT_EQ(Since(mark), QStringList{"Mustered out due to age"});
  EXPECT_EQ(Page(), 11);
  // One roll for each of the eight terms, of which at most three may be taken as cash.
  EXPECT_EQ(main->TotalRolls, 8);
  EXPECT_EQ(main->CashRolls, 3);

  // Before term 7 the attempt is open again.
  Become(Enlisted("Deck", 6, 4));
  Enter(10);
  EXPECT_TRUE(main->ReenlistRadioButton(0)->isEnabled());
}

// The skill roll of 2 falls short of 8, so no page waits for a choice and the year ends by itself.
// As it was the fourth, no new assignment begins, and therefore no bold term line is written.
TEST_F(CareerPagesTest, TheFourthYearEndsOnPageTen) {
  Become(Enlisted("Deck", 1, 4));
  int mark = Mark();
  Dice({4, 5, 3, 3, 1, 1, 1, 1});  // no bonus, no skill roll
  Enter(5);
  EXPECT_EQ(Since(mark), (QStringList{"Assigned to Charter", "Age=23"}));
  EXPECT_EQ(Page(), 10);
  EXPECT_EQ(BoldLines(), QStringList{});
}

// ---- Page 11: mustering out ----

struct CountersCase {
  // The counters that a career brings to page 11, before any roll has been made.
  const char* name;
  Hand hand;
  int total, cash;
};

// The total is the term plus a bonus for officers: 1 at O0 and O2, 2 at O3 and O4, 3 at O5. An O5
// in term 4 gets 4 + 3 = 7. The cash rolls are the total, capped at 3.
TEST_F(CareerPagesTest, PageElevenCountsTheRollsAndShowsTheLinesTables) {
  const CountersCase cases[] = {
      {"enlisted, term 2", Enlisted("Deck", 2), 2, 2},
      {"enlisted, term 3", Enlisted("Deck", 3), 3, 3},
      {"enlisted, term 5", Enlisted("Deck", 5), 5, 3},
      {"officer O2, term 1", Officer("Deck", 2, 1), 2, 2},
      {"officer O3, term 2", Officer("Deck", 3, 2), 4, 3},
      {"officer O4, term 2", Officer("Deck", 4, 2), 4, 3},
      {"officer O5, term 4", Officer("Deck", 5, 4), 7, 3},
      {"officer O0, term 1", Officer("Deck", 0, 1), 2, 2},
  };
  for (const CountersCase& c : cases) {
    SCOPED_TRACE(c.name);
    Become(c.hand);
    Enter(11);
    EXPECT_EQ(main->TotalRolls, c.total);
    EXPECT_EQ(main->CashRolls, c.cash);
    EXPECT_EQ(main->MusterTotalLabel->Text(), QString::number(c.total));
    EXPECT_EQ(main->MusterCashLabel->Text(), QString::number(c.cash));
  }
  // The cases share one line, so the tables shown after the loop are the large line's. Cash has
  // seven rows and material six, because the rules leave out a material row for 7.
  EXPECT_EQ(main->MusterCLabel->Text(), "\r10000\r20000\r30000\r40000\r50000\r60000\r70000");
  EXPECT_EQ(main->MusterMLabel->Text(), "\r+1 Edu\rBlade\rGun\rZembrins' Aid\r+2 Soc\rLow Passage");
  // A fresh window: no choice made, Continue off.
  EXPECT_FALSE(main->MusterRadioButton(0)->Value());
  EXPECT_FALSE(main->MusterRadioButton(1)->Value());
  EXPECT_FALSE(main->MusterButton->isEnabled());
}

TEST_F(CareerPagesTest, SpentCashRollsTurnTheRestIntoMaterialRollsAtOnce) {
  Become(Enlisted("Deck", 5));
  Enter(11);
  main->MusterRadioButton(1)->click();
  ASSERT_TRUE(main->MusterButton->isEnabled());
  int mark = Mark();
  // Five terms give 5 rolls, 3 of them cash. Two cash rolls bring the counters down together, to 3
  // and 1.
  for (int die : {1, 2}) {
    Dice({die});
    main->MusterButton->click();
  }
  EXPECT_EQ(main->MusterTotalLabel->Text(), "3");
  EXPECT_EQ(main->MusterCashLabel->Text(), "1");
  EXPECT_TRUE(main->MusterRadioButton(1)->isEnabled());
  EXPECT_EQ(Page(), 11);

  // The third: the cash choice closes, and the two rolls left are made in the same press; the
  // counters on the page stay as the cash roll left them, also while a sheet is up.
  OnSheet([this](QDialog* d) {
    EXPECT_EQ(main->MusterTotalLabel->Text(), "2");
    EXPECT_EQ(main->MusterCashLabel->Text(), "0");
    EXPECT_EQ(Page(), 11);
    Find<RadioButton>(d, "BladeRadioButton_0")->click();
    Find<PushButton>(d, "BladeButton")->click();
  });
  // The 3 is the last cash roll. The 2 and the 6 belong to the two rolls left over, which are now
  // read on the material table as Blade and Low Passage. Blade opens the sheet scripted above in
  // the middle of the press.
  Dice({3, 2, 6});
  main->MusterButton->click();
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark),
            (QStringList{"Cash benefit: CR10000", "Cash benefit: CR20000", "Cash benefit: CR30000",
                         "Weapon: Dagger", "Benefit: Low Passage"}));
  EXPECT_EQ(Module1::GetInt("Cash"), 60000);
  EXPECT_FALSE(main->MusterRadioButton(1)->isEnabled());
  EXPECT_TRUE(main->MusterRadioButton(1)->Value());
  EXPECT_FALSE(main->MusterCLabel->isEnabled());
  EXPECT_FALSE(main->MusterDMCLabel->isEnabled());
  // The labels and the counters part here: the page still shows 2 and 0 from the cash roll, while
  // both counters have reached 0. Code that needs the rolls left must read the counters and not
  // the labels.
  EXPECT_EQ(main->MusterTotalLabel->Text(), "2");
  EXPECT_EQ(main->MusterCashLabel->Text(), "0");
  EXPECT_EQ(main->TotalRolls, 0);
  EXPECT_EQ(main->CashRolls, 0);
  EXPECT_EQ(Page(), 7);

  // The next mustering out in this window opens the cash choice again, still selected.
  Become(Enlisted("Deck", 1));
  Enter(11);
  EXPECT_TRUE(main->MusterRadioButton(1)->isEnabled());
  EXPECT_TRUE(main->MusterCLabel->isEnabled());
  EXPECT_TRUE(main->MusterButton->isEnabled());
  Dice({4});
  main->MusterButton->click();
  EXPECT_EQ(Module1::GetInt("Cash"), 40000);
  EXPECT_EQ(Page(), 7);
}

// Four rolls start with 3 as cash. The first material roll leaves 3 and 3, the second 2 and 2: the
// cash count drops just when it would exceed the rolls left. The two remaining can then both be
// taken as cash.
TEST_F(CareerPagesTest, MaterialRollsBringTheCashRollsDownWithTheTotal) {
  Become(Enlisted("Deck", 4));
  Enter(11);
  main->MusterRadioButton(0)->click();
  int mark = Mark();
  Dice({6});
  main->MusterButton->click();
  EXPECT_EQ(main->MusterTotalLabel->Text(), "3");
  EXPECT_EQ(main->MusterCashLabel->Text(), "3");
  Dice({6});
  main->MusterButton->click();
  EXPECT_EQ(main->MusterTotalLabel->Text(), "2");
  EXPECT_EQ(main->MusterCashLabel->Text(), "2");
  EXPECT_EQ(Page(), 11);
  // A benefit held already is counted once more.
  EXPECT_EQ(Module1::GetBenefits(), QStringList{"Low Passage-2"});
  main->MusterRadioButton(1)->click();
  Dice({1, 2});
  main->MusterButton->click();
  main->MusterButton->click();
  EXPECT_EQ(Since(mark), (QStringList{"Benefit: Low Passage", "Benefit: Low Passage",
                                      "Cash benefit: CR10000", "Cash benefit: CR20000"}));
  EXPECT_EQ(Page(), 7);
}

// A mustering-out made up of material rolls alone, with one die for each press.
struct MaterialCase {
  const char* name;
  Hand hand;
  std::vector<int> dice;
  QStringList log;
  QStringList benefits;
};

// Social 10 with "+2 Soc" is raised in two steps, through 11 (Knight) to 12 (Baron), and each
// writes its own title. From 14 the first step reaches 15 and the second stays there, but both are
// logged. An O5 adds 1 to the die, so a 6 looks for row 7 and finds none, while a 5 becomes Low
// Passage.
TEST_F(CareerPagesTest, MaterialResultsRaiseNameOrGiveNothing) {
  Hand social = Enlisted("Deck", 2);
  social.soc = 10;
  Hand top = Enlisted("Deck", 2);
  top.soc = 14;
  Hand edu = Enlisted("Deck", 2);
  edu.edu = 9;
  const MaterialCase cases[] = {
      {"+1 Edu raises once", edu, {1, 6}, {"Edu +1", "Benefit: Low Passage"}, {"Low Passage-1"}},
      {"+2 Soc raises twice, with the title each time",
       social,
       {5, 6},
       {"Soc +1", "Noble Title=Knight", "Soc +1", "Noble Title=Baron", "Benefit: Low Passage"},
       {"Low Passage-1"}},
      {"+2 Soc stops at 15",
       top,
       {5, 6},
       {"Soc +1", "Noble Title=Duke", "Soc +1", "Noble Title=Duke", "Benefit: Low Passage"},
       {"Low Passage-1"}},
      {"Zembrins' Aid is held once",
       Enlisted("Deck", 2),
       {4, 4},
       {"Benefit: Zembrins' Aid", "Benefit: Zembrins' Aid", "Zembrins' Aid already earned"},
       {"Zembrins' Aid-1"}},
      {"an O5's 6 + 1 finds no row: the roll is spent on nothing",
       Officer("Deck", 5, 1),
       {6, 5, 6, 6},
       {"Benefit: Low Passage"},
       {"Low Passage-1"}},
  };
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(c.name);
    Become(c.hand);
    Enter(11);
    main->MusterRadioButton(0)->click();
    int mark = Mark();
    Dice(c.dice);
    // Presses until the page is left, with the number of dice as a ceiling so that a page that
    // does not move on cannot loop forever. The O5 case needs all four: one term and three extra
    // rolls.
    for (size_t i = 0; i < c.dice.size() && Page() == 11; ++i) main->MusterButton->click();
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(Since(mark), c.log);
    EXPECT_EQ(Module1::GetBenefits(), c.benefits);
    EXPECT_EQ(Page(), 7);
  }
}

// The cash choice can still be clicked, but the press must leave the counter at 0 instead of
// taking it below, and no die is scripted for it. The page stays where it is.
TEST_F(CareerPagesTest, EnteredWithNoRollsAPressTakesNone) {
  // A term of 0 (a store that lost the career) leaves no rolls to spend.
  Become(Enlisted("Deck", 0));
  Enter(11);
  EXPECT_EQ(main->TotalRolls, 0);
  main->MusterRadioButton(1)->click();
  int mark = Mark();
  main->MusterButton->click();
  EXPECT_EQ(Since(mark), QStringList{});
  EXPECT_EQ(Module1::GetInt("Cash"), 0);
  EXPECT_EQ(main->TotalRolls, 0);
  EXPECT_EQ(Page(), 11);
}

// ---- The blade and gun sheets ----

TEST_F(CareerPagesTest, TheBladeSheetTakesTheWeaponChosen) {
  // Term 1 gives a single roll, so one sheet finishes the mustering out and page 7 follows.
  Become(Enlisted("Deck", 1));
  Enter(11);
  main->MusterRadioButton(0)->click();
  OnSheet([](QDialog* d) {
    EXPECT_EQ(d->objectName(), "SelectBladeDialog");
    auto* popup = Find<PopupMenu>(d, "BladePopupMenu");
    auto* select = Find<PushButton>(d, "BladeButton");
    auto* raise = Find<RadioButton>(d, "BladeRadioButton_1");
    ASSERT_EQ(popup->ListCount(), 2);
    // The rules insert Cutlass first, yet Dagger heads the list, and the gun sheet shows Shotgun
    // before Revolver. Both lists come out in descending order of name, so indices in these tests
    // follow that order and not the rows above.
    EXPECT_EQ(popup->Text(), "Dagger");
    EXPECT_EQ(Find<TextArea>(d, "BladeTextArea")->Text(), "A blade for close work.");
    EXPECT_FALSE(select->isEnabled());
    // Raising a skill is offered for a weapon already held, and this character holds none.
    EXPECT_FALSE(raise->isEnabled());
    popup->SetListIndex(1);
    EXPECT_EQ(Find<TextArea>(d, "BladeTextArea")->Text(), "A broad blade for boarding actions.");
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    Find<RadioButton>(d, "BladeRadioButton_0")->click();
    EXPECT_TRUE(select->isEnabled());
    select->click();
  });
  int mark = Mark();
  Dice({2});
  main->MusterButton->click();
  EXPECT_TRUE(seams.sheets.empty());
  EXPECT_EQ(Since(mark), QStringList{"Weapon: Cutlass"});
  EXPECT_EQ(Module1::GetBenefits(), QStringList{"Cutlass-1"});
  // Taking a weapon counts it among the benefits and gives no skill with it; the skill comes from
  // the sheet's other choice.
  EXPECT_EQ(Module1::GetSkills(), QStringList{});
  EXPECT_EQ(Page(), 7);
}

TEST_F(CareerPagesTest, TheGunSheetRaisesTheSkillOfAGunHeldOrTakesAnother) {
  Become(Enlisted("Deck", 3));
  // A gun held before the first roll, so that the raise is open on the first sheet. The three
  // terms give three rolls, one for each of the sheets queued below, which are answered in order.
  Module1::AddBenefit("Revolver");
  Enter(11);
  main->MusterRadioButton(0)->click();
  // Raise: offered only on a gun held.
  OnSheet([](QDialog* d) {
    EXPECT_EQ(d->objectName(), "SelectGunDialog");
    auto* popup = Find<PopupMenu>(d, "GunPopupMenu");
    auto* raise = Find<RadioButton>(d, "GunRadioButton_1");
    EXPECT_EQ(popup->Text(), "Shotgun");
    EXPECT_EQ(Find<TextArea>(d, "GunTextArea")->Text(), "Smooth bore, shot or slugs.");
    EXPECT_FALSE(raise->isEnabled());
    popup->SetListIndex(1);
    EXPECT_TRUE(raise->isEnabled());
    raise->click();
    Find<PushButton>(d, "GunButton")->click();
  });
  // A fresh sheet: nothing on; raising, then moving to a gun not held, takes that gun instead.
  OnSheet([](QDialog* d) {
    auto* popup = Find<PopupMenu>(d, "GunPopupMenu");
    auto* take = Find<RadioButton>(d, "GunRadioButton_0");
    auto* raise = Find<RadioButton>(d, "GunRadioButton_1");
    auto* select = Find<PushButton>(d, "GunButton");
    EXPECT_FALSE(take->Value());
    EXPECT_FALSE(raise->Value());
    EXPECT_FALSE(select->isEnabled());
    popup->SetListIndex(1);
    raise->click();
    popup->SetListIndex(0);
    // Moving the list to a gun not held closes the raise and switches the choice to taking it.
    // Select stays enabled throughout, since one of the two choices is still on.
    EXPECT_FALSE(raise->isEnabled());
    EXPECT_FALSE(raise->Value());
    EXPECT_TRUE(take->Value());
    EXPECT_TRUE(select->isEnabled());
    select->click();
  });
  // Taking a gun held counts it once more.
  OnSheet([](QDialog* d) {
    Find<PopupMenu>(d, "GunPopupMenu")->SetListIndex(1);
    Find<RadioButton>(d, "GunRadioButton_0")->click();
    Find<PushButton>(d, "GunButton")->click();
  });
  int mark = Mark();
  Dice({3, 3, 3});
  for (int i = 0; i < 3; ++i) main->MusterButton->click();
  EXPECT_TRUE(seams.sheets.empty());
  EXPECT_EQ(Since(mark), (QStringList{"Revolver +1", "Weapon: Shotgun", "Weapon: Revolver"}));
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Revolver-1"});
  // The raise changed the skill and left the count of guns alone. The last sheet took the Revolver
  // again, which makes 2, and the second sheet added the Shotgun.
  EXPECT_EQ(Module1::GetBenefits(), (QStringList{"Revolver-2", "Shotgun-1"}));
  EXPECT_EQ(Page(), 7);
}

// With no row to choose, the sheet can still be answered. The answer records no weapon and writes
// no line, but the roll is spent and the mustering out ends on page 7.
TEST_F(CareerPagesTest, AnEmptyGunListRecordsNoWeapon) {
  testing_support::ExecSql(staticDb(), "DELETE FROM Guns");
  Become(Enlisted("Deck", 1));
  Enter(11);
  main->MusterRadioButton(0)->click();
  OnSheet([](QDialog* d) {
    EXPECT_EQ(Find<PopupMenu>(d, "GunPopupMenu")->ListCount(), 0);
    Find<RadioButton>(d, "GunRadioButton_0")->click();
    Find<PushButton>(d, "GunButton")->click();
  });
  int mark = Mark();
  Dice({3});
  main->MusterButton->click();
  EXPECT_TRUE(seams.sheets.empty());
  EXPECT_EQ(Since(mark), QStringList{});
  EXPECT_EQ(Module1::GetBenefits(), QStringList{});
  EXPECT_EQ(Page(), 7);
}

// ---- One click, one step ----

// Where every page's Continue stands, and the Roll button, in the window's content.
const QPoint kContinuePlace(535, 474);
// The Roll button stands away from the place that the pages' Continue buttons share, so its case
// needs a point of its own.
const QPoint kRollPlace(547, 113);

// Roll with Social 7: no title. Str 2, Int 8: +2 on enlistment.
const std::vector<int> kRollDice{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 1};
// The dice above read in pairs: 2, 4, 6, 8, 10 and 7 for the six characteristics in this order.
// The 10 is shown as the digit A.
const QStringList kRollLines{
    "Age=18",         "Strength=2",  "Dexterity=4",       "Endurance=6",
    "Intelligence=8", "Education=A", "Social Standing=7", "Term 0 Assignment 0"};

// A menu item as the log window's menus offer it while a sheet blocks the main window.
QAction* MenuItem(const char* name) {
  QAction* item = MenuBar1()->Item(name);
  EXPECT_NE(item, nullptr) << name;
  return item;
}

// One press made twice in quick succession. The log and page are those of a single step.
struct OneStepCase {
  const char* name;
  // Called again for each kind of click, so it must rebuild the whole starting state, including
  // controls that the last run left changed.
  std::function<void()> setUp;  // brings the window there and scripts one step
  QPoint place;
  QStringList log;
  int page;
};

TEST_F(CareerPagesTest, ADoubleClickOrTwoQuickClicksOnContinueTakeOneStep) {
  const auto roll = [this] {
    main->ResetData();
    Dice(kRollDice);
    main->UPPButton->click();
    // With college off, Continue on page 0 leads to page 1, where a merchant line is already
    // selected. A second click let through at the same place would then apply for that line, which
    // is what the case has to rule out.
    main->CollegeCheckBox->SetValue(false);
    main->EnlistRadioButton(0)->SetValue(true);
  };
  const OneStepCase cases[] = {
      {"Roll: one new character",
       [this] {
         main->ResetData();
         Dice(kRollDice);
       },
       kRollPlace, kRollLines, 0},
      {"page 0 after Roll: page 1, no line applied for", roll, kContinuePlace, {}, 1},
      {"page 1 after a refusal: the next line waits for its own press",
       [this, roll] {
         roll();
         main->CollegeButton->click();
         Dice({1, 1});
       },
       kContinuePlace,
       {"Rejected by a Megacorporation line"},
       1},
      {"page 6: the year ends on page 8, its Continue enabled",
       [this] {
         Become(Officer("Deck", 4, 2, 1));
         // Makes page 8's Continue enabled at the moment it appears under the pointer. If it were
         // disabled, the second click would do nothing anyway and the case would prove nothing.
         main->SkillRadioButton(0)->SetValue(true);
         Enter(6);
         // The ticked option turns the 4 + 4 into 9, Charter. The dice cover this one year and
         // stop at the skill choice.
         main->O4DMCheckBox->SetValue(true);
         Dice({4, 4, 6, 6, 3, 3, 1, 1, 4, 4});
       },
       kContinuePlace,
       {"Assigned to Charter"},
       8},
      {"page 8: the next year starts on page 6",
       [this] {
         Become(Officer("Deck", 4, 2, 1));
         Enter(8);
         main->SkillRadioButton(0)->click();
         Dice({1});
       },
       kContinuePlace,
       {"Carousing +1", "Age=23", "Term 2 Assignment 2"},
       6},
      {"page 10: the new term starts on page 6",
       [this] {
         Become(Officer("Deck", 4, 2, 4));
         Enter(10);
         main->ReenlistRadioButton(0)->click();
         Dice({3, 4});
       },
       kContinuePlace,
       {"Reenlistment successful", "Term 3 Assignment 1"},
       6},
      {"page 11: one mustering-out roll",
       [this] {
         Become(Enlisted("Deck", 3));
         Enter(11);
         main->MusterRadioButton(1)->click();
         // Three terms leave two more rolls after this one, so the page and its Continue stay in
         // place, and a second click would have something to act on.
         Dice({1});
       },
       kContinuePlace,
       {"Cash benefit: CR10000"},
       11},
  };
  // These clicks go to a point in the window and not to a button object, so the window has to be
  // on the screen before the first of them.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  for (const OneStepCase& c : cases) {
    for (bool doubleClick : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (doubleClick ? ", a double click" : ", two quick clicks"));
      c.setUp();
      const int mark = Mark();
      if (doubleClick)
        testing_support::DoubleClickAt(main->Content(), c.place);
      else
        testing_support::QuickClicksAt(main->Content(), c.place);
      // The queue holds exactly the dice of one step, so together with the log this shows that the
      // step was taken in full and once.
      EXPECT_TRUE(seams.dice.empty());
      EXPECT_EQ(Since(mark), c.log);
      EXPECT_EQ(Page(), c.page);
      // Leftover dice of a failed case would otherwise feed the next one and make it fail for the
      // wrong reason.
      seams.dice.clear();
    }
  }
}

TEST_F(CareerPagesTest, ADoubleClickOnASheetsSelectRecordsOneWeapon) {
  Become(Enlisted("Deck", 1));
  Enter(11);
  main->MusterRadioButton(0)->click();
  OnSheet([](QDialog* d) {
    Find<RadioButton>(d, "BladeRadioButton_0")->click();
    auto* select = Find<PushButton>(d, "BladeButton");
    testing_support::DoubleClickAt(d, select->geometry().center());
  });
  int mark = Mark();
  Dice({2});
  main->MusterButton->click();
  EXPECT_EQ(Since(mark), QStringList{"Weapon: Dagger"});
  EXPECT_EQ(Module1::GetBenefits(), QStringList{"Dagger-1"});
  EXPECT_EQ(Page(), 7);
}

// An accessibility client does not send mouse clicks, so both of the actions it may use must turn
// the other members off and run the array's handler, as a click does.
TEST_F(CareerPagesTest, AChoiceMadeThroughAccessibilityIsAClickOfItsArray) {
  struct Case {
    const char* name;
    int page;
    // A reference to the window's own array, since the loop changes and reads the real controls.
    platform::RadioArray& array;
    int member;
    PushButton* next;  // enabled by the array's handler; null for the sex choice
  };
  const Case cases[] = {
      {"a merchant line", 1, main->EnlistRadioButton, 1, main->EnlistButton},
      {"a skill table", 8, main->SkillRadioButton, 1, main->SkillButton},
      {"an honours department", 4, main->HonorsRadioButton, 2, main->HonorsButton},
      {"a reenlistment choice", 10, main->ReenlistRadioButton, 1, main->ReenlistButton},
      {"a mustering-out table", 11, main->MusterRadioButton, 1, main->MusterButton},
      {"the sex", 0, main->SexRadioButton, 1, nullptr},
  };
  for (const Case& c : cases) {
    for (const char* action : {"Toggle", "Press"}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << action);
      Become(Enlisted("Deck", 2, 4));
      // Another member on and Continue off, as no click of the user leaves them.
      for (int i = 0; i < c.array.Count(); ++i) c.array(i)->SetValue(i == 0);
      Enter(c.page);
      // Comes after Enter, because entering a page can itself enable Continue for a member that is
      // still on, as page 8 does. Disabled here, it can only have been enabled again by the action
      // below.
      if (c.next) c.next->setEnabled(false);
      RadioButton* member = c.array(c.member);
      EXPECT_EQ(testing_support::Accessible(member)->role(), QAccessible::RadioButton);
      ASSERT_TRUE(testing_support::DoAccessibleAction(member, action));
      for (int i = 0; i < c.array.Count(); ++i) EXPECT_EQ(c.array(i)->Value(), i == c.member) << i;
      if (c.next) {
        EXPECT_TRUE(c.next->isEnabled());
      }
    }
  }
  main->SexRadioButton(0)->SetValue(true);
}

TEST_F(CareerPagesTest, LinesChosenThroughAccessibilityAreTheLinesAppliedTo) {
  main->ResetData();
  Dice(kRollDice);
  ASSERT_TRUE(testing_support::DoAccessibleAction(main->UPPButton, "Press"));
  // Toggled on and off again: the two checks show that the value follows each action, and the end
  // state leads to the merchant lines on page 1.
  ASSERT_TRUE(testing_support::DoAccessibleAction(main->CollegeCheckBox, "Toggle"));
  EXPECT_EQ(testing_support::Accessible(main->CollegeCheckBox)->role(), QAccessible::CheckBox);
  EXPECT_TRUE(main->CollegeCheckBox->Value());
  ASSERT_TRUE(testing_support::DoAccessibleAction(main->CollegeCheckBox, "Toggle"));
  EXPECT_FALSE(main->CollegeCheckBox->Value());
  ASSERT_TRUE(testing_support::DoAccessibleAction(main->CollegeButton, "Press"));
  ASSERT_EQ(Page(), 1);
  int mark = Mark();
  // The second member is the Sector line, while the first is the Megacorporation. The refusal
  // names the line applied to, so it shows that the choice took effect and was not just displayed.
  ASSERT_TRUE(testing_support::DoAccessibleAction(main->EnlistRadioButton(1), "Toggle"));
  Dice({1, 1});
  ASSERT_TRUE(testing_support::DoAccessibleAction(main->EnlistButton, "Press"));
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Since(mark), QStringList{"Rejected by a Sector line"});
  EXPECT_EQ(Page(), 1);
}

TEST_F(CareerPagesTest, APageNotShownTakesNoActionThroughAccessibility) {
  Become(Enlisted("Deck", 1));
  Enter(11);
  main->MusterRadioButton(1)->click();
  // The only roll of a one-term career. It moves the window to page 7 and leaves page 11 hidden,
  // with its second choice still on.
  Dice({1});
  main->MusterButton->click();
  ASSERT_EQ(Page(), 7);
  const int mark = Mark();
  const int cash = Module1::GetInt("Cash");
  // Qt still offers the hidden Continue's press.
  EXPECT_TRUE(testing_support::DoAccessibleAction(main->MusterButton, "Press"));
  EXPECT_TRUE(testing_support::DoAccessibleAction(main->MusterRadioButton(0), "Toggle"));
  EXPECT_TRUE(testing_support::DoAccessibleAction(main->O4DMCheckBox, "Toggle"));
  EXPECT_TRUE(testing_support::DoAccessibleAction(main->CollegeButton, "Press"));
  EXPECT_EQ(Since(mark), QStringList{});
  EXPECT_EQ(Module1::GetInt("Cash"), cash);
  EXPECT_EQ(Module1::GetBenefits(), QStringList{});
  EXPECT_TRUE(main->MusterRadioButton(1)->Value());
  EXPECT_FALSE(main->MusterRadioButton(0)->Value());
  EXPECT_FALSE(main->O4DMCheckBox->Value());
  EXPECT_EQ(Page(), 7);
}

// Quitting ends the wait for the sheet without an answer. The handler that opened it must then
// stop where it is: no skill, no aging and no change of page, because it would otherwise store a
// choice that nobody made.
TEST_F(CareerPagesTest, QuitWhileThePickerWaitsStoresAndLogsNothing) {
  Become(Enlisted("Deck", 1, 4));
  Enter(8);
  seams.nestedLoops = true;
  // A QPointer becomes null by itself when its object is destroyed, which makes it possible to ask
  // later whether the sheet is gone without touching freed memory.
  QPointer<QDialog> picker;
  OnSheet([&picker](QDialog* d) {
    picker = d;
    ASSERT_EQ(QApplication::activeModalWidget(), d);
    MenuItem("FileQuit")->trigger();
  });
  const int mark = Mark();
  Dice({2});  // Gun Combat
  Choose(main->SkillRadioButton(0), main->SkillButton);
  EXPECT_TRUE(platform::Quitting());
  EXPECT_TRUE(seams.sheets.empty());
  EXPECT_EQ(Since(mark), QStringList{});
  EXPECT_EQ(testing_support::Query(charDb(), "SELECT Skill FROM Skills"), QStringList{});
  EXPECT_TRUE(Module1::SkillSelection.isEmpty());
  EXPECT_EQ(Module1::GetInt("Age"), 22);
  EXPECT_EQ(Page(), 8);
  // Objects given to deleteLater wait for their deletion event. Sending those events by hand
  // carries it out now, so that the pointer can be checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(picker);
}

// Here a choice had already been made on the sheet before quitting, but Select was not pressed, so
// the blade must not be recorded. Further rolls are left from the five terms, and none of them is
// made either.
TEST_F(CareerPagesTest, QuitWhileAWeaponSheetWaitsEndsTheMusteringOut) {
  Become(Enlisted("Deck", 5));
  Enter(11);
  main->MusterRadioButton(0)->click();
  seams.nestedLoops = true;
  OnSheet([](QDialog* d) {
    Find<RadioButton>(d, "BladeRadioButton_0")->click();
    MenuItem("FileQuit")->trigger();
  });
  const int mark = Mark();
  Dice({2});  // Blade
  main->MusterButton->click();
  EXPECT_TRUE(platform::Quitting());
  EXPECT_EQ(Since(mark), QStringList{});
  EXPECT_EQ(Module1::GetBenefits(), QStringList{});
  EXPECT_EQ(Module1::GetSkills(), QStringList{});
  EXPECT_EQ(Page(), 11);
}

TEST_F(CareerPagesTest, OpenAndSaveWaitUntilThePickerIsAnswered) {
  Become(Enlisted("Deck", 1, 4));
  Enter(8);
  seams.nestedLoops = true;
  const QString path = dir.filePath("saved.qdx4");
  seams.saveAnswers.push_back(path);
  seams.openAnswers.push_back("");  // Cancel
  OnSheet([this](QDialog* d) {
    MenuItem("FileSaveMenuItem")->trigger();
    MenuItem("FileOpenMenuItem")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(platform::WaitingCommands(), 2);
    EXPECT_TRUE(seams.dialogPrompts.empty());
    Find<PopupMenu>(d, "SkillsPopupMenu")->SetListIndex(0);
    Find<PushButton>(d, "SelectSkillButton")->click();
  });
  const int mark = Mark();
  Dice({2});  // Gun Combat: Rifle
  Choose(main->SkillRadioButton(0), main->SkillButton);
  EXPECT_EQ(Since(mark), (QStringList{"Rifle +1", "Age=23"}));
  EXPECT_TRUE(QTest::qWaitFor([] { return platform::WaitingCommands() == 0; }, 3000));
  EXPECT_EQ(seams.dialogPrompts,
            (std::vector<QString>{"Save Character Data", "Select a Character File"}));
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("Rifle +1"));
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Rifle-1"});
}

// ---- Commands while a sheet waits ----

// A step that shows a sheet: the picker for a Gun Combat result, the gun sheet for a mustering-out
// Gun. setUp brings the window to the step and scripts its dice; answer answers the sheet.
struct SheetStep {
  const char* name;
  int page;  // the page whose Continue shows the sheet
  std::function<void()> setUp;
  std::function<void(QDialog*)> answer;
  std::function<void()> press;
};

// A menu command as the user reaches it while a sheet waits: from the log window's own menu bar
// (which the sheet doesn't block), by its keys typed in the sheet, or pressed through the
// accessibility interface as a reader does (answered first, then run).
enum class Reach { LogMenuBar, Keys, Accessibility };

QAction* LogMenuBarItem(const char* name) {
  for (QAction* menu : ::Log()->menuBar()->actions()) {
    if (!menu->menu()) continue;
    for (QAction* a : menu->menu()->actions())
      if (a->objectName() == name) return a;
  }
  ADD_FAILURE() << "no item " << name << " on the log window's menu bar";
  return nullptr;
}

void ChooseCommand(Reach how, const char* name, QDialog* sheet) {
  QAction* item = LogMenuBarItem(name);
  ASSERT_NE(item, nullptr);
  if (how == Reach::LogMenuBar) {
    item->trigger();
    return;
  }
  if (how == Reach::Keys) {
    QSignalSpy triggered(item, &QAction::triggered);
    QTest::keySequence(sheet, item->shortcut());
    EXPECT_EQ(triggered.size(), 1) << "its keys reach it";
    return;
  }
  QMenu* menu = nullptr;
  for (QObject* o : item->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* entry =
      QAccessible::queryAccessibleInterface(menu)->child(int(menu->actions().indexOf(item)));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->actionInterface(), nullptr);
  entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
}

// The program's windows that show, by title.
QStringList ShownWindows() {
  QStringList shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown << w->objectName() + "/" + w->windowTitle();
  shown.sort();
  return shown;
}

bool Showing(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title && dynamic_cast<platform::Window*>(w))
      return true;
  return false;
}

void CloseWindowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title && dynamic_cast<platform::Window*>(w)) w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The sheets shown as the program shows them, modal in a loop of their own.
class SheetWaitTest : public CareerPagesTest {
 protected:
  void SetUp() override {
    CareerPagesTest::SetUp();
    seams.nestedLoops = true;
  }

  std::vector<SheetStep> Steps() {
    return {
        {"the skill picker", 8,
         [this] {
           Become(Enlisted("Deck", 1, 4));
           Enter(8);
           main->SkillRadioButton(0)->click();
           Dice({2});  // Gun Combat: Rifle
         },
         [](QDialog* d) {
           Find<PopupMenu>(d, "SkillsPopupMenu")->SetListIndex(0);
           Find<PushButton>(d, "SelectSkillButton")->click();
         },
         [this] { main->SkillButton->click(); }},
        {"the gun sheet", 11,
         [this] {
           Become(Enlisted("Deck", 1));
           Enter(11);
           main->MusterRadioButton(0)->click();
           Dice({3});  // Gun
         },
         [](QDialog* d) {
           Find<RadioButton>(d, "GunRadioButton_0")->click();
           Find<PushButton>(d, "GunButton")->click();
         },
         [this] { main->MusterButton->click(); }},
    };
  }

  // Runs the step, doing during while its sheet waits, and returns the lines it logged.
  QStringList Run(const SheetStep& step, const std::function<void(QDialog*)>& during = {}) {
    step.setUp();
    const int mark = Mark();
    OnSheet([&step, during](QDialog* d) {
      if (during) during(d);
      EXPECT_EQ(QApplication::activeModalWidget(), d) << "the sheet still waits";
      step.answer(d);
    });
    step.press();
    EXPECT_TRUE(seams.sheets.empty());
    EXPECT_TRUE(seams.dice.empty());
    return Since(mark);
  }

  // Everything the store holds, table by table.
  QStringList StoreRows() const {
    const std::pair<const char*, const char*> tables[] = {
        {"Booleans", "Attribute, Value"},
        {"Characteristics", "Attribute, Value"},
        {"Strings", "Attribute, Value"},
        {"Skills", "Skill, Level"},
        {"SpecialAssignments", "Assignment, Number"},
        {"Benefits", "Benefit, Number"}};
    QStringList rows;
    for (const auto& [table, columns] : tables) {
      const QString row = QString(columns).replace(", ", ") || '=' || quote(");
      rows += testing_support::Query(charDb(), QString("SELECT '%1 ' || rowid || ': ' || quote(%2) "
                                                       "FROM %1 ORDER BY rowid")
                                                   .arg(table, row));
    }
    return rows;
  }
};

// Every command of the File, View and Help menus chosen while a sheet waits waits too: nothing
// shows over the sheet, the step ends as it does without the command, and the command then runs
// once, as an action of its own.
TEST_F(SheetWaitTest, EveryCommandChosenWhileASheetWaitsRunsOnceAfterTheAnswer) {
  const QString saved = dir.filePath("waited.qdx4");
  struct Command {
    const char* item;
    std::function<void()> script;  // the answer of the dialog it shows: Cancel, or a file
    std::function<int()> runs;     // how often it has run
    std::function<void()> tidy;    // takes away what it showed
  };
  const auto prompts = [this](const char* prompt) {
    return int(std::count(seams.dialogPrompts.begin(), seams.dialogPrompts.end(), prompt));
  };
  const auto logItem = [] { return MenuBar1()->Item("ShowLogMenuItem"); };
  const Command commands[] = {
      {"FileOpenMenuItem", [this] { seams.openAnswers.push_back(""); },
       [=] { return prompts("Select a Character File"); }, [] {}},
      {"FileSaveMenuItem", [this, saved] { seams.saveAnswers.push_back(saved); },
       [=] { return prompts("Save Character Data"); }, [saved] { QFile::remove(saved); }},
      {"FilePageSetupMenuItem", [this] { seams.pageSetupAnswers.push_back(std::nullopt); },
       [this] { return 1 - int(seams.pageSetupAnswers.size()); }, [] {}},
      {"FilePrintMenuItem", [this] { seams.printAnswers.push_back(""); },
       [this] { return 1 - int(seams.printAnswers.size()); }, [] {}},
      {"ShowLogMenuItem",
       [=] {
         ::Log()->ShowAsDrawer();
         logItem()->setText("Hide Log");
       },
       [=] { return ::Log()->isHidden() && logItem()->text() == "Show Log" ? 1 : 0; },
       [=] {
         ::Log()->ShowAsDrawer();
         logItem()->setText("Hide Log");
       }},
      {"ShowRanksMenuItem", [] {}, [] { return Showing("Officer Ranks") ? 1 : 0; },
       [] { CloseWindowTitled("Officer Ranks"); }},
      {"ShowSkillsMenuItem", [] {}, [] { return Showing("Skills") ? 1 : 0; },
       [] { CloseWindowTitled("Skills"); }},
      {"AboutMenuItem", [] {}, [] { return Showing("About Quorvant") ? 1 : 0; },
       [] { CloseWindowTitled("About Quorvant"); }},
  };
  for (const SheetStep& step : Steps()) {
    const QStringList without = Run(step);
    const QStringList storeWithout = StoreRows();
    ASSERT_FALSE(without.isEmpty());
    for (const Command& c : commands) {
      for (Reach how : {Reach::LogMenuBar, Reach::Keys, Reach::Accessibility}) {
        if (how == Reach::Keys && MenuBar1()->Item(c.item)->shortcut().isEmpty()) continue;
        SCOPED_TRACE(testing::Message() << step.name << ", " << c.item
                                        << (how == Reach::LogMenuBar ? " from the log's menu bar"
                                            : how == Reach::Keys     ? " by its keys"
                                                                     : " pressed"));
        c.script();
        seams.dialogPrompts.clear();
        const QStringList lines = Run(step, [&](QDialog* d) {
          const QStringList shown = ShownWindows();
          ChooseCommand(how, c.item, d);
          QApplication::processEvents();
          EXPECT_EQ(platform::WaitingCommands(), 1);
          EXPECT_EQ(c.runs(), 0);
          EXPECT_EQ(ShownWindows(), shown);
        });
        EXPECT_EQ(lines, without);
        EXPECT_EQ(StoreRows(), storeWithout);
        EXPECT_EQ(c.runs(), 0) << "ran within the step";
        EXPECT_TRUE(QTest::qWaitFor([] { return platform::WaitingCommands() == 0; }, 3000));
        QApplication::processEvents();
        EXPECT_EQ(c.runs(), 1);
        EXPECT_TRUE(seams.messages.empty());
        if (QString(c.item) == "FileSaveMenuItem") {
          QFile file(saved);
          ASSERT_TRUE(file.open(QIODevice::ReadOnly));
          const QByteArray text = file.readAll();
          for (const QString& line : without)
            EXPECT_TRUE(text.contains(line.toUtf8())) << line.toStdString();
        }
        c.tidy();
      }
    }
  }
}

// A command that waited and fails once it runs says so in its own message; the step it waited
// for stays taken.
TEST_F(SheetWaitTest, AWaitingPrintThatFailsLeavesTheStepTaken) {
  const QString gone = dir.filePath("gone/staticdata.rsd");
  for (const SheetStep& step : Steps()) {
    SCOPED_TRACE(step.name);
    UseTestDatabases();
    const QStringList without = Run(step);
    const QStringList storeWithout = StoreRows();
    seams.printAnswers.push_back(dir.filePath("form.pdf"));
    const QStringList lines =
        Run(step, [](QDialog*) { LogMenuBarItem("FilePrintMenuItem")->trigger(); });
    // The rules database gone once the step is done, before the Print that waited runs.
    Module1::staticdbFile = gone;
    EXPECT_TRUE(QTest::qWaitFor([] { return platform::WaitingCommands() == 0; }, 3000));
    EXPECT_EQ(lines, without);
    EXPECT_EQ(StoreRows(), storeWithout);
    EXPECT_EQ(seams.beeps, 1);
    EXPECT_EQ(seams.messages,
              std::vector<QString>{testing_support::RulesRefusal(gone, "is missing")});
    EXPECT_EQ(seams.printAnswers.size(), 1u) << "refused before its dialog";
    EXPECT_FALSE(QFile::exists(dir.filePath("form.pdf")));
    seams.printAnswers.clear();
    seams.messages.clear();
    seams.beeps = 0;
  }
}

// The controls of the main window pressed through the accessibility interface while a sheet
// waits: modality doesn't stop such a press, but the press takes no part in the waiting step,
// neither then nor after it.
TEST_F(SheetWaitTest, AMainWindowControlPressedThroughAccessibilityWhileASheetWaitsDoesNothing) {
  for (const SheetStep& step : Steps()) {
    SCOPED_TRACE(step.name);
    const QStringList without = Run(step);
    const QStringList storeWithout = StoreRows();
    const int page = Page();
    const QStringList lines = Run(step, [this, &step](QDialog*) {
      const int mark = Mark();
      const int rolled = seams.diceRolled;
      // Roll, and the Continue and a table of the page that waits.
      const bool picker = step.page == 8;
      for (QWidget* control :
           std::vector<QWidget*>{main->UPPButton, picker ? main->SkillButton : main->MusterButton})
        EXPECT_TRUE(testing_support::DoAccessibleAction(control, "Press"))
            << control->objectName().toStdString();
      EXPECT_TRUE(testing_support::DoAccessibleAction(
          picker ? main->SkillRadioButton(1) : main->MusterRadioButton(1), "Toggle"));
      QApplication::processEvents();
      EXPECT_EQ(Since(mark), QStringList{});
      EXPECT_EQ(seams.diceRolled, rolled);
    });
    QApplication::processEvents();
    EXPECT_EQ(lines, without);
    EXPECT_EQ(StoreRows(), storeWithout);
    EXPECT_EQ(Page(), page);
    EXPECT_TRUE(seams.messages.empty());
  }
}

// Quit while a sheet waits ends the program before the step is done: the step stores nothing,
// also what it wrote before the sheet (the mustering-out rolls made in the same press), and no
// command that waited for the answer runs.
TEST_F(SheetWaitTest, QuitAtASheetLeavesTheStoreAsItWasBeforeThePress) {
  struct Case {
    const char* name;
    std::function<void()> quit;
  };
  const Case cases[] = {
      {"the Quit item", [] { LogMenuBarItem("FileQuit")->trigger(); }},
      {"platform::Quit", [] { platform::Quit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Become(Enlisted("Deck", 5));
    Enter(11);
    main->MusterRadioButton(1)->click();
    Dice({1, 2});
    main->MusterButton->click();
    main->MusterButton->click();
    ASSERT_EQ(main->CashRolls, 1);
    const QStringList before = StoreRows();
    const int mark = Mark();
    // The last cash roll, then the two material rolls left: Low Passage, then Gun.
    Dice({3, 6, 3});
    OnSheet([&c](QDialog* d) {
      EXPECT_EQ(d->objectName(), "SelectGunDialog");
      EXPECT_TRUE(Since(0).contains("Benefit: Low Passage"));
      Find<RadioButton>(d, "GunRadioButton_0")->click();
      LogMenuBarItem("FileSaveMenuItem")->trigger();
      EXPECT_EQ(platform::WaitingCommands(), 1);
      c.quit();
    });
    main->MusterButton->click();
    EXPECT_TRUE(platform::Quitting());
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(StoreRows(), before);
    EXPECT_EQ(Since(mark), QStringList{});
    EXPECT_EQ(main->MusterCashLabel->Text(), "1");
    EXPECT_EQ(main->CashRolls, 1);
    EXPECT_EQ(main->TotalRolls, 3);
    EXPECT_EQ(Page(), 11);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(platform::WaitingCommands(), 0);
    // The program's loop would have ended; here one runs to its end, so that later loops run
    // again, and no waiting Save is in it.
    platform::ResumeAfterQuit();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_TRUE(seams.dialogPrompts.empty());
  }
}

// ---- The keyboard's focus ----

// A page entered with the focus on a member that its step turns off or closes (the table chosen
// for the year before, the reenlistment at term 7), or on a page that has no stop, leaves the
// focus on the page's first stop: the array's member that is on, else its first that can be
// chosen; Roll on the final page. Qt alone would hand the focus down the Tab order into the name
// field, the name selected for the next key to replace. The keys then reach the page.
TEST_F(CareerPagesTest, APageEntryLeavesTheFocusOnThePagesFirstStopAndTheNameAsTyped) {
  using quorvant::Main;
  struct Case {
    const char* name;
    Hand hand;
    platform::RadioArray Main::*array;
    int focused;  // the member on, with the focus, before the entry
    int page;
    int expected;  // the member of the page entered that gets the focus; -1 for Roll
  };
  // clang-format off
  const Case cases[] = {
      // name                       hand                          array                        focused page expected
      {"table 1 chosen",            Enlisted("Deck"),             &Main::SkillRadioButton,     1, 8,  0},
      {"table 2 chosen",            Enlisted("Sales"),            &Main::SkillRadioButton,     2, 8,  0},
      {"table 3 chosen",            Officer("Deck", 4),           &Main::SkillRadioButton,     3, 8,  0},
      {"table 4 chosen",            Enlisted("Deck"),             &Main::SkillRadioButton,     4, 8,  0},
      {"table 5 chosen",            Officer("Deck", 2),           &Main::SkillRadioButton,     5, 8,  0},
      {"table 6 chosen",            Enlisted("Purser"),           &Main::SkillRadioButton,     6, 8,  0},
      {"table 0 chosen",            Enlisted("Deck"),             &Main::SkillRadioButton,     0, 8,  0},
      {"department skills chosen",  Enlisted("Deck"),             &Main::SkillRadioButton,     7, 8,  7},
      {"Free Trader table chosen",  Enlisted("Free Trader"),      &Main::FTSkillRadioButton,   6, 9,  6},
      {"reenlistment at term 7",    Enlisted("Deck", 7, 4),       &Main::ReenlistRadioButton,  0, 10, 1},
      {"the final page",            Enlisted("Deck"),             &Main::MusterRadioButton,    0, 7,  -1},
  };
  // clang-format on
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Become(c.hand);
    main->NameText->clear();
    main->NameText->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(main->NameText, "Orrin Vale");
    // The focus where the user's keys left it, on the page of the member.
    platform::RadioArray& from = (*main).*c.array;
    RadioButton* member = from(c.focused);
    Enter(c.page == 7 ? 11 : c.page);
    member->setEnabled(true);
    member->SetValue(true);
    member->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), member);

    Enter(c.page);
    QWidget* expected = c.expected < 0 ? static_cast<QWidget*>(main->UPPButton) : from(c.expected);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, expected) << (focus ? focus->objectName().toStdString() : "no focus");
    EXPECT_EQ(main->NameText->text(), "Orrin Vale");
    EXPECT_EQ(main->NameText->selectedText(), "");
    if (c.expected < 0 || !focus) continue;
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(static_cast<RadioButton*>(focus)->Value());
    EXPECT_EQ(main->NameText->text(), "Orrin Vale");
  }
}

// The focus moves of a window, as Qt reports them, and the focus events that assistive technology
// is told of. Qt tells it of each move from the same step (QWidget::setFocus in the active window);
// only a platform whose accessibility is on (X with a screen reader) delivers them, the offscreen
// one none.
class FocusMoves {
 public:
  FocusMoves() {
    told_ = &heard_;
    QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
      if (told_ && e->type() == QAccessible::Focus) told_->push_back(e->object());
    });
    moved_ = QObject::connect(qApp, &QApplication::focusChanged,
                              [this](QWidget*, QWidget* now) { to_.push_back(now); });
  }
  ~FocusMoves() {
    QObject::disconnect(moved_);
    QAccessible::installUpdateHandler(nullptr);
    told_ = nullptr;
  }
  // Each control the focus went to, by its name ("nothing" for none).
  QStringList To() const { return names(to_); }
  QStringList Heard() const { return names(heard_); }

 private:
  template <class T>
  static QStringList names(const std::vector<T*>& objects) {
    QStringList n;
    for (T* o : objects) n << (o ? o->objectName() : QString("nothing"));
    return n;
  }
  static inline std::vector<QObject*>* told_ = nullptr;
  std::vector<QObject*> heard_;
  std::vector<QWidget*> to_;
  QMetaObject::Connection moved_;
};

// A page change moves the focus once, straight from the control that had it to the first stop of
// the page that shows at the end: never to Roll, the page or a control of a page on the way
// (page 5, which has none, or the old page's stop when its press disables it). So a screen reader
// hears one focus event, the new control's. Continue is pressed through the accessibility
// interface, by Return on the focused control and by the mouse, each from the old page's own stop.
TEST_F(CareerPagesTest, APageChangeMovesTheFocusOnceStraightToTheNewPagesFirstStop) {
  struct Case {
    const char* name;
    std::function<void()> before;  // the old page shown, its choice made and its dice scripted
    QWidget* from;                 // the old page's stop, which has the focus
    PushButton* press;
    int page;
    QWidget* to;
  };
  const Case cases[] = {
      {"the college check box's page to the merchant lines' options",
       [this] {
         Become(Enlisted());
         main->CollegePlacard->show();
         main->CollegeCheckBox->SetValue(false);
         main->EnlistRadioButton(0)->SetValue(true);
       },
       main->CollegeCheckBox, main->CollegeButton, 1, main->EnlistRadioButton(0)},
      {"a hire by a big line without college to the academy's check box",
       [this] {
         Become(Enlisted());
         Enter(1);
         main->EnlistRadioButton(0)->click();
         Dice({6, 6});  // 12 + 3: hired by the Megacorp line
       },
       main->EnlistRadioButton(0), main->EnlistButton, 2, main->AcademyCheckBox},
      {"a skill that ends the year, whose next year on page 5 sets the skill page again",
       [this] {
         Become(Enlisted("Deck", 1, 1));
         Enter(8);
         main->SkillRadioButton(1)->click();
         Dice({1});                       // the skill
         Dice({4, 5, 3, 3, 1, 1, 4, 4});  // Charter; survived; no bonus; a skill roll
       },
       main->SkillRadioButton(1), main->SkillButton, 8, main->SkillRadioButton(0)},
      {"the last mustering-out roll, which disables the cash choice, to the final page",
       [this] {
         Become(Enlisted("Deck", 1));
         Enter(11);
         main->MusterRadioButton(1)->click();
         Dice({3});
       },
       main->MusterRadioButton(1), main->MusterButton, 7, main->UPPButton},
  };
  enum Way { Accessibility, Keys, Mouse };
  for (const Way way : {Accessibility, Keys, Mouse}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (way == Keys    ? ", by Return"
                                          : way == Mouse ? ", by the mouse"
                                                         : ", through accessibility"));
      c.before();
      main->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(main));
      c.from->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), c.from);
      {
        FocusMoves moves;
        if (way == Keys) {
          QTest::keyClick(c.from, Qt::Key_Return);
        } else if (way == Mouse) {
          QTest::mouseClick(c.press, Qt::LeftButton);
        } else {
          ASSERT_TRUE(testing_support::DoAccessibleAction(c.press, "Press"));
        }
        QApplication::processEvents();
        EXPECT_EQ(Page(), c.page);
        EXPECT_TRUE(seams.dice.empty());
        EXPECT_EQ(moves.To(), QStringList{c.to->objectName()});
        if (QAccessible::isActive()) {
          EXPECT_EQ(moves.Heard(), moves.To());
        }
      }
      EXPECT_EQ(QApplication::focusWidget(), c.to);
      EXPECT_FALSE(testing_support::Accessible(c.to)->text(QAccessible::Name).isEmpty());
    }
  }
}

// Roll on the final page shows the college page again and puts the focus on Roll, straight from
// where it was: a reader hears no stop of the college page on the way, whichever way Roll is
// pressed and wherever the focus was (Roll itself, or the name typed meanwhile).
TEST_F(CareerPagesTest, RollOnTheFinalPageMovesTheFocusOnlyToRoll) {
  enum Way { Accessibility, Keys, Mouse };
  for (const Way way : {Accessibility, Keys, Mouse}) {
    for (QWidget* from :
         {static_cast<QWidget*>(main->UPPButton), static_cast<QWidget*>(main->NameText)}) {
      // Space in the name is a space.
      if (way == Keys && from == main->NameText) continue;
      SCOPED_TRACE(std::string(way == Keys    ? "by Space"
                               : way == Mouse ? "by the mouse"
                                              : "through accessibility") +
                   " from " + from->objectName().toStdString());
      // The final page as the last mustering-out roll leaves it.
      Become(Enlisted("Deck", 1));
      Enter(11);
      main->MusterRadioButton(1)->click();
      Dice({3});
      main->MusterButton->click();
      ASSERT_EQ(Page(), 7);
      main->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(main));
      from->setFocus(Qt::TabFocusReason);
      Dice(kRollDice);
      {
        FocusMoves moves;
        if (way == Keys) {
          QTest::keyClick(main->UPPButton, Qt::Key_Space);
        } else if (way == Mouse) {
          QTest::mouseClick(main->UPPButton, Qt::LeftButton);
        } else {
          ASSERT_TRUE(testing_support::DoAccessibleAction(main->UPPButton, "Press"));
        }
        QApplication::processEvents();
        EXPECT_EQ(Page(), 0);
        EXPECT_TRUE(seams.dice.empty());
        EXPECT_EQ(moves.To(), from == main->UPPButton ? QStringList{} : QStringList{"UPPButton"});
      }
      EXPECT_EQ(QApplication::focusWidget(), main->UPPButton);
    }
  }
}

// ---- A failed press is undone whole ----

using testing_support::ExecSql;

// Everything a press may change: the store, the window's controls (texts, values, enabled and
// hidden), the page, the log and its bold lines, the career's globals and the mustering-out counts.
struct Seen {
  QStringList store, controls, log, bold;
  int page = 0;
  QString globals;
};

void ExpectSame(const Seen& now, const Seen& was) {
  EXPECT_EQ(now.store, was.store);
  EXPECT_EQ(now.controls, was.controls);
  EXPECT_EQ(now.log, was.log);
  EXPECT_EQ(now.bold, was.bold);
  EXPECT_EQ(now.page, was.page);
  EXPECT_EQ(now.globals, was.globals);
}

class FailedPressTest : public CareerPagesTest {
 protected:
  void SetUp() override {
    CareerPagesTest::SetUp();
    // Every write of the store counted; the one numbered in FailAt.at refused.
    QString sql = "CREATE TABLE FailAt (n INTEGER, at INTEGER); INSERT INTO FailAt VALUES (0, 0);";
    for (const char* table :
         {"Characteristics", "Booleans", "Strings", "Skills", "SpecialAssignments", "Benefits"}) {
      for (const char* op : {"UPDATE", "INSERT", "DELETE"}) {
        sql += QString(
                   "CREATE TRIGGER \"count %1 %2\" BEFORE %1 ON %2 BEGIN "
                   "UPDATE FailAt SET n = n + 1; "
                   "SELECT RAISE(ABORT, 'the disk is full') "
                   "WHERE (SELECT n FROM FailAt) = (SELECT at FROM FailAt); END;")
                   .arg(op, table);
      }
    }
    ExecSql(charDb(), sql);
  }
  // Counting starts again, and the write numbered at (none for 0) will fail.
  void FailWrite(int at) { ExecSql(charDb(), QString("UPDATE FailAt SET n = 0, at = %1").arg(at)); }
  int Writes() { return testing_support::Query(charDb(), "SELECT n FROM FailAt").value(0).toInt(); }

  Seen Look() const {
    Seen s;
    for (const char* q :
         {"SELECT Attribute || '=' || Value FROM Characteristics",
          "SELECT Attribute || '=' || Value FROM Booleans",
          "SELECT Attribute || '=' || Value FROM Strings", "SELECT Skill || Level FROM Skills",
          "SELECT Assignment || Number FROM SpecialAssignments",
          "SELECT Benefit || Number FROM Benefits"})
      s.store += testing_support::Query(charDb(), q);
    for (QWidget* w : main->Content()->findChildren<QWidget*>()) {
      const QString name = w->objectName();
      if (name.isEmpty() || name.startsWith("qt_")) continue;
      QString text;
      if (auto* f = dynamic_cast<platform::TextField*>(w)) text = f->text();
      if (auto* l = dynamic_cast<platform::Label*>(w)) text = l->Text();
      if (auto* p = dynamic_cast<PopupMenu*>(w)) text = QString::number(p->ListIndex());
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        text = b->isChecked() ? "on" : "off";
      s.controls << QString("%1 '%2'%3%4")
                        .arg(name, text, w->isEnabled() ? "" : " disabled",
                             w->isHidden() ? " hidden" : "");
    }
    // In name order: a page shown is raised, which changes the order of the panel's children.
    s.controls.sort();
    s.log = LogLines();
    s.bold = BoldLines();
    s.page = Page();
    using namespace Module1;
    s.globals = QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 rolls %10/%11")
                    .arg(Module1::Assignment)
                    .arg(AssignmentConfirm)
                    .arg(AssignmentDM)
                    .arg(DepartmentTest)
                    .arg(PromotionSkill)
                    .arg(O0PromotionYear)
                    .arg(O4PromotionYear)
                    .arg(SkillSelection)
                    .arg(BusinessSchool)
                    .arg(main->CashRolls)
                    .arg(main->TotalRolls);
    return s;
  }
};

QStringList Counted(const QStringList& lines, const QString& line) {
  return lines.filter(line);
}

struct PressCase {
  const char* name;
  std::function<void()> before;  // brings the window to the press, outside it
  std::function<void()> script;  // the press's dice and sheets
  std::function<void()> press;
  QString logged;  // a line that the press logs once
};

// Each write that a press makes is refused in turn (a trigger that aborts it): the one message,
// and the store, the window, the log and the career are as they were before the press; the same
// press then, with the store working, takes its step once, as it does with no failure at all.
TEST_F(FailedPressTest, EachWriteOfAPressRefusedInTurnLeavesAllAsBeforeAndThePressWorksAfter) {
  auto bladeSheet = [this] {
    OnSheet([](QDialog* d) {
      Find<RadioButton>(d, "BladeRadioButton_0")->click();
      Find<PushButton>(d, "BladeButton")->click();
    });
  };
  const PressCase cases[] = {
      {.name = "Roll over a career with skills, duties, benefits and cash",
       .before =
           [this] {
             Become(Officer("Deck", 2, 2, 3));
             Module1::AddSkill("Pilot");
             Module1::AddSA("Route");
             Module1::AddBenefit("Low Passage");
             Module1::SaveInt("Cash", 20000);
             Module1::SaveBool("Honors", true);
             // A bold term line in the log, which the failed Roll must leave bold.
             Module1::SetTerm(2, 3);
             Module1::AddToLog("Before");
             Enter(8);
           },
       .script = [this] { Dice(kRollDice); },
       .press = [this] { main->UPPButton->click(); },
       .logged = "Strength=2"},
      {.name = "a hire by the line chosen, which starts the first year",
       .before =
           [this] {
             Become(Enlisted());
             Dice(kRollDice);
             main->UPPButton->click();
             Enter(1);
             main->EnlistRadioButton(4)->click();  // Fledgling
           },
       .script =
           [this] {
             Dice({3, 3, 6});  // 6 + 2 for Int 8: hired; Engineering
             Dice(kDeathYear);
           },
       .press = [this] { main->EnlistButton->click(); },
       .logged = "Hired by a Fledgling line"},
      {.name = "an assignment-year: a senior officer's draw, a bonus, the skill page",
       .before =
           [this] {
             Become(Officer("Deck", 4, 2, 1));
             main->RankText->setText("First Officer");
             Enter(6);
             main->O4DMCheckBox->SetValue(true);
           },
       .script =
           [this] {
             Dice({4, 4, 6, 6, 3, 3, 6, 6, 4, 4, 4});
           },
       .press = [this] { main->O4DMButton->click(); },
       .logged = "Bonus awarded: CR20000"},
      {.name = "a skill roll that ends the year, ages and starts the next",
       .before =
           [this] {
             Become(Enlisted("Deck", 1, 1));
             Enter(8);
             main->SkillRadioButton(0)->click();
           },
       .script =
           [this] {
             Dice({1});
             Dice(kDeathYear);
           },
       .press = [this] { main->SkillButton->click(); },
       .logged = "Carousing +1"},
      {.name = "the reenlistment into a new term",
       .before =
           [this] {
             Become(Enlisted("Deck", 2, 4));
             Enter(10);
             main->ReenlistRadioButton(0)->click();
           },
       .script =
           [this] {
             Dice({2, 2});
             Dice(kDeathYear);
           },
       .press = [this] { main->ReenlistButton->click(); },
       .logged = "Reenlistment successful"},
      {.name = "a mustering-out cash roll",
       .before =
           [this] {
             Become(Enlisted("Deck", 5));
             Enter(11);
             main->MusterRadioButton(1)->click();
           },
       .script = [this] { Dice({3}); },
       .press = [this] { main->MusterButton->click(); },
       .logged = "Cash benefit: CR30000"},
      {.name = "a mustering-out roll whose blade is taken in its sheet",
       .before =
           [this] {
             Become(Enlisted("Deck", 1));
             Enter(11);
             main->MusterRadioButton(0)->click();
           },
       .script =
           [this, bladeSheet] {
             Dice({2});
             bladeSheet();
           },
       .press = [this] { main->MusterButton->click(); },
       .logged = "Weapon: Dagger"},
  };
  // Active, so that the focus can be read after each failed press.
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The press as it goes with a working store: what it leaves, and how many writes it makes.
    FailWrite(0);
    c.before();
    FailWrite(0);
    c.script();
    c.press();
    ASSERT_TRUE(seams.messages.empty()) << seams.messages.front().toStdString();
    ASSERT_TRUE(seams.dice.empty());
    const int writes = Writes();
    const Seen done = Look();
    ASSERT_EQ(Counted(done.log, c.logged).size(), 1)
        << c.logged.toStdString() << " in " << done.log.join("|").toStdString();
    ASSERT_GT(writes, 0);
    for (int at = 1; at <= writes; ++at) {
      SCOPED_TRACE(QString("write %1 of %2").arg(at).arg(writes).toStdString());
      FailWrite(0);
      c.before();
      FailWrite(at);
      const Seen was = Look();
      seams.beeps = 0;
      c.script();
      c.press();
      EXPECT_EQ(seams.beeps, 1);
      EXPECT_EQ(seams.messages, std::vector<QString>{"Database Error: 19\n\nthe disk is full"});
      ExpectSame(Look(), was);
      // The keys stay with a control the user sees, never put into the name by the undoing.
      QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus && focus != main->NameText && focus->isVisible() && focus->window() == main)
          << (focus ? focus->objectName().toStdString() : "no focus");
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      // The dice and sheets that the failed press didn't reach.
      seams.dice.clear();
      seams.sheets.clear();
      seams.messages.clear();

      FailWrite(0);
      c.script();
      c.press();
      EXPECT_TRUE(seams.messages.empty());
      EXPECT_TRUE(seams.dice.empty());
      EXPECT_EQ(Writes(), writes);
      ExpectSame(Look(), done);
    }
  }
}

// A change event that the press's own code causes (the skill picker's first row, whose
// description is read from the rules) fails inside Qt's call: the failure reaches the press's
// dispatch past Qt, with one message, and the press is undone; with the rules mended it works.
TEST_F(FailedPressTest, AChangeEventThatFailsWithinThePressEndsItPastQtAndUndoesIt) {
  Become(Enlisted("Deck", 1, 1));
  Enter(8);
  main->SkillRadioButton(0)->click();
  // Checked and passed already; then the column goes, as in a file damaged while the program runs.
  ASSERT_FALSE(Module1::GetSkillDescription("Rifle").isEmpty());
  ExecSql(staticDb(), "ALTER TABLE Skills DROP COLUMN Description");
  const Seen was = Look();
  Dice({2});  // Gun Combat: the picker
  main->SkillButton->click();
  EXPECT_EQ(seams.beeps, 1);
  // The file is looked at again, and the message says what its check finds.
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages[0].contains("lacks the column Description of the table Skills"))
      << seams.messages[0].toStdString();
  ExpectSame(Look(), was);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(seams.dice.empty());

  ExecSql(staticDb(), "ALTER TABLE Skills ADD COLUMN Description TEXT DEFAULT ''");
  seams.messages.clear();
  OnSheet([](QDialog* d) {
    Find<PopupMenu>(d, "SkillsPopupMenu")->SetListIndex(0);
    Find<PushButton>(d, "SelectSkillButton")->click();
  });
  Dice({2});
  Dice(kDeathYear);
  main->SkillButton->click();
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_TRUE(seams.dice.empty());
  EXPECT_EQ(Counted(LogLines(), "Rifle +1").size(), 1);
  EXPECT_EQ(Module1::GetSkills(), QStringList{"Rifle-1"});
}

}  // namespace
