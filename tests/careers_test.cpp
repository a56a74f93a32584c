// Whole careers, from Roll to the final page, played in the real main window on the delivered
// rules database with scripted dice and choices. Each career takes a different road; each checks
// the whole career log line by line (and which lines are bold), the header and the store at the
// end. The expected lines follow from the rules and the delivered tables, worked out by hand:
// the comments beside the dice say what each die decides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/log_window.h"
#include "tests/support/fixture.h"
#include "tests/support/hands.h"
#include "tests/support/window_fixture.h"

namespace {

using testing_support::Query;

using testing_support::D1;
using testing_support::D2;
using testing_support::Die;

std::vector<Die> Cat(std::initializer_list<std::vector<Die>> parts) {
  std::vector<Die> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The Roll's six characteristics, Strength to Social.
std::vector<Die> Rolled(int str, int dex, int end, int intel, int edu, int soc) {
  return {D2(str), D2(dex), D2(end), D2(intel), D2(edu), D2(soc)};
}

enum Line { kMegacorp, kSector, kSubsector, kInterface, kFledgling, kFreeTrader };

using Sheet = std::function<void(QDialog*)>;

// Log lines for a failure message.
std::string Shown(const QStringList& lines) {
  return ("\"" + lines.join("\", \"") + "\"").toStdString();
}

// What the user does next, the dice rolled until the career waits again, the page it waits on,
// the sheets answered on the way and what to look at there.
struct Step {
  const char* what;
  std::function<void()> act;
  std::vector<Die> dice;
  int page;
  std::vector<Sheet> sheets = {};
  std::function<void()> check = {};
};

// The character on the final page.
struct Final {
  const char* age;
  const char* term;
  const char* upp;  // the six header digits, Strength to Social
  const char* nobility;
  const char* line;
  const char* department;
  const char* rank;
  std::array<int, 6> characteristics;
  int rankNumber;
  int cash;
  QStringList flags;  // the Booleans that are True
  QStringList skills;
  QStringList specialAssignments;
  QStringList benefits;
};

class CareerTest : public testing_support::WindowTest {
 protected:
  void Script(const std::vector<Die>& rolls) { seams.Rolls(rolls); }

  // Plays the steps in order; stops at the first step that goes astray (a die or sheet left
  // over, another page), so that the log comparison that follows shows where the career went.
  void Play(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i << ": " << s.what);
      for (const Sheet& sheet : s.sheets) seams.sheets.push_back(sheet);
      Script(s.dice);
      s.act();
      EXPECT_TRUE(seams.dice.empty()) << seams.dice.size() << " scripted dice left over";
      EXPECT_TRUE(seams.sheets.empty()) << seams.sheets.size() << " sheet choices left over";
      EXPECT_EQ(main->PagePanel1->Value(), s.page);
      if (byKeys) ExpectFocusOnTheFirstStop();
      if (s.check) s.check();
      if (HasFailure()) {
        seams.dice.clear();
        seams.sheets.clear();
        ADD_FAILURE() << "the career went astray at step " << i << " (" << s.what
                      << "); the log's last lines: "
                      << Shown(LogLines().mid(std::max<qsizetype>(0, LogLines().size() - 8)));
        return;
      }
    }
  }

  // ---- What the user does ----
  // A screen-reader user's career: every press, choice and tick through the accessibility
  // interface instead of the mouse.
  bool byAccessibility = false;
  // A keyboard user's career: Tab, the arrow keys, Space and Return, each sent to the widget
  // that has the focus, instead of the mouse.
  bool byKeys = false;
  // The user's click on b, its accessible action, or its keys.
  void Use(QAbstractButton* b) const {
    if (byKeys) {
      UseByKeys(b);
      return;
    }
    if (!byAccessibility) {
      b->click();
      return;
    }
    EXPECT_TRUE(testing_support::DoAccessibleAction(b, b->isCheckable() ? "Toggle" : "Press"))
        << b->objectName().toStdString();
  }

  // One key pressed and released: to the focused widget, or to the active window when no widget
  // has the focus.
  static void Key(Qt::Key key) {
    // A window that a sheet's closing gave back the activation gets it with the next events.
    for (int i = 0; i < 100 && !QApplication::activeWindow(); ++i) QTest::qWait(10);
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    ASSERT_NE(w, nullptr) << "no window takes the keys";
    QTest::keyClick(w, key);
  }
  // Tab until the focused widget is one that is(w) accepts; false after a round and more.
  static bool TabTo(const std::function<bool(QWidget*)>& is) {
    for (int i = 0; i < 30; ++i) {
      if (QWidget* w = QApplication::focusWidget(); w && is(w)) return true;
      Key(Qt::Key_Tab);
    }
    return false;
  }
  // A radio member is chosen with the arrow keys in its array (Space when the focus is already
  // on it); Continue or Select by Return, as their window's default button; any other button
  // (Roll, a check box) is reached with Tab and pressed with Space.
  static void UseByKeys(QAbstractButton* b) {
    const std::string name = b->objectName().toStdString();
    if (auto* r = dynamic_cast<platform::RadioButton*>(b)) {
      ASSERT_TRUE(TabTo([r](QWidget* w) {
        auto* m = dynamic_cast<platform::RadioButton*>(w);
        return m && m->Array() == r->Array();
      })) << "Tab never reaches the array of "
          << name;
      for (int i = 0; i <= r->Array()->Count() && !r->Value(); ++i)
        Key(QApplication::focusWidget() == r ? Qt::Key_Space : Qt::Key_Right);
      EXPECT_TRUE(r->Value()) << name;
      EXPECT_EQ(QApplication::focusWidget(), r) << name;
      return;
    }
    auto* push = dynamic_cast<platform::PushButton*>(b);
    if (push && push->IsDefaultButton()) {
      EXPECT_TRUE(push->isEnabled()) << name;
      Key(Qt::Key_Return);
      return;
    }
    ASSERT_TRUE(TabTo([b](QWidget* w) { return w == b; })) << "Tab never reaches " << name;
    Key(Qt::Key_Space);
  }
  // The name a keyboard user typed before the career; a key that reached the name field would
  // change it.
  const QString typedName = QString::fromUtf8("Jöran Ådahl");
  void TypeTheName() const {
    main->NameText->setFocus(Qt::MouseFocusReason);
    // QTest spells out ASCII keys alone; a letter beyond them comes as the text of a key.
    for (QChar c : typedName) {
      if (c.unicode() < 128)
        QTest::keyClick(main->NameText, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, main->NameText, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    }
    EXPECT_EQ(main->NameText->text(), typedName);
  }
  // The stop a page leaves the focus on once its step is done: its array's member that is on,
  // else the first that can be chosen; else its check box; Roll on the final page and on page 0,
  // which Roll itself opens. The name keeps the text typed.
  void ExpectFocusOnTheFirstStop() const {
    auto member = [](const platform::RadioArray& array) -> QWidget* {
      const std::vector<platform::RadioButton*> order = array.InReadingOrder();
      for (platform::RadioButton* b : order)
        if (b->Value() && b->isEnabled()) return b;
      for (platform::RadioButton* b : order)
        if (b->isEnabled() && !b->isHidden()) return b;
      return nullptr;
    };
    QWidget* expected = nullptr;
    switch (main->PagePanel1->Value()) {
      case 1:
        expected = member(main->EnlistRadioButton);
        break;
      case 2:
        expected = main->AcademyCheckBox;
        break;
      case 3:
        expected = main->AssignmentConfirmCheckBox;
        break;
      case 4:
        expected = member(main->HonorsRadioButton);
        break;
      case 6:
        expected = main->O4DMCheckBox;
        break;
      case 8:
        expected = member(main->SkillRadioButton);
        break;
      case 9:
        expected = member(main->FTSkillRadioButton);
        break;
      case 10:
        expected = member(main->ReenlistRadioButton);
        break;
      case 11:
        expected = member(main->MusterRadioButton);
        break;
      default:
        expected = main->UPPButton;
        break;
    }
    ASSERT_TRUE(BecomesActive(main));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, expected) << "the focus is on "
                               << (focus ? focus->objectName().toStdString() : "nothing");
    EXPECT_EQ(main->NameText->text(), typedName);
  }
  // Whether w becomes the active window (Qt counts a sheet's parent as active as well).
  static bool BecomesActive(QWidget* w) {
    for (int i = 0; i < 100 && QApplication::activeWindow() != w; ++i) QTest::qWait(10);
    return QApplication::activeWindow() == w;
  }
  // The sheet d as the keyboard finds it: active, with the focus on first.
  static void ExpectFocusOpening(QDialog* d, QWidget* first) {
    ASSERT_TRUE(BecomesActive(d));
    EXPECT_EQ(QApplication::focusWidget(), first)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("no focus"));
  }
  void Tick(platform::CheckBox* box, bool on) const {
    if (box->Value() != on) Use(box);
  }
  std::function<void()> Press(platform::PushButton* b) {
    return [this, b] { Use(b); };
  }
  std::function<void()> Choose(platform::RadioButton* r, platform::PushButton* b) {
    return [this, r, b] {
      EXPECT_TRUE(r->isEnabled()) << r->objectName().toStdString() << " is disabled";
      Use(r);
      Use(b);
    };
  }
  std::function<void()> RollCharacter() { return Press(main->UPPButton); }
  std::function<void()> College(bool attempt) {
    return [this, attempt] {
      Tick(main->CollegeCheckBox, attempt);
      Use(main->CollegeButton);
    };
  }
  std::function<void()> Apply(Line line) {
    return Choose(main->EnlistRadioButton(line), main->EnlistButton);
  }
  // Continue again on the line that a refusal selected.
  std::function<void()> ApplyAgain() { return Press(main->EnlistButton); }
  std::function<void()> Academy(bool attempt) {
    return [this, attempt] {
      Tick(main->AcademyCheckBox, attempt);
      Use(main->AcademyButton);
    };
  }
  std::function<void()> HonoursDepartment(int i) {
    return Choose(main->HonorsRadioButton(i), main->HonorsButton);
  }
  std::function<void()> Table(int i) {
    return Choose(main->SkillRadioButton(i), main->SkillButton);
  }
  std::function<void()> FTTable(int i) {
    return Choose(main->FTSkillRadioButton(i), main->FTSkillButton);
  }
  std::function<void()> Confirm(bool accept) {
    return [this, accept] {
      Tick(main->AssignmentConfirmCheckBox, accept);
      Use(main->AssignmentConfirmButton);
    };
  }
  std::function<void()> SeniorOption(bool take) {
    return [this, take] {
      Tick(main->O4DMCheckBox, take);
      Use(main->O4DMButton);
    };
  }
  std::function<void()> Reenlist() {
    return Choose(main->ReenlistRadioButton(0), main->ReenlistButton);
  }
  std::function<void()> MusterOut() {
    return Choose(main->ReenlistRadioButton(1), main->ReenlistButton);
  }
  std::function<void()> Material() {
    return Choose(main->MusterRadioButton(0), main->MusterButton);
  }
  std::function<void()> CashRoll() {
    return Choose(main->MusterRadioButton(1), main->MusterButton);
  }

  // ---- The sheets ----
  // The skill picker for group: its heading, the group's skills in stored order with row 0
  // chosen and described, then skill chosen and Select pressed.
  Sheet PickSkill(const QString& group, const QString& skill) {
    QStringList members = RulesColumn("Skills", "Name", "Special", group);
    QStringList descriptions = RulesColumn("Skills", "Description", "Special", group);
    return [=, this](QDialog* d) {
      EXPECT_EQ(d->objectName(), "SelectSkillDialog");
      auto* heading = d->findChild<platform::Label*>("SkillsLabel");
      auto* popup = d->findChild<platform::PopupMenu*>("SkillsPopupMenu");
      auto* description = d->findChild<platform::TextArea*>("SkillsTextArea");
      auto* select = d->findChild<platform::PushButton*>("SelectSkillButton");
      ASSERT_TRUE(heading && popup && description && select);
      EXPECT_EQ(heading->Text(), group + " requires a specific Skill selection");
      QStringList rows;
      for (int i = 0; i < popup->ListCount(); ++i) rows << popup->List(i);
      EXPECT_EQ(rows, members);
      EXPECT_EQ(popup->ListIndex(), 0);
      EXPECT_EQ(description->Text(), descriptions.value(0));
      int row = members.indexOf(skill);
      ASSERT_GE(row, 0) << skill.toStdString() << " is not in " << group.toStdString();
      // Down the popup to the skill, then Return for Select.
      ChooseRow(d, popup, row);
      EXPECT_EQ(description->Text(), descriptions.value(row));
      Use(select);
    };
  }

  // A sheet's popup set to row: by the Down key from the first row for a keyboard user, who
  // finds the focus on the popup as the sheet opens.
  void ChooseRow(QDialog* d, platform::PopupMenu* popup, int row) const {
    if (byKeys) {
      ExpectFocusOpening(d, popup);
      for (int i = 0; i < row; ++i) Key(Qt::Key_Down);
      EXPECT_EQ(popup->ListIndex(), row);
    } else {
      popup->SetListIndex(row);
    }
  }

  // A blade or gun sheet (prefix "Blade" or "Gun"): it opens fresh on the first weapon, which
  // no career holds, with Select disabled; choosing weapon enables "Increase skill in selected
  // weapon" only when the weapon is held as a benefit; then the option is taken and Select
  // pressed. whileShown looks at the main window while the sheet waits.
  Sheet PickWeapon(const QString& prefix, const QString& weapon, bool held, int option,
                   std::function<void()> whileShown = {}) {
    bool blade = prefix == "Blade";
    QStringList weapons = blade ? RulesColumn("Skills", "Name", "Special", "Blade Combat")
                                : RulesColumn("Guns", "Gun");
    QString described = blade ? RulesColumn("Blades", "Description", "Blade", weapon).value(0)
                              : RulesColumn("Guns", "Description", "Gun", weapon).value(0);
    return [=, this](QDialog* d) {
      EXPECT_EQ(d->objectName(), "Select" + prefix + "Dialog");
      auto* popup = d->findChild<platform::PopupMenu*>(prefix + "PopupMenu");
      auto* description = d->findChild<platform::TextArea*>(prefix + "TextArea");
      auto* select = d->findChild<platform::PushButton*>(prefix + "Button");
      auto* take = d->findChild<platform::RadioButton*>(prefix + "RadioButton_0");
      auto* raise = d->findChild<platform::RadioButton*>(prefix + "RadioButton_1");
      ASSERT_TRUE(popup && description && select && take && raise);
      if (whileShown) whileShown();
      QStringList rows;
      for (int i = 0; i < popup->ListCount(); ++i) rows << popup->List(i);
      EXPECT_EQ(rows, weapons);
      EXPECT_EQ(popup->ListIndex(), 0);
      EXPECT_FALSE(select->isEnabled());
      EXPECT_FALSE(take->Value());
      EXPECT_FALSE(raise->Value());
      EXPECT_FALSE(raise->isEnabled());
      int row = weapons.indexOf(weapon);
      ASSERT_GE(row, 0) << weapon.toStdString();
      ChooseRow(d, popup, row);
      EXPECT_EQ(description->Text(), described);
      EXPECT_EQ(raise->isEnabled(), held);
      Use(option == 0 ? take : raise);
      EXPECT_TRUE(select->isEnabled());
      if (byKeys) {
        // Select by its own focus and Space, the way Tab leads to it from the options.
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), select);
        Key(Qt::Key_Space);
      } else {
        Use(select);
      }
    };
  }

  // A column of the rules table in stored order, of the rows whose keyColumn holds key (of
  // every row without a key column).
  QStringList RulesColumn(const QString& table, const QString& column,
                          const QString& keyColumn = {}, const QString& key = {}) const {
    QStringList values = Query(staticDb(), "SELECT " + column + " FROM " + table);
    if (keyColumn.isEmpty()) return values;
    QStringList keys = Query(staticDb(), "SELECT " + keyColumn + " FROM " + table);
    QStringList out;
    for (int i = 0; i < values.size(); ++i)
      if (keys.value(i) == key) out << values[i];
    return out;
  }

  // ---- What the pages and the log show ----
  // Page 8's open tables: members and their labels enabled exactly for these indexes.
  void ExpectTables(std::initializer_list<int> open) const {
    platform::Label* labels[] = {main->SkillLabel0, main->SkillLabel1, main->SkillLabel2,
                                 main->SkillLabel3, main->SkillLabel4, main->SkillLabel5,
                                 main->SkillLabel6, main->SkillLabel7};
    for (int i = 0; i < 8; ++i) {
      bool expected = std::find(open.begin(), open.end(), i) != open.end();
      EXPECT_EQ(main->SkillRadioButton(i)->isEnabled(), expected) << "table " << i;
      EXPECT_EQ(labels[i]->isEnabled(), expected) << "label " << i;
    }
  }
  void ExpectCounters(const char* total, const char* cash) const {
    EXPECT_EQ(main->MusterTotalLabel->Text(), QString(total));
    EXPECT_EQ(main->MusterCashLabel->Text(), QString(cash));
  }

  // The whole log, line by line; the term lines, and only they, bold.
  static void ExpectLog(const QStringList& expected) {
    QStringList actual = LogLines();
    int n = std::min(actual.size(), expected.size());
    int first = 0;
    while (first < n && actual[first] == expected[first]) ++first;
    if (first < n || actual.size() != expected.size())
      ADD_FAILURE() << "the logs part at line " << first << ":\n  expected "
                    << Shown(expected.mid(first, 6)) << "\n  actual   "
                    << Shown(actual.mid(first, 6));
    EXPECT_EQ(actual, expected);
    QStringList termLines;
    for (const QString& l : expected)
      if (l.startsWith("Term ")) termLines << l;
    EXPECT_EQ(BoldLines(), termLines);
  }

  void ExpectFinal(const Final& f) const {
    EXPECT_EQ(main->PagePanel1->Value(), 7);
    EXPECT_FALSE(main->FinalPlacard->isHidden());
    EXPECT_EQ(main->AgeText->text(), f.age);
    EXPECT_EQ(main->TermText->text(), f.term);
    platform::TextField* digits[] = {main->StrText, main->DexText, main->EndText,
                                     main->IntText, main->EduText, main->SocText};
    const char* keys[] = {"Strength",     "Dexterity", "Endurance",
                          "Intelligence", "Education", "Social"};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(digits[i]->text(), QString(QChar(f.upp[i]))) << keys[i];
      EXPECT_EQ(Module1::GetInt(keys[i]), f.characteristics[i]) << keys[i];
    }
    EXPECT_EQ(main->NobilityText->text(), f.nobility);
    EXPECT_EQ(main->LineText->text(), f.line);
    EXPECT_EQ(main->DepartmentText->text(), f.department);
    EXPECT_EQ(main->RankText->text(), f.rank);
    EXPECT_EQ(Module1::GetInt("Age"), QString(f.age).toInt());
    EXPECT_EQ(Module1::GetInt("Term"), QString(f.term).toInt());
    EXPECT_EQ(Module1::GetInt("Rank"), f.rankNumber);
    EXPECT_EQ(Module1::GetInt("Cash"), f.cash);
    QStringList flags;
    for (const char* key : {"College", "Academy", "Honors", "Officer", "NOTC"})
      if (Module1::GetBool(key)) flags << key;
    EXPECT_EQ(flags, f.flags);
    EXPECT_EQ(Query(charDb(), "SELECT Value FROM Strings WHERE Attribute='LineType'"),
              QStringList{f.line});
    EXPECT_EQ(Query(charDb(), "SELECT Value FROM Strings WHERE Attribute='Department'"),
              QStringList{f.department});
    EXPECT_EQ(Module1::GetSkills(), f.skills);
    EXPECT_EQ(Module1::GetSAs(), f.specialAssignments);
    EXPECT_EQ(Module1::GetBenefits(), f.benefits);
  }

  // The Fledgling career of the two tests that play it (told above the first).
  void FledglingCareer();

  // The Subsector career of the two tests that play it (told above the first).
  void SubsectorCareer() {
    Use(main->SexRadioButton(1));
    main->HomeStarportPopupMenu->SetListIndex(3);  // "D"
    Play({
        {"Roll", RollCharacter(), Rolled(7, 7, 7, 5, 7, 11), 0},
        {"college: fails",
         College(true),
         {D2(9) /* admitted */, D2(6) /* fails */},
         1,
         {},
         [this] {
           for (int i : {0, 1}) {
             EXPECT_FALSE(main->EnlistRadioButton(i)->isEnabled()) << i;
             EXPECT_FALSE(main->EnlistRadioButton(i)->Value()) << i;
           }
           EXPECT_TRUE(main->EnlistButton->isEnabled());
         }},
        {"Interface",
         Apply(kInterface),
         {D2(5) /* +1: 6, refused */},
         1,
         {},
         [this] {
           EXPECT_FALSE(main->EnlistRadioButton(kInterface)->isEnabled());
           EXPECT_TRUE(main->EnlistRadioButton(kSubsector)->Value());
         }},
        {"Subsector; T1Y2 and T1Y3",
         ApplyAgain(),
         {D2(6) /* +1: 7, hired */, D1(2) /* Purser */, D2(11) /* +1: Special Duty */,
          D1(1) /* Security Training */, D1(4) /* Zero-G Combat */, D1(5) /* the weapons */,
          D1(2) /* no Vacc Suit */, D1(6) /* Brawling */, D1(3) /* no Computer */,
          D2(6) /* +1: Charter */, D2(3) /* injured */, D2(11) /* bonus */, D1(4) /* 30000 */,
          D2(9) /* skill roll */},
         8,
         {},
         [this] {
           for (int i = 0; i < 6; ++i) EXPECT_TRUE(main->EnlistRadioButton(i)->isEnabled()) << i;
           ExpectTables({0, 1, 4, 6, 7});
         }},
        {"shipboard; T1Y4: death",
         Table(1),
         {D1(2) /* Blade Combat */, D2(9) /* +1: Exploratory Trade */, D2(3) /* dies */},
         7,
         {PickSkill("Blade Combat", "Cutlass")}},
    });
    // clang-format off
  ExpectLog({
      "Age=18", "Strength=7", "Dexterity=7", "Endurance=7", "Intelligence=5", "Education=7",
      "Social Standing=B", "Noble Title=Dame",
      "Term 0 Assignment 0", "Admitted to College", "Failed to graduate from College", "Age=19",
      "Rejected by an Interface line",
      "Hired by a Subsector line",
      "Term 1 Assignment 2", "Assigned to Purser Department", "Promoted to E1",
      "Assigned to Security Training", "Zero-G Combat +1", "Accelerator Rifle +1", "Snub Pistol +1",
      "Snub Revolver +1", "Brawling +1", "Age=20",
      "Term 1 Assignment 3", "Assigned to Charter", "Character injured", "Bonus awarded: CR15000",
      "Cutlass +1", "Age=21",
      "Term 1 Assignment 4", "Assigned to Exploratory Trade", "Character suffered death",
      "Press Roll to start over",
  });
    // clang-format on
    // clang-format off
  ExpectFinal({"21", "1", "77757B", "Dame", "Subsector", "Purser", "E1",
               {7, 7, 7, 5, 7, 11}, 1, 15000, {},
               {"Zero-G Combat-1", "Accelerator Rifle-1", "Snub Pistol-1", "Snub Revolver-1",
                "Brawling-1", "Cutlass-1"},
               {"Security Training-1"},
               {}});
    // clang-format on
  }
};

// A Megacorp hire without college fails the academy, so the failed year counts as the term's
// first; an exam in a route year commissions the character (O0, the promotion skill page first,
// the bonus before the choice), the next year's exam makes O1 with a Vehicle picked; a +2 Soc
// benefit raises Social twice, each raise giving the noble title of the new Social.
TEST_F(CareerTest, MegacorpAcademyDropoutCommissionedByExamMustersOutAsANoble) {
  Play({
      {"Roll", RollCharacter(), Rolled(8, 7, 7, 8, 8, 10), 0},
      {"no college", College(false), {}, 1},
      {"Megacorp", Apply(kMegacorp), {D2(6) /* +3: 9, hired */}, 2},
      {"academy: fails; T1Y2",
       Academy(true),
       {D2(9) /* admitted */, D2(6) /* +2: 8, fails */, D1(4) /* Sales */,
        D2(4) /* +1 (Social 10): Route */, D2(7) /* survives */, D2(9) /* commission */,
        D2(10) /* bonus */, D1(4) /* 50000 */},
       8,
       {},
       [this] {
         EXPECT_EQ(main->SkillLabel->Text(), "Select Promotion Skill Table");
         ExpectTables({0, 2, 4, 5, 7});
         EXPECT_EQ(main->RankText->text(), "Sales Cadet");
         EXPECT_EQ(main->SkillLabel7->Text(),
                   "\rTrader\rBroker\rTrader\rLiaison\rBroker\rStreetwise");
       }},
      {"promotion skill: department; T1Y3",
       Table(7),
       {D1(1) /* Trader */, D2(6) /* +1: 7, no skill roll */, D2(7) /* +1: Route */,
        D2(6) /* position */, D2(5) /* survives */, D2(7) /* O1 */, D2(4) /* +1: no bonus */},
       8},
      {"promotion skill: officer",
       Table(5),
       {D1(2) /* Vehicle */, D2(8) /* +1: skill roll */},
       8,
       {PickSkill("Vehicle", "Ground Car")},
       [this] {
         EXPECT_EQ(main->SkillLabel->Text(), "Select Skill Table");
         EXPECT_FALSE(main->SkillButton->isEnabled());
       }},
      {"mercantile; T1Y4",
       Table(4),
       {D1(2) /* Broker */, D2(10) /* +1: Exploratory Trade */, D2(3) /* no position */,
        D2(4) /* +1: survives */, D2(5) /* +1: no bonus */, D2(4) /* +1: no skill */},
       10,
       {},
       [this] {
         EXPECT_TRUE(main->ReenlistRadioButton(0)->isEnabled());
         EXPECT_FALSE(main->ReenlistButton->isEnabled());
       }},
      {"muster out",
       MusterOut(),
       {D2(7)},
       11,
       {},
       [this] {
         ExpectCounters("2", "2");
         EXPECT_EQ(main->MusterCLabel->Text(),
                   "\r30000\r30000\r40000\r50000\r60000\r80000\r150000");
         EXPECT_EQ(main->MusterMLabel->Text(),
                   "\r+1 Edu\rBlade\rGun\rZembrins' Aid\r+2 Soc\rFar Trader\rFat Trader");
         EXPECT_FALSE(main->MusterButton->isEnabled());
       }},
      {"material", Material(), {D1(5) /* +2 Soc */}, 11, {}, [this] { ExpectCounters("1", "1"); }},
      {"cash", CashRoll(), {D1(6) /* 80000 */}, 7},
  });
  // clang-format off
  ExpectLog({
      "Age=18", "Strength=8", "Dexterity=7", "Endurance=7", "Intelligence=8", "Education=8",
      "Social Standing=A",
      "Term 0 Assignment 0",
      "Hired by a Megacorporation line",
      "Term 1 Assignment 1", "Admitted to Merchant Academy", "Failed to graduate from Academy",
      "Age=19",
      "Term 1 Assignment 2", "Assigned to Sales Department", "Promoted to E1", "Assigned to Route",
      "Passed Promotion Exam", "Promoted to Sales Cadet", "Bonus awarded: CR25000", "Trader +1",
      "Age=20",
      "Term 1 Assignment 3", "Assigned to Route", "Passed Promotion Exam",
      "Promoted to Sales Agent", "Ground Car +1", "Broker +1", "Age=21",
      "Term 1 Assignment 4", "No available position, serving at lower rank",
      "Assigned to Exploratory Trade", "Age=22",
      "Mustering out of service", "Soc +1", "Noble Title=Knight", "Soc +1", "Noble Title=Baron",
      "Cash benefit: CR80000",
  });
  // clang-format on
  // clang-format off
  ExpectFinal({"22", "1", "87788C", "Baron", "Megacorp", "Sales", "Sales Agent",
               {8, 7, 7, 8, 8, 12}, 1, 105000, {"Officer"},
               {"Trader-1", "Ground Car-1", "Broker-1"},
               {},
               {}});
  // clang-format on
}

// An academy honours graduate of a Sector line chooses Purser on page 4 and serves from O1 in
// term 2 with three department skills; the Purser's own titles follow (Assistant Purser with
// Steward 2, then Purser), O4 in the fourth year marks it, and a term later at the same
// assignment number the officer moves to Deck with the Deck title. Page 6 offers the +1 DM at
// each year of term 3; taken once, it counts for one roll only; a Department Test at the top
// rank is spent without a roll. Two ships of one kind reduce the mortgage.
TEST_F(CareerTest, SectorAcademyHonoursPurserRisesToO4AndMovesToDeckATermLater) {
  Play({
      {"Roll", RollCharacter(), Rolled(6, 7, 7, 9, 10, 7), 0},
      {"no college", College(false), {}, 1},
      {"Sector", Apply(kSector), {D2(6) /* +2: 8, hired */}, 2},
      {"academy: honours",
       Academy(true),
       {D2(7) /* +2: admitted */, D2(7) /* +2: graduates */, D2(8) /* +1: honours */,
        D1(4) /* 4-3+1: Edu +2 */},
       4,
       {},
       [this] { EXPECT_FALSE(main->HonorsButton->isEnabled()); }},
      {"Purser; T2Y1",
       HonoursDepartment(2),
       {D1(1) /* Steward */, D1(2) /* Steward */, D1(3) /* Liaison */, D2(5) /* Route */,
        D2(5) /* +2: position */, D2(6) /* survives */, D2(8) /* O2 */, D2(7) /* +2: bonus */,
        D1(1) /* 20000 */},
       8,
       {},
       [this] {
         ExpectTables({0, 1, 4, 5, 6, 7});
       }},
      {"promotion skill: department; T2Y2",
       Table(7),
       {D1(4) /* Administration */, D2(6) /* no skill roll */, D2(9) /* Charter */,
        D2(5) /* +2: position */, D2(8) /* survives */, D2(6) /* exam failed */,
        D2(4) /* +2: no bonus */, D2(8) /* skill roll */},
       8,
       {},
       [this] {
         EXPECT_EQ(main->SkillLabel->Text(), "Select Skill Table");
         EXPECT_TRUE(main->SkillRadioButton(7)->Value());
         EXPECT_TRUE(main->SkillButton->isEnabled());
       }},
      {"medical; T2Y3",
       Table(6),
       {D1(2) /* Medical */, D2(6) /* Route */, D2(6) /* +2: position */, D2(5) /* survives */,
        D2(9) /* O3 */, D2(10) /* +2: bonus */, D1(5) /* 50000 */},
       8},
      {"promotion skill: mercantile", Table(4), {D1(4) /* Liaison */, D2(9) /* skill roll */}, 8},
      {"officer; T2Y4",
       Table(5),
       {D1(1) /* Brawling */, D2(11) /* Exploratory Trade */, D2(7) /* +2: position */,
        D2(5) /* survives */, D2(10) /* O4 */, D2(6) /* +2: no bonus */},
       8},
      {"promotion skill: merchant life",
       Table(0),
       {D1(5) /* +1 Edu */, D2(3) /* no skill roll */},
       10},
      {"reenlist",
       Reenlist(),
       {D2(6) /* +1 */},
       6,
       {},
       [this] {
         EXPECT_TRUE(main->O4DMLargeLabel->isEnabled());
         EXPECT_TRUE(main->O4DMLargeLabel1->isEnabled());
         EXPECT_FALSE(main->O4DMSmallLabel->isEnabled());
         EXPECT_FALSE(main->O4DMSmallLabel1->isEnabled());
         EXPECT_FALSE(main->O4DMCheckBox->Value());
       }},
      {"+1 DM; T3Y1 twice",
       SeniorOption(true),
       {D2(11) /* +1: Special Duty */, D1(3) /* +2: Department Test */, D2(5) /* Route */,
        D2(4) /* +2: no position */, D2(7) /* survives */, D2(3) /* +2: no bonus */,
        D2(4) /* no skill roll */},
       6,
       {},
       [this] {
         EXPECT_FALSE(Module1::AssignmentDM);
         EXPECT_TRUE(main->O4DMCheckBox->Value());
       }},
      {"no DM; T3Y2",
       SeniorOption(false),
       {D2(10) /* Speculative Trade */, D2(5) /* +2: position */, D2(9) /* survives */,
        D2(6) /* +2: bonus */, D1(6) /* 50000 */, D2(7) /* skill roll */},
       8,
       {},
       [this] {
         ExpectTables({0, 1, 4, 5, 6, 7});
         EXPECT_TRUE(main->SkillRadioButton(0)->Value());
         EXPECT_TRUE(main->SkillButton->isEnabled());
       }},
      {"department", Table(7), {D1(6) /* Gunnery */}, 6},
      {"no DM; T3Y3",
       SeniorOption(false),
       {D2(8) /* Route */, D2(6) /* +2: position */, D2(10) /* survives */,
        D2(5) /* +2: no bonus */, D2(3) /* no skill roll */},
       6},
      {"no DM; T3Y4: to Deck",
       SeniorOption(false),
       {D2(7) /* Route */, D2(7) /* +2: 9, position on Deck */, D2(8) /* survives */,
        D2(9) /* bonus */, D1(3) /* 30000 */, D2(11) /* skill roll */},
       8,
       {},
       [this] {
         ExpectTables({0, 1, 3, 4, 5, 7});
         EXPECT_EQ(main->RankText->text(), "First Officer");
       }},
      {"master", Table(3), {D1(3) /* Navigation */}, 10},
      {"muster out", MusterOut(), {D2(4)}, 11, {}, [this] { ExpectCounters("5", "3"); }},
      {"material",
       Material(),
       {D1(6) /* Free Trader */},
       11,
       {},
       [this] { ExpectCounters("4", "3"); }},
      {"material",
       Material(),
       {D1(6) /* Free Trader */},
       11,
       {},
       [this] { ExpectCounters("3", "3"); }},
      {"material",
       Material(),
       {D1(2) /* Blade */},
       11,
       {PickWeapon("Blade", "Sword", false, 0)},
       [this] { ExpectCounters("2", "2"); }},
      {"cash", CashRoll(), {D1(5) /* 50000 */}, 11, {}, [this] { ExpectCounters("1", "1"); }},
      {"cash", CashRoll(), {D1(3) /* 30000 */}, 7},
  });
  // clang-format off
  ExpectLog({
      "Age=18", "Strength=6", "Dexterity=7", "Endurance=7", "Intelligence=9", "Education=A",
      "Social Standing=7",
      "Term 0 Assignment 0",
      "Hired by a Sector line",
      "Term 1 Assignment 1", "Admitted to Merchant Academy", "Graduated from Academy with honors",
      "Edu +2", "Age=22", "Selected Purser Department", "Promoted to Junior Purser", "Steward +1",
      "Steward +1", "Liaison +1",
      "Term 2 Assignment 1", "Assigned to Route", "Passed Promotion Exam",
      "Promoted to Assistant Purser", "Bonus awarded: CR10000", "Administration +1", "Age=23",
      "Term 2 Assignment 2", "Assigned to Charter", "Failed Promotion Exam", "Medical +1", "Age=24",
      "Term 2 Assignment 3", "Assigned to Route", "Passed Promotion Exam", "Promoted to Purser",
      "Bonus awarded: CR25000", "Liaison +1", "Brawling +1", "Age=25",
      "Term 2 Assignment 4", "Assigned to Exploratory Trade", "Passed Promotion Exam",
      "Promoted to Chief Purser", "Edu +1", "Age=26",
      "Reenlistment successful",
      "Term 3 Assignment 1", "Allowed to take Department Test",
      "No available position, serving at lower rank", "Assigned to Route", "Age=27",
      "Term 3 Assignment 2", "Assigned to Speculative Trade", "Bonus awarded: CR25000",
      "Gunnery +1", "Age=28",
      "Term 3 Assignment 3", "Assigned to Route", "Age=29",
      "Term 3 Assignment 4", "Served one term at rank O4", "Transferred to Deck Department",
      "Rank changed to First Officer", "Assigned to Route", "Bonus awarded: CR15000",
      "Navigation +1", "Age=30",
      "Mustering out of service", "Benefit: Free Trader", "Benefit: Free Trader",
      "Starship mortgage reduced by 10 years", "Weapon: Sword", "Cash benefit: CR50000",
      "Cash benefit: CR30000",
  });
  // clang-format on
  // clang-format off
  ExpectFinal({"30", "3", "6779D7", "", "Sector", "Deck", "First Officer",
               {6, 7, 7, 9, 13, 7}, 4, 155000, {"Academy", "Honors", "Officer"},
               {"Steward-2", "Liaison-2", "Administration-1", "Medical-1", "Brawling-1",
                "Gunnery-1", "Navigation-1"},
               {},
               {"Free Trader-2", "Sword-1"}});
  // clang-format on
}

// A noblewoman from a class D starport fails college (the failed year is the term's first),
// finds the two big lines barred, is refused by Interface and hired by the Subsector line that
// the refusal selects, which opens every line again. Security training brings the zero-G
// weapons; an exact survival roll injures; a Blade Combat result goes through the picker; the
// next year's exploratory trade kills her: no aging, no mustering out.
TEST_F(CareerTest, SubsectorFailedCollegeSecurityTrainingInjuryThenDeath) {
  SubsectorCareer();
}

// The same career by a screen-reader user: Roll, the ticks, the choices, Continue and the
// picker's Select all through the accessibility interface.
TEST_F(CareerTest, AScreenReaderUserPlaysTheSubsectorCareerWithAccessibleActionsAlone) {
  byAccessibility = true;
  SubsectorCareer();
}

// The same career by a keyboard user who typed the name first: the refused line's page keeps
// the focus on the line the refusal selects.
TEST_F(CareerTest, AKeyboardUserPlaysTheSubsectorCareerWithKeysAlone) {
  byKeys = true;
  main->activateWindow();
  ASSERT_TRUE(BecomesActive(main));
  TypeTheName();
  SubsectorCareer();
}

// A college honours graduate from a class X starport is barred from nothing and hired by
// Interface on a failed roll. As a deck hand: Trade Station moves him to Administration; a
// Department Test owed into a charter year is spent without a roll; Laser Weapons adds both
// lasers; a route year injures and fails the exam; a Commission restarts the last year as an
// Engineering cadet (no college DM for an officer). Reenlisting as an officer he rolls 2, which
// with the officer's DM is still short: forced out with two rolls.
TEST_F(CareerTest, InterfaceHonoursGraduateCommissionedBySpecialDutyThenForcedOut) {
  main->HomeStarportPopupMenu->SetListIndex(5);  // "X"
  Play({
      {"Roll", RollCharacter(), Rolled(6, 8, 8, 9, 9, 6), 0},
      {"college: honours",
       College(true),
       {D2(7) /* +2: admitted */, D2(5) /* +2: graduates */, D2(10) /* honours */,
        D1(2) /* 2-2+1, +1 for honours: Edu +2 */},
       1,
       {},
       [this] {
         for (int i = 0; i < 6; ++i) EXPECT_TRUE(main->EnlistRadioButton(i)->isEnabled()) << i;
       }},
      {"Interface; T1Y1 and T1Y2",
       Apply(kInterface),
       {D2(3) /* +2: 5, hired for honours */, D1(4) /* +1: Engineering */,
        D2(11) /* +1: Special Duty */, D1(1) /* +1: Trade Station */, D1(4) /* Broker */,
        D1(3) /* no Liaison */, D2(11) /* +1: Special Duty */, D1(5) /* +1: Department Test */,
        D2(6) /* +1: Charter */, D2(5) /* survives */, D2(9) /* bonus */, D1(2) /* 10000 */,
        D2(8) /* skill roll */},
       8,
       {},
       [this] {
         EXPECT_EQ(main->DepartmentText->text(), "Administration");
         EXPECT_EQ(main->RankText->text(), "E1");
         EXPECT_FALSE(Module1::DepartmentTest);
         ExpectTables({0, 2, 4, 7});
       }},
      {"planetbound; T1Y3",
       Table(2),
       {D1(1) /* Gun Combat */, D2(4) /* +1: Route */, D2(3) /* injured */, D2(8) /* exam failed */,
        D2(2) /* no bonus */, D2(10) /* skill roll */},
       8,
       {PickSkill("Gun Combat", "Laser Weapons")},
       [this] { EXPECT_FALSE(main->SkillButton->isEnabled()); }},
      {"merchant life; T1Y4 twice",
       Table(0),
       {D1(5) /* +1 Edu */, D2(11) /* +1: Special Duty */, D1(6) /* +1: Commission */,
        D1(3) /* +1: Engineering */, D2(9) /* Speculative Trade */, D2(5) /* +2: no position */,
        D2(7) /* survives */, D2(8) /* bonus */, D1(6) /* 40000 */, D2(5) /* no skill roll */},
       10},
      {"reenlist: forced out",
       Reenlist(),
       {D2(2) /* +1: 3 */},
       11,
       {},
       [this] { ExpectCounters("2", "2"); }},
      {"cash", CashRoll(), {D1(5) /* 30000 */}, 11, {}, [this] { ExpectCounters("1", "1"); }},
      {"material",
       Material(),
       {D1(4) /* +1 Int */},
       7,
       {},
       [this] {
         ExpectCounters("0", "0");
         EXPECT_FALSE(main->MusterRadioButton(1)->isEnabled());
         EXPECT_FALSE(main->MusterCLabel->isEnabled());
         EXPECT_FALSE(main->MusterDMCLabel->isEnabled());
       }},
  });
  // clang-format off
  ExpectLog({
      "Age=18", "Strength=6", "Dexterity=8", "Endurance=8", "Intelligence=9", "Education=9",
      "Social Standing=6",
      "Term 0 Assignment 0", "Admitted to College", "Graduated from College with honors", "Edu +2",
      "Age=22",
      "Hired by an Interface line",
      "Term 1 Assignment 1", "Assigned to Engineering Department", "Promoted to E1",
      "Assigned to Trade Station", "Trader +1", "Broker +1",
      "Transferred to Administration Department", "Age=23",
      "Term 1 Assignment 2", "Allowed to take Department Test", "Assigned to Charter",
      "Bonus awarded: CR5000", "Laser Carbine +1", "Laser Rifle +1", "Age=24",
      "Term 1 Assignment 3", "Assigned to Route", "Character injured", "Failed Promotion Exam",
      "Edu +1", "Age=25",
      "Term 1 Assignment 4", "Commissioned", "Assigned to Engineering Department",
      "Promoted to Engineering Cadet", "No available position, serving at lower rank",
      "Assigned to Speculative Trade", "Bonus awarded: CR20000", "Age=26",
      "Forced to muster out", "Cash benefit: CR30000", "Int +1",
  });
  // clang-format on
  // clang-format off
  ExpectFinal({"26", "1", "688AC6", "", "Interface", "Engineering", "Engineering Cadet",
               {6, 8, 8, 10, 12, 6}, 0, 55000, {"College", "Honors", "Officer"},
               {"Trader-1", "Broker-1", "Laser Carbine-1", "Laser Rifle-1"},
               {"Trade Station-1"},
               {}});
  // clang-format on
}

// A Fledgling hand is sent down to the Free Trader line and straight back up (a new department
// on the way back), is commissioned by the exam in a route year as a Purser Cadet, takes
// Handgun (three pistols), never finds the position for O1, and at the same assignment number
// of the next term is demoted to the new term's enlisted rank, with no step-up line. The
// Gambling skill adds 1 to the bonus's cash rolls. Two material rolls: a blade, then a raise.
void CareerTest::FledglingCareer() {
  Play({
      {"Roll", RollCharacter(), Rolled(7, 6, 8, 6, 7, 7), 0},
      {"no college", College(false), {}, 1},
      {"Fledgling; T1Y1",
       Apply(kFledgling),
       {D2(4) /* +3: 7, hired */, D1(5) /* Engineering */, D2(2) /* Transfer Down */,
        D2(2) /* Transfer Up */, D1(2) /* Purser */, D2(5) /* Route */, D2(8) /* survives */,
        D2(9) /* commission */, D2(4) /* no bonus */},
       8,
       {},
       [this] {
         EXPECT_EQ(main->SkillLabel->Text(), "Select Promotion Skill Table");
         ExpectTables({0, 1, 4, 5, 6, 7});
       }},
      {"promotion skill: officer; T1Y2",
       Table(5),
       {D1(4) /* Gun Combat */, D2(5) /* no skill roll */, D2(7) /* Charter */,
        D2(4) /* no position */, D2(9) /* survives */, D2(3) /* no bonus */,
        D2(9) /* skill roll */},
       8,
       {PickSkill("Gun Combat", "Handgun")}},
      {"merchant life; T1Y3 and T1Y4",
       Table(0),
       {D1(3) /* Gambling */, D2(8) /* Speculative Trade */, D2(6) /* position */,
        D2(10) /* survives */, D2(8) /* bonus */, D1(5) /* +1: 30000 */, D2(6) /* no skill */,
        D2(3) /* Route */, D2(2) /* no position */, D2(5) /* survives */, D2(6) /* no bonus */,
        D2(7) /* no skill */},
       10},
      {"reenlist; T2Y1",
       Reenlist(),
       {D2(3) /* +1: 4 */, D2(10) /* Exploratory Trade */, D2(5) /* survives */,
        D2(9) /* no bonus */, D2(7) /* skill roll */},
       8,
       {},
       [this] {
         EXPECT_EQ(main->RankText->text(), "E2");
         EXPECT_FALSE(Module1::GetBool("Officer"));
         ExpectTables({0, 1, 4, 6, 7});
         EXPECT_TRUE(main->SkillButton->isEnabled());
       }},
      {"medical; T2Y2 to T2Y4",
       Table(6),
       {D1(1) /* Steward */, D2(9) /* Speculative Trade */, D2(6) /* survives */,
        D2(6) /* +1: no bonus */, D2(2) /* no skill */, D2(7) /* Charter */, D2(8) /* survives */,
        D2(8) /* +1: bonus */, D1(2) /* +1: 10000 */, D2(4) /* no skill */, D2(4) /* Route */,
        D2(7) /* survives */, D2(6) /* exam failed */, D2(5) /* +1: no bonus */,
        D2(3) /* no skill */},
       10},
      {"muster out", MusterOut(), {D2(11)}, 11, {}, [this] { ExpectCounters("2", "2"); }},
      {"material",
       Material(),
       {D1(1) /* Blade */},
       11,
       {PickWeapon("Blade", "Dagger", false, 0)},
       [this] { ExpectCounters("1", "1"); }},
      {"material", Material(), {D1(3) /* +1 Dex */}, 7},
  });
  // clang-format off
  ExpectLog({
      "Age=18", "Strength=7", "Dexterity=6", "Endurance=8", "Intelligence=6", "Education=7",
      "Social Standing=7",
      "Term 0 Assignment 0",
      "Hired by a Fledgling line",
      "Term 1 Assignment 1", "Assigned to Engineering Department", "Promoted to E1",
      "Transferred to a Free Trader", "Assigned to Free Trader Department",
      "Transferred to a Fledgling line", "Assigned to Purser Department", "Assigned to Route",
      "Passed Promotion Exam", "Promoted to Purser Cadet", "Automatic Pistol +1", "Revolver +1",
      "Body Pistol +1", "Age=19",
      "Term 1 Assignment 2", "No available position, serving at lower rank", "Assigned to Charter",
      "Gambling +1", "Age=20",
      "Term 1 Assignment 3", "Assigned to Speculative Trade", "Bonus awarded: CR15000", "Age=21",
      "Term 1 Assignment 4", "No available position, serving at lower rank", "Assigned to Route",
      "Age=22",
      "Reenlistment successful",
      "Term 2 Assignment 1", "Demoted to E2", "Assigned to Exploratory Trade", "Steward +1",
      "Age=23",
      "Term 2 Assignment 2", "Assigned to Speculative Trade", "Age=24",
      "Term 2 Assignment 3", "Assigned to Charter", "Bonus awarded: CR5000", "Age=25",
      "Term 2 Assignment 4", "Assigned to Route", "Failed Promotion Exam", "Age=26",
      "Mustering out of service", "Weapon: Dagger", "Dex +1",
  });
  // clang-format on
  // clang-format off
  ExpectFinal({"26", "2", "778677", "", "Fledgling", "Purser", "E2",
               {7, 7, 8, 6, 7, 7}, 2, 20000, {},
               {"Automatic Pistol-1", "Revolver-1", "Body Pistol-1", "Gambling-1", "Steward-1"},
               {},
               {"Dagger-1"}});
  // clang-format on
}

TEST_F(CareerTest, FledglingTransfersDownAndUpIsCommissionedByExamAndDemotedNextTerm) {
  FledglingCareer();
}

// The same career by a keyboard user: Tab to Roll and Space; Return for each Continue; Tab to
// each array and the arrow keys (or Space) within it; the skill picker by Down and Return, the
// blade sheet by Down, Tab, Space, Tab and Space.
TEST_F(CareerTest, AKeyboardUserPlaysTheFledglingCareerWithKeysAlone) {
  byKeys = true;
  main->activateWindow();
  ASSERT_TRUE(BecomesActive(main));
  TypeTheName();
  FledglingCareer();
}

// A Free Trader hand commissioned by the exam starts at O1 (the line has no O0) and climbs a
// rank a year on the Free Trader Business table to Owner/Captain. Handgun brings the skill
// total to Intelligence + Education: the limit lines stand before the three pistols' lines,
// and a later skill past the limit logs none. The owner/captain is asked to
// confirm each drawn assignment: smuggling accepted and served (no position roll passes, no
// exam), exploratory trade declined and the redraw served without a question (the exam at the
// top rank rolls nothing). Mustering out with three cash rolls taken first, the two material
// rolls left follow at once in the same press, with the O5+ DM; while the gun sheet waits the
// counters still read 2 rolls in all and 0 cash rolls, and a gun held only as a skill cannot
// be raised there.
TEST_F(CareerTest, FreeTraderRisesToOwnerCaptainAcceptsAndDeclinesAssignments) {
  Play({
      {"Roll", RollCharacter(), Rolled(7, 8, 9, 4, 3, 8), 0},
      {"no college", College(false), {}, 1},
      {"Free Trader; T1Y1",
       Apply(kFreeTrader),
       {D2(6) /* +1: 7, hired */, D2(3) /* Route */, D2(7) /* survives */, D2(10) /* commission */,
        D2(5) /* no bonus */},
       9,
       {},
       [this] {
         EXPECT_EQ(main->FTSkillLabel->Text(), "Select Promotion Skill Table");
         EXPECT_FALSE(main->FTSkillButton->isEnabled());
         EXPECT_EQ(main->RankText->text(), "Junior Officer");
       }},
      {"promotion skill",
       FTTable(6),
       {D1(3) /* Steward */, D2(8) /* skill roll */},
       9,
       {},
       [this] {
         EXPECT_EQ(main->FTSkillLabel->Text(), "Select Skill Table");
         EXPECT_TRUE(main->FTSkillButton->isEnabled());
       }},
      {"business; T1Y2",
       FTTable(6),
       {D1(1) /* Engineering */, D2(5) /* Route */, D2(8) /* position */, D2(6) /* survives */,
        D2(8) /* O2 */, D2(9) /* bonus */, D1(3) /* 10000 */},
       9},
      {"promotion skill; T1Y3",
       FTTable(6),
       {D1(2) /* Navigation */, D2(4) /* no skill */, D2(7) /* Route */, D2(9) /* position */,
        D2(8) /* survives */, D2(11) /* O3 */, D2(3) /* no bonus */},
       9},
      {"promotion skill; T1Y4",
       FTTable(6),
       {D1(5) /* Pilot */, D2(2) /* no skill */, D2(4) /* Exploratory Trade */,
        D2(10) /* position */, D2(5) /* survives */, D2(9) /* O4 */, D2(6) /* no bonus */},
       9},
      {"promotion skill", FTTable(6), {D1(4) /* Legal */, D2(3) /* no skill */}, 10},
      {"reenlist; T2Y1 (page 5: Free Trader department)",
       Reenlist(),
       {D2(3) /* +1: 4 */, D2(9) /* Charter */, D2(8) /* position */, D2(4) /* survives */,
        D2(10) /* O5 */, D2(9) /* bonus */, D1(5) /* 20000 */},
       9},
      {"promotion skill: merchant life; T2Y2",
       FTTable(0),
       {D1(3) /* Gambling */, D2(5) /* no skill */, D2(10) /* Speculative Trade */,
        D2(12) /* position */, D2(9) /* survives */, D2(12) /* O6 */, D2(7) /* no bonus */},
       9},
      {"promotion skill: officer; T2Y3",
       FTTable(2),
       {D1(4) /* Gun Combat */, D2(6) /* no skill */, D2(12) /* Smuggling */},
       3,
       {PickSkill("Gun Combat", "Handgun")},
       [this] {
         EXPECT_EQ(main->AssignmentConfirmCheckBox->text(), "Accept Smuggling Assignment?");
         EXPECT_FALSE(main->AssignmentConfirmCheckBox->Value());
       }},
      {"accept",
       Confirm(true),
       {D2(5) /* no position */, D2(6) /* survives */, D2(8) /* bonus */, D1(6) /* +1: 40000 */,
        D2(6) /* skill roll */},
       9,
       {},
       [this] { EXPECT_TRUE(main->FTSkillButton->isEnabled()); }},
      {"service; T2Y4",
       FTTable(5),
       {D1(2) /* Trader: past the limit, no line */, D2(11) /* Exploratory Trade */},
       3,
       {},
       [this] {
         EXPECT_EQ(main->AssignmentConfirmCheckBox->text(), "Accept Exploratory Trade Assignment?");
         EXPECT_TRUE(main->AssignmentConfirmCheckBox->Value());
       }},
      {"decline",
       Confirm(false),
       {D2(3) /* Route */, D2(8) /* position */, D2(7) /* survives */, D2(2) /* no bonus */,
        D2(4) /* no skill */},
       10},
      {"muster out", MusterOut(), {D2(5)}, 11, {}, [this] { ExpectCounters("5", "3"); }},
      {"cash", CashRoll(), {D1(5) /* +1: 20000 */}, 11, {}, [this] { ExpectCounters("4", "2"); }},
      {"cash", CashRoll(), {D1(3) /* +1: 10000 */}, 11, {}, [this] { ExpectCounters("3", "1"); }},
      {"cash, then both material rolls",
       CashRoll(),
       {D1(6) /* +1: 40000 */, D1(1) /* +1: Gun */, D1(6) /* +1: +2 Edu */},
       7,
       {PickWeapon("Gun", "Revolver", false, 0,
                   [this] {
                     ExpectCounters("2", "0");
                     EXPECT_FALSE(main->MusterRadioButton(1)->isEnabled());
                   })}},
  });
  // clang-format off
  ExpectLog({
      "Age=18", "Strength=7", "Dexterity=8", "Endurance=9", "Intelligence=4", "Education=3",
      "Social Standing=8",
      "Term 0 Assignment 0",
      "Hired by a Free Trader",
      "Term 1 Assignment 1", "Assigned to Free Trader Department", "Promoted to E1",
      "Assigned to Route", "Passed Promotion Exam", "Promoted to Junior Officer", "Steward +1",
      "Engineering +1", "Age=19",
      "Term 1 Assignment 2", "Assigned to Route", "Passed Promotion Exam",
      "Promoted to Second Mate", "Bonus awarded: CR5000", "Navigation +1", "Age=20",
      "Term 1 Assignment 3", "Assigned to Route", "Passed Promotion Exam", "Promoted to First Mate",
      "Pilot +1", "Age=21",
      "Term 1 Assignment 4", "Assigned to Exploratory Trade", "Passed Promotion Exam",
      "Promoted to Executive Officer", "Legal +1", "Age=22",
      "Reenlistment successful",
      "Term 2 Assignment 1", "Assigned to Charter", "Passed Promotion Exam", "Promoted to Captain",
      "Bonus awarded: CR10000", "Gambling +1", "Age=23",
      "Term 2 Assignment 2", "Assigned to Speculative Trade", "Passed Promotion Exam",
      "Promoted to Owner/Captain",
      // Revolver brings the total to 7; Body Pistol, left out of it, finds it there again.
      "***Max Skill Level Limit Reached!***", "***Max Skill Level Limit Reached!***",
      "Automatic Pistol +1", "Revolver +1", "Body Pistol +1", "Age=24",
      "Term 2 Assignment 3", "No available position, serving at lower rank",
      "Assigned to Smuggling", "Bonus awarded: CR20000", "Trader +1", "Age=25",
      "Term 2 Assignment 4", "Assigned to Route", "Age=26",
      "Mustering out of service", "Cash benefit: CR20000", "Cash benefit: CR10000",
      "Cash benefit: CR40000", "Weapon: Revolver", "Edu +1", "Edu +1",
  });
  // clang-format on
  // clang-format off
  ExpectFinal({"26", "2", "789458", "", "Free Trader", "Free Trader", "Owner/Captain",
               {7, 8, 9, 4, 5, 8}, 6, 105000, {"Officer"},
               {"Steward-1", "Engineering-1", "Navigation-1", "Pilot-1", "Legal-1", "Gambling-1",
                "Automatic Pistol-1", "Revolver-1", "Body Pistol-1", "Trader-1"},
               {},
               {"Revolver-1"}});
  // clang-format on
}

// A year on the Free Trader line that draws No Business, survives and earns no skill roll.
std::vector<Die> IdleYear() {
  return {D2(5) /* +1 (Social 4): No Business */, D2(8) /* survives */, D2(4) /* no skill */};
}
// The three aging rolls of Strength, Dexterity and Endurance.
std::vector<Die> Aging(int str, int dex, int end) {
  return {D2(str), D2(dex), D2(end)};
}

// Refused by the three lines a class E starport leaves open, the character is drafted into the
// Free Traders and serves eight terms in the ranks: the step-up to the term's rank at each
// term's first year, the aging losses from 34 on, reenlistment closed at term 7 and a request
// to muster out denied on a 12, and at the end of term 8 the mustering out for age with eight
// rolls. Zembrins' Aid comes once; a blade held is taken again as a skill; the Gambling skill
// adds 1 to the cash rolls.
TEST_F(CareerTest, DraftedFreeTraderServesEightTermsAndMustersOutForAge) {
  main->HomeStarportPopupMenu->SetListIndex(4);  // "E"
  auto reenlist = [](std::vector<Die> term) { return Cat({{D2(7)}, term}); };
  Play({
      {"Roll", RollCharacter(), Rolled(5, 7, 7, 4, 3, 4), 0},
      {"no college",
       College(false),
       {},
       1,
       {},
       [this] {
         for (int i : {0, 1, 2}) {
           EXPECT_FALSE(main->EnlistRadioButton(i)->isEnabled()) << i;
           EXPECT_FALSE(main->EnlistRadioButton(i)->Value()) << i;
         }
         EXPECT_TRUE(main->EnlistButton->isEnabled());
       }},
      {"Interface", Apply(kInterface), {D2(6) /* refused */}, 1},
      {"Fledgling", ApplyAgain(), {D2(5) /* refused */}, 1},
      {"Free Trader: the draft; T1Y1 and T1Y2",
       ApplyAgain(),
       Cat({{D2(4) /* refused */, D1(5) /* drafted */},
            IdleYear(),
            {D2(7) /* +1: No Business */, D2(8) /* survives */, D2(9) /* skill roll */}}),
       9,
       {},
       [this] {
         for (int i = 0; i < 6; ++i) EXPECT_FALSE(main->EnlistRadioButton(i)->isEnabled()) << i;
       }},
      {"merchant life; T1Y3, T1Y4", FTTable(0),
       Cat({{D1(3) /* Gambling */}, IdleYear(), IdleYear()}), 10},
      {"term 2", Reenlist(), reenlist(Cat({IdleYear(), IdleYear(), IdleYear(), IdleYear()})), 10},
      {"term 3: a route year", Reenlist(),
       reenlist(Cat({IdleYear(),
                     {D2(2) /* +1: Route */, D2(8) /* survives */, D2(5) /* exam failed */,
                      D2(4) /* no bonus */, D2(3) /* no skill */},
                     IdleYear(),
                     IdleYear()})),
       10},
      {"term 4: age 34", Reenlist(),
       reenlist(Cat({IdleYear(), IdleYear(), IdleYear(), IdleYear(), Aging(8, 6, 7)})), 10},
      {"term 5: age 38", Reenlist(),
       reenlist(Cat({IdleYear(), IdleYear(), IdleYear(), IdleYear(), Aging(2, 2, 2)})), 10},
      {"term 6: age 42", Reenlist(),
       reenlist(Cat({IdleYear(), IdleYear(), IdleYear(), IdleYear(), Aging(7, 7, 4)})), 10},
      {"term 7: age 46",
       Reenlist(),
       reenlist(Cat({IdleYear(), IdleYear(), IdleYear(), IdleYear(), Aging(2, 2, 2)})),
       10,
       {},
       [this] {
         EXPECT_FALSE(main->ReenlistRadioButton(0)->isEnabled());
         EXPECT_FALSE(main->ReenlistRadioButton(0)->Value());
         EXPECT_TRUE(main->ReenlistRadioButton(1)->isEnabled());
         EXPECT_FALSE(main->ReenlistButton->isEnabled());
       }},
      {"muster out: denied; term 8, age 50",
       MusterOut(),
       Cat({{D2(12) /* denied */}, IdleYear(), IdleYear(), IdleYear(), IdleYear(), Aging(8, 8, 9)}),
       11,
       {},
       [this] {
         ExpectCounters("8", "3");
         EXPECT_EQ(main->MusterCLabel->Text(), "\r2000\r5000\r10000\r10000\r20000\r20000\r40000");
         EXPECT_EQ(main->MusterMLabel->Text(),
                   "\rBlade\rGun\r+1 Dex\r+1 End\rGun\rZembrins' Aid\r+2 Edu");
       }},
      {"material", Material(), {D1(6) /* Zembrins' Aid */}, 11},
      {"material", Material(), {D1(6) /* Zembrins' Aid again */}, 11},
      {"material", Material(), {D1(1) /* Blade */}, 11, {PickWeapon("Blade", "Cutlass", false, 0)}},
      {"material", Material(), {D1(1) /* Blade */}, 11, {PickWeapon("Blade", "Cutlass", true, 1)}},
      {"material", Material(), {D1(4) /* +1 End */}, 11, {}, [this] { ExpectCounters("3", "3"); }},
      {"cash", CashRoll(), {D1(6) /* +1: 40000 */}, 11, {}, [this] { ExpectCounters("2", "2"); }},
      {"cash", CashRoll(), {D1(2) /* +1: 10000 */}, 11},
      {"cash", CashRoll(), {D1(4) /* +1: 20000 */}, 7},
  });

  // clang-format off
  ExpectLog({
      "Age=18", "Strength=5", "Dexterity=7", "Endurance=7", "Intelligence=4", "Education=3",
      "Social Standing=4",
      "Term 0 Assignment 0",
      "Rejected by an Interface line", "Rejected by a Fledgling line", "Rejected by a Free Trader",
      "Failed all hiring attempts", "Drafted into Free Traders",
      "Term 1 Assignment 1", "Assigned to Free Trader Department", "Promoted to E1",
      "Assigned to No Business", "Age=19",
      "Term 1 Assignment 2", "Assigned to No Business", "Gambling +1", "Age=20",
      "Term 1 Assignment 3", "Assigned to No Business", "Age=21",
      "Term 1 Assignment 4", "Assigned to No Business", "Age=22",
      "Reenlistment successful",
      "Term 2 Assignment 1", "Promoted to E2", "Assigned to No Business", "Age=23",
      "Term 2 Assignment 2", "Assigned to No Business", "Age=24",
      "Term 2 Assignment 3", "Assigned to No Business", "Age=25",
      "Term 2 Assignment 4", "Assigned to No Business", "Age=26",
      "Reenlistment successful",
      "Term 3 Assignment 1", "Promoted to E3", "Assigned to No Business", "Age=27",
      "Term 3 Assignment 2", "Assigned to Route", "Failed Promotion Exam", "Age=28",
      "Term 3 Assignment 3", "Assigned to No Business", "Age=29",
      "Term 3 Assignment 4", "Assigned to No Business", "Age=30",
      "Reenlistment successful",
      "Term 4 Assignment 1", "Promoted to E4", "Assigned to No Business", "Age=31",
      "Term 4 Assignment 2", "Assigned to No Business", "Age=32",
      "Term 4 Assignment 3", "Assigned to No Business", "Age=33",
      "Term 4 Assignment 4", "Assigned to No Business", "Age=34", "Aging: Str -1",
      "Reenlistment successful",
      "Term 5 Assignment 1", "Promoted to E5", "Assigned to No Business", "Age=35",
      "Term 5 Assignment 2", "Assigned to No Business", "Age=36",
      "Term 5 Assignment 3", "Assigned to No Business", "Age=37",
      "Term 5 Assignment 4", "Assigned to No Business", "Age=38",
      "Reenlistment successful",
      "Term 6 Assignment 1", "Promoted to E6", "Assigned to No Business", "Age=39",
      "Term 6 Assignment 2", "Assigned to No Business", "Age=40",
      "Term 6 Assignment 3", "Assigned to No Business", "Age=41",
      "Term 6 Assignment 4", "Assigned to No Business", "Age=42", "Aging: Dex -1",
      "Reenlistment successful",
      "Term 7 Assignment 1", "Promoted to E7", "Assigned to No Business", "Age=43",
      "Term 7 Assignment 2", "Assigned to No Business", "Age=44",
      "Term 7 Assignment 3", "Assigned to No Business", "Age=45",
      "Term 7 Assignment 4", "Assigned to No Business", "Age=46",
      "Mustering out denied",
      "Term 8 Assignment 1", "Promoted to E8", "Assigned to No Business", "Age=47",
      "Term 8 Assignment 2", "Assigned to No Business", "Age=48",
      "Term 8 Assignment 3", "Assigned to No Business", "Age=49",
      "Term 8 Assignment 4", "Assigned to No Business", "Age=50", "Aging: Dex -1", "Aging: End -1",
      "Mustered out due to age",
      "Benefit: Zembrins' Aid", "Benefit: Zembrins' Aid", "Zembrins' Aid already earned",
      "Weapon: Cutlass", "Cutlass +1", "End +1",
      "Cash benefit: CR40000", "Cash benefit: CR10000", "Cash benefit: CR20000",
  });
  // clang-format on
  // clang-format off
  ExpectFinal({"50", "8", "457434", "", "Free Trader", "Free Trader", "E8",
               {4, 5, 7, 4, 3, 4}, 8, 70000, {},
               {"Gambling-1", "Cutlass-1"},
               {},
               {"Zembrins' Aid-1", "Cutlass-1"}});
  // clang-format on
}

}  // namespace
