// The controls' own behaviour on real widgets (offscreen): page setting, radio arrays, carriage-
// return texts, the default button, popups, the log text area, placement, and the scripted seams.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/actions.h"
#include "platform/widgets/builders.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/kept_state.h"
#include "platform/widgets/window.h"
#include "tests/support/fixture.h"
#include "tests/support/hands.h"
#include "tests/support/scripted_seams.h"

using namespace platform;

namespace {

// ---- PagePanel -----------------------------------------------------------------------------

TEST(PagePanelTest, SettingAPageRunsChangeEveryTimeBeforeReturning) {
  // One row of the table: the pages set from outside, and the values Change must see in order. The
  // two lists differ in length when a step sets a page itself: sets {5} gives runs {5, 6}.
  struct Case {
    const char* name;
    std::vector<int> sets;
    std::vector<int> runs;  // Value() seen by Change, in order
  };
  // A new panel shows page 0, so the first case sets the value it already has. A setter that
  // skipped equal values would leave runs empty there, and would give {3} instead of {3, 3} in the
  // fourth case.
  const std::vector<Case> cases{
      {"the page already showing", {0}, {0}},
      {"the showing page twice", {0, 0}, {0, 0}},
      {"another page", {3}, {3}},
      {"another page, then it again", {3, 3}, {3, 3}},
      {"an entry step that moves on", {5}, {5, 6}},  // page 5's step sets page 6 in turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget host;
    PagePanel panel(&host, 12);
    std::vector<int> runs;
    // The value is noted before the nested SetValue, so page 5 is logged ahead of page 6. With the
    // two lines swapped, the inner run would log 6 and the outer one 6 again, giving {6, 6}. The
    // nested call ends there, because 6 doesn't meet the condition.
    panel.Change = [&] {
      runs.push_back(panel.Value());
      if (panel.Value() == 5) panel.SetValue(6);
    };
    // The event loop is run once before any page is set, so that a Change posted by the
    // constructor or by showing is caught here and not counted with the first set.
    host.show();
    QApplication::processEvents();
    EXPECT_TRUE(runs.empty()) << "building and showing ran the entry step";
    // The number of runs when the last setter returned. It is compared again after processEvents
    // below, so a run that arrives late shows as a larger count.
    size_t expected = 0;
    for (int page : c.sets) {
      // The check after the set asks for more runs, not for exactly one more: setting page 5 adds
      // two entries within a single call.
      const size_t before = runs.size();
      panel.SetValue(page);
      // Synchronous: the step has run by the time the setter returns.
      EXPECT_GT(runs.size(), before);
      expected = runs.size();
    }
    QApplication::processEvents();
    EXPECT_EQ(runs.size(), expected) << "a step ran late, from the event loop";
    EXPECT_EQ(runs, c.runs);
    // The page to end on is the last one run, not the last one set: sets {5} ends on page 6. The
    // visible widget is checked as well as the value, since the two could drift apart.
    EXPECT_EQ(panel.Value(), c.runs.back());
    EXPECT_EQ(panel.currentWidget(), panel.Page(c.runs.back()));
  }
}

// ---- RadioArray ----------------------------------------------------------------------------

TEST(RadioArrayTest, MembersAreNamedAndIndexed) {
  QWidget host;
  RadioArray line("LineRadio");
  for (int i = 0; i < 3; ++i) line.Add(&host, i);
  EXPECT_EQ(line.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Finding the member through the host proves two things at once: its object name is the
    // array's name, an underscore and the index, as in LineRadio_0, and it is a descendant of the
    // host.
    auto* b = host.findChild<RadioButton*>(QString("LineRadio_%1").arg(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, line(i));
    EXPECT_EQ(b->Index, i);
    // This reads the index by name through Qt's property system instead of the C++ member. A
    // missing property would read as 0, so it is members 1 and 2 that prove it is there.
    EXPECT_EQ(b->property("Index").toInt(), i);
  }
  // An index past the last member gives null, which a caller can test for.
  EXPECT_EQ(line(3), nullptr);
}

TEST(RadioArrayTest, ClicksTurnOneOnAndCodeCanTurnAnyOff) {
  // The first two kinds are the user's way and must run Action: Mouse sends real press and release
  // events, Click calls the button's own click(). The other two are the program's way and must not
  // run it.
  enum Kind { Mouse, Click, SetOn, SetOff };
  struct Step {
    Kind kind;
    int member;
    std::vector<bool> on;      // every member's value after the step
    std::vector<int> actions;  // Action's members so far
  };
  // The steps share one array, so each row gives the state built up so far. After SetOff nothing
  // is on; SetOn 0 and then SetOn 1 move the choice without adding to the actions, which stay {1,
  // 2, 2} until the last mouse click makes them {1, 2, 2, 0}.
  const std::vector<Step> steps{
      {Mouse, 1, {false, true, false}, {1}},          {Click, 2, {false, false, true}, {1, 2}},
      {Mouse, 2, {false, false, true}, {1, 2, 2}},    // clicking the member that is on keeps it on
      {SetOff, 2, {false, false, false}, {1, 2, 2}},  // code leaves none on, runs no Action
      {SetOn, 0, {true, false, false}, {1, 2, 2}},    {SetOn, 1, {false, true, false}, {1, 2, 2}},
      {Mouse, 0, {true, false, false}, {1, 2, 2, 0}},
  };
  QWidget host;
  host.resize(200, 100);
  RadioArray sex("SexRadio");
  for (int i = 0; i < 3; ++i) {
    RadioButton* b = sex.Add(&host, i);
    b->setText(QString("Choice %1").arg(i));
    b->setGeometry(10, 10 + 25 * i, 120, 22);
  }
  std::vector<int> actions;
  // The handler sees the member already on, so it can read the new choice from the array. It also
  // runs when the member clicked was on before, which is why 2 appears twice in the expected list.
  sex.Action = [&](RadioButton* b) {
    actions.push_back(b->Index);
    EXPECT_TRUE(b->Value()) << "Action ran before the member turned on";
  };
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  for (size_t s = 0; s < steps.size(); ++s) {
    const Step& st = steps[s];
    SCOPED_TRACE(s);
    RadioButton* b = sex(st.member);
    switch (st.kind) {
      case Mouse:
        // The click goes near the left edge at mid height, so it falls on the button's mark or
        // text and not on the empty space to the right of a short text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        break;
      case Click:
        b->click();
        break;
      case SetOn:
        b->SetValue(true);
        break;
      case SetOff:
        b->SetValue(false);
        break;
    }
    std::vector<bool> on;
    // All three values are read after each step, so a member that should have gone off when
    // another went on is noticed too.
    for (int i = 0; i < 3; ++i) on.push_back(sex(i)->Value());
    EXPECT_EQ(on, st.on);
    EXPECT_EQ(actions, st.actions);
  }
}

// Four members in two rows, made out of index order: 0, 1 and 3 above from left to right, 2
// below; the reading order is 0, 1, 3, 2. A line edit before them leads Tab into the array.
TEST(RadioArrayTest, TheArrayIsOneTabStopAndTheArrowKeysClickTheNextMemberThatCanBeChosen) {
  // on, disabled and hidden set the scene; stop is checked before any key is sent; actions, focus
  // and onAfter are checked after the last one. Focus and the member that is on are kept apart
  // because an arrow must move both together.
  struct Case {
    const char* name;
    int on;  // the member on before the keys, or -1
    std::vector<int> disabled, hidden;
    int stop;         // the member Tab reaches
    bool clickFirst;  // member 1 clicked with the mouse just before the keys
    std::vector<Qt::Key> keys;
    std::vector<int> actions;  // Action's members, in order
    int focus;                 // the member with the focus after the keys
    int onAfter;               // the member on after them
  };
  // With the reading order 0, 1, 3, 2, three Rights from 0 give 1, 3, 2, and Down from 2 wraps to
  // 0. With 1 disabled and 3 hidden, one Right from 0 goes straight to 2. With just 0 left and
  // nothing on, the first arrow turns 0 on and the second finds nowhere to go, so actions stays
  // {0}.
  const std::vector<Case> cases{
      {"none on: the first in reading order; Space turns it on",
       -1,
       {},
       {},
       0,
       false,
       {Qt::Key_Space},
       {0},
       0,
       0},
      {"Right goes along the row and on to the next",
       0,
       {},
       {},
       0,
       false,
       {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
       {1, 3, 2},
       2,
       2},
      {"Down from the last wraps round; Left goes back",
       2,
       {},
       {},
       2,
       false,
       {Qt::Key_Down, Qt::Key_Left},
       {0, 2},
       2,
       2},
      {"Up goes back in reading order", 3, {}, {}, 3, false, {Qt::Key_Up}, {1}, 1, 1},
      {"disabled and hidden members are passed over",
       0,
       {1},
       {3},
       0,
       false,
       {Qt::Key_Right},
       {2},
       2,
       2},
      {"a disabled member that is on is no stop", 1, {1}, {}, 0, false, {Qt::Key_Space}, {0}, 0, 0},
      {"the one member left: the first arrow turns it on, the next do nothing",
       -1,
       {1, 2, 3},
       {},
       0,
       false,
       {Qt::Key_Right, Qt::Key_Left},
       {0},
       0,
       0},
      {"a key at once after a mouse click acts: no press of a double click",
       0,
       {},
       {},
       0,
       true,
       {Qt::Key_Right},
       {1, 3},
       3,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget host;
    host.resize(400, 100);
    auto* before = new QLineEdit(&host);
    before->setGeometry(10, 70, 100, 22);
    RadioArray array("Choice");
    // Positions by member index, not by order of making. Member 3 lies one pixel lower than 0 and
    // 1 and still reads as part of their row, ahead of member 2 at y 40.
    const QPoint at[] = {{10, 10}, {130, 10}, {10, 40}, {250, 11}};
    // A member is placed after it is added, so the tab stop is worked out again once its position
    // is known.
    for (int i : {0, 1, 3, 2}) {
      RadioButton* b = array.Add(&host, i);
      b->setText(QString("Choice %1").arg(i));
      b->setGeometry(QRect(at[i], QSize(110, 22)));
      array.UpdateTabStops();
    }
    if (c.on >= 0) array(c.on)->SetValue(true);
    // Members are disabled and hidden after the last UpdateTabStops call, and the test doesn't
    // call it again. The array has to follow such changes itself: with member 1 on but disabled,
    // the stop must be 0.
    for (int i : c.disabled) array(i)->setEnabled(false);
    for (int i : c.hidden) array(i)->hide();
    std::vector<int> actions;
    array.Action = [&](RadioButton* b) { actions.push_back(b->Index); };
    host.show();
    host.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and both the focus checks and
    // the keys sent to the focus widget would have nothing to work on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    before->setFocus();
    // Exactly one member may carry the Tab bit in its focus policy. This is checked before Tab is
    // pressed, so a second stop is reported by its member number and not just as a wrong focus
    // later.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(bool(array(i)->focusPolicy() & Qt::TabFocus), i == c.stop) << "member " << i;
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), array(c.stop));
    // The click turns member 1 on and gives it the focus, and the Right that follows without a
    // pause goes from 1 to 3, so actions is {1, 3}. Were the key dropped as part of a double
    // click, actions would end at {1}.
    if (c.clickFirst) {
      QTest::mouseClick(array(1), Qt::LeftButton, {}, QPoint(8, 11));
    }
    // The receiver is looked up again for each key, because an arrow moves the focus and the next
    // key belongs to the member that has it then.
    for (Qt::Key k : c.keys) QTest::keyClick(QApplication::focusWidget(), k);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(QApplication::focusWidget(), array(c.focus));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(array(i)->Value(), i == c.onAfter) << "member " << i;
    // Tab leaves the array at once: it is one stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The line edit is the one other Tab stop in the window, so the focus chain comes back round
    // to it. A second member that still took Tab would have the focus here instead.
    EXPECT_EQ(QApplication::focusWidget(), before);
  }
}

// ---- Carriage-return texts -----------------------------------------------------------------

TEST(CarriageReturnTextTest, LinesShowSeparatelyAndTextStaysAsSet) {
  struct Case {
    QString text;
    QStringList lines;
  };
  // A carriage return followed by a line feed is one break, and a break at the end opens an empty
  // last line. So "a\r\nb\r" has three lines: a, b and an empty one; counting both characters of
  // the pair would give four.
  const std::vector<Case> cases{
      {"one line", {"one line"}},
      {"a\rb", {"a", "b"}},
      {"Enlisted\r\rTerm 1", {"Enlisted", "", "Term 1"}},
      {"a\r\nb\r", {"a", "b", ""}},
  };
  QWidget host;
  // A one-line label serves as the measure for the others. If it is 16 high, a text of three lines
  // needs at least 3 * 16 - 2 = 46; the 2 allows for small differences in the style's spacing.
  Label oneLine(&host);
  oneLine.SetText("x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Label label(&host);
    label.SetText(c.text);
    // Text() and text() differ by more than a capital: Text() gives back the string exactly as it
    // was set, carriage returns included, while Qt's text() holds what is drawn, with line feeds.
    EXPECT_EQ(label.Text(), c.text);
    EXPECT_EQ(label.text().split('\n'), c.lines);
    EXPECT_GE(label.sizeHint().height(), c.lines.size() * oneLine.sizeHint().height() - 2);

    TextArea area(&host);
    area.SetText(c.text);
    EXPECT_EQ(area.Text(), c.text);
    // Each line has to be a block of its own in the document. A break kept inside a block could
    // look the same on screen, but block counts and block walks would then be wrong.
    EXPECT_EQ(area.document()->blockCount(), c.lines.size());
    QStringList blocks;
    for (QTextBlock b = area.document()->begin(); b.isValid(); b = b.next()) blocks << b.text();
    EXPECT_EQ(blocks, c.lines);
  }
}

// ---- The default button ---------------------------------------------------------------------

TEST(DefaultButtonTest, ReturnPressesTheDefaultButtonOfTheShowingPage) {
  // Return can reach the window directly or go first to a text field that has the focus. The same
  // default button has to be pressed in both cases.
  enum Target { WindowItself, FieldWithFocus };
  struct Case {
    const char* name;
    int page;
    bool disableFirst;  // the default button on page 0 is disabled
    // The button itself isn't hidden, its parent is. Whatever looks for the default button
    // therefore has to take hidden parents into account, not just the button's own flag.
    bool hidePlacard;   // page 0's button lies on a placard that is hidden
    Target target;
    Qt::Key key;
    QString pressed;
  };
  const std::vector<Case> cases{
      {"page 0", 0, false, false, WindowItself, Qt::Key_Return, "Roll"},
      {"page 1", 1, false, false, WindowItself, Qt::Key_Return, "Enlist"},
      {"keypad Enter", 1, false, false, WindowItself, Qt::Key_Enter, "Enlist"},
      {"focus in a text field", 0, false, false, FieldWithFocus, Qt::Key_Return, "Roll"},
      {"focus in a text field, page 1", 1, false, false, FieldWithFocus, Qt::Key_Return, "Enlist"},
      {"the showing page's button disabled", 0, true, false, WindowItself, Qt::Key_Return, ""},
      {"the showing page's button hidden", 0, false, true, WindowItself, Qt::Key_Return, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is declared before the panel and the placard because locals are destroyed in
    // reverse order. The children on the stack then leave their parents first; the other way
    // round, the window would try to delete objects it didn't allocate.
    Window win;
    win.SetContentSize(300, 200, true);
    PagePanel panel(win.Content(), 2);
    Place(&panel, 0, 0, 300, 200);
    Placard placard(panel.Page(0));
    Place(&placard, 0, 0, 300, 200);
    QString pressed;
    // Any button made here adds its name to the same string, so a second button pressed by one key
    // shows as a joined name such as "RollEnlist". The name is captured by value because the
    // parameter is gone by the time Action runs.
    auto button = [&](QWidget* parent, const QString& name, bool isDefault) {
      auto* b = new PushButton(parent);
      b->setObjectName(name);
      b->SetDefaultButton(isDefault);
      Place(b, 10, 150, 80, 24);
      b->Action = [&pressed, name] { pressed += name; };
      return b;
    };
    PushButton* roll = button(&placard, "Roll", true);
    // An ordinary button on the same placard, so that a Return that pressed just any button of the
    // page would show up as "Other".
    button(&placard, "Other", false);
    button(panel.Page(1), "Enlist", true);
    auto* field = new QLineEdit(panel.Page(c.page));
    Place(field, 10, 10, 100, 22);
    roll->setEnabled(!c.disableFirst);
    placard.setHidden(c.hidePlacard);
    panel.SetValue(c.page);
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    if (c.target == FieldWithFocus) {
      win.activateWindow();
      field->setFocus();
      // Activation can be answered later by the window system, and hasFocus() stays false until
      // the window is active, so the test waits instead of checking once.
      ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
      QTest::keyClick(field, c.key);
    } else {
      QTest::keyClick(&win, c.key);
    }
    EXPECT_EQ(pressed, c.pressed);
  }
}

// A held key presses once, however X reports its repeats, and a second press presses again: Return
// on a page's default button (its repeats would go on to the next page's), Space on a push
// button and on a radio member, Return on a sheet's Select (its repeats would go on to the page
// under the sheet).
TEST(HeldKeyTest, AHeldKeyPressesOnceHoweverItsRepeatsArrive) {
  enum Target { PageContinue, PushButtonSpace, RadioSpace, SheetSelect };
  struct Case {
    const char* name;
    Target target;
    Qt::Key key;
  };
  // clang-format off
  const Case cases[] = {
      // name                              target           key
      {"Return on a page's Continue",      PageContinue,    Qt::Key_Return},
      {"keypad Enter on a page's Continue", PageContinue,   Qt::Key_Enter},
      {"Space on a push button",           PushButtonSpace, Qt::Key_Space},
      {"Space on a radio member",          RadioSpace,      Qt::Key_Space},
      {"Return on a sheet's Select",       SheetSelect,     Qt::Key_Return},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A held-key record carries the events to send and two expected counts, clicks and presses.
    // Space is judged by clicks and Return or Enter by presses. A fresh window is built for each
    // pairing, so nothing is left over from the hold before.
    for (const testing_support::HeldKey& held : testing_support::HeldKeys()) {
      SCOPED_TRACE(std::string(c.name) + ", " + held.name);
      // Every page's Continue is the default button and shows the next page.
      QStringList ran;
      Window win;
      win.SetContentSize(300, 200, true);
      PagePanel panel(win.Content(), 4);
      Place(&panel, 0, 0, 300, 200);
      // The pages after the first have a Continue of their own, so a repeat that got through to
      // the next page would press it and add another "Continue" to the log.
      for (int page = 0; page < 4; ++page) {
        auto* next = new PushButton(panel.Page(page));
        next->SetDefaultButton(true);
        Place(next, 200, 160, 80, 24);
        next->Action = [&ran, &panel, page] {
          ran << "Continue";
          panel.SetValue(page + 1);
        };
      }
      auto* roll = new PushButton(panel.Page(0));
      roll->setFocusPolicy(Qt::TabFocus);
      Place(roll, 10, 100, 80, 24);
      roll->Action = [&ran] { ran << "Roll"; };
      RadioArray line("Line");
      RadioButton* member = line.Add(panel.Page(0), 0);
      Place(member, 10, 10, 120, 22);
      line.Action = [&ran](RadioButton*) { ran << "Line"; };
      panel.SetValue(0);
      win.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
      win.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
      // The pointer turns null if the sheet is destroyed while the keys are handled. The delete at
      // the end of the loop then runs just for a sheet that still exists.
      QPointer<Sheet> sheet;
      if (c.target == PushButtonSpace) roll->setFocus();
      if (c.target == RadioSpace) member->setFocus();
      if (c.target == SheetSelect) {
        // As a sheet shown over the window: Select closes it and the window has the keys again.
        sheet = new Sheet(&win);
        auto* select = new PushButton(sheet);
        select->SetDefaultButton(true);
        select->setDefault(true);
        // Giving the keys back to the window is what makes this case hard: repeats of the same
        // held Return now go to page 0, whose default button is Continue, and would add "Continue"
        // after "Select".
        select->Action = [&ran, &sheet, &win] {
          ran << "Select";
          sheet->CloseSheet();
          win.activateWindow();
        };
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
      }
      // The first entry is the step of the target itself. When the record counts two steps, a page
      // gives {"Continue", "Continue"} and a sheet gives {"Select", "Continue"}, since the sheet
      // is closed by then; for Space the same control simply appears twice.
      QStringList expected;
      if (c.target == PageContinue) expected << "Continue";
      if (c.target == PushButtonSpace) expected << "Roll";
      if (c.target == RadioSpace) expected << "Line";
      if (c.target == SheetSelect) expected << "Select";
      // A second step is taken by what has the keys then: the same button, or the page's Continue.
      if ((c.key == Qt::Key_Space ? held.clicks : held.presses) == 2)
        expected << (c.target == PageContinue || c.target == SheetSelect ? "Continue"
                                                                         : expected[0]);
      testing_support::SendAsThePlatform(c.key, held.events);
      EXPECT_EQ(ran, expected);
      if (sheet) delete sheet;
    }
  }
}

// ---- One click, one step ----------------------------------------------------------------

// Two pages whose Continue buttons stand at the same place; page 0 also has a radio array of
// three (member 0 on) and a check box. Every handler notes what it ran; Continue 0 sets page 1.
class StepWindow {
 public:
  StepWindow() {
    win.SetContentSize(300, 200, true);
    Place(&panel, 0, 0, 300, 200);
    for (int page = 0; page < 2; ++page) {
      next[page] = new PushButton(panel.Page(page));
      next[page]->setText("Continue");
      Place(next[page], 200, 160, 80, 24);
      // The handler captures this, so a StepWindow has to stay where it was built. Page 1's
      // Continue notes its press but turns no page, which leaves it in place for a further press
      // to show in the log.
      next[page]->Action = [this, page] {
        ran << "Continue " + QString::number(page);
        if (page == 0) panel.SetValue(1);
      };
    }
    for (int i = 0; i < 3; ++i) {
      RadioButton* b = choice.Add(panel.Page(0), i);
      b->setText("Choice " + QString::number(i));
      Place(b, 10, 10 + 25 * i, 120, 22);
    }
    // Member 0 is turned on before the handler is attached, so the log is empty when a test
    // starts.
    choice(0)->SetValue(true);
    choice.Action = [this](RadioButton* b) { ran << "Choice " + QString::number(b->Index); };
    box = new CheckBox(panel.Page(0));
    // The ampersand marks a keyboard mnemonic and isn't part of the name; the accessibility test
    // expects plain "Attempt".
    box->setText("&Attempt");
    Place(box, 10, 100, 120, 22);
    box->Action = [this] { ran << "Box"; };
    panel.SetValue(0);
    win.show();
  }
  std::vector<bool> Values() const {
    return {choice(0)->Value(), choice(1)->Value(), choice(2)->Value()};
  }

  // The order of these members matters: they are built from top to bottom, and panel needs win's
  // content widget in its initializer. They are destroyed from bottom to top, so the panel goes
  // before the window that is its parent.
  Window win;
  PagePanel panel{win.Content(), 2};
  RadioArray choice{"Choice"};
  PushButton* next[2];
  CheckBox* box;
  QStringList ran;
};

// The centre of either Continue button, in content coordinates: placed at (200, 160) with size 80
// by 24, so 200 + 40 and 160 + 12.
const QPoint kNext(240, 172);
// A point near the left end of member 1, which starts at y 10 + 25 = 35 and is 22 high; 35 + 11 =
// 46 is its middle.
const QPoint kChoice1(20, 46);

TEST(OneStepTest, TheSecondPressOfADoubleClickDoesNothingWhereverItLands) {
  using testing_support::ClickAt;
  using testing_support::QuickClicksAt;
  struct Case {
    const char* name;
    std::function<void(QWidget*)> hand;
    QStringList ran;
    int page;
  };
  // The first press on Continue 0 turns the page, so the second lands on Continue 1 at the same
  // place; if it counted, the log would also hold "Continue 1". Two presses far enough apart do
  // give both entries. Quick clicks at two different places are no double click, so both act.
  const std::vector<Case> cases{
      {"a double click: its second press falls on page 1's Continue",
       [](QWidget* c) { testing_support::DoubleClickAt(c, kNext); },
       {"Continue 0"},
       1},
      {"two clicks as quick as a double click",
       [](QWidget* c) { QuickClicksAt(c, kNext); },
       {"Continue 0"},
       1},
      {"two clicks a double-click interval apart",
       [](QWidget* c) {
         ClickAt(c, kNext);
         ClickAt(c, kNext);
       },
       {"Continue 0", "Continue 1"},
       2},
      {"two quick clicks at two places",
       [](QWidget* c) {
         ClickAt(c, kChoice1);
         // QTest moves its mouse clock on by the double-click interval after a release, so that
         // separate clicks aren't joined. Taking the interval off again makes the second click
         // follow at once, leaving the place as the one difference.
         QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
         ClickAt(c, kNext);
       },
       {"Choice 1", "Continue 0"},
       1},
      {"a double click on a radio member chooses it once",
       [](QWidget* c) { testing_support::DoubleClickAt(c, kChoice1); },
       {"Choice 1"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.win));
    c.hand(w.win.Content());
    EXPECT_EQ(w.ran, c.ran);
    // The table uses 2 to say that Continue 1 ran as well, but the window has two pages and that
    // handler turns none, so the panel's own value stops at 1.
    EXPECT_EQ(w.panel.Value(), std::min(c.page, 1));
  }
}

// Both action names have to behave like a click. For a radio member this means that Toggle never
// turns it off: run twice on member 2, it leaves 2 on and logs "Choice 2" twice.
TEST(OneStepTest, EveryAccessibleActionOnARadioMemberIsItsClick) {
  for (const char* action : {"Press", "Toggle"}) {
    SCOPED_TRACE(action);
    StepWindow w;
    QAccessibleInterface* member = testing_support::Accessible(w.choice(2));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->role(), QAccessible::RadioButton);
    EXPECT_EQ(member->text(QAccessible::Name), "Choice 2");
    EXPECT_TRUE(member->state().checkable);
    EXPECT_FALSE(member->state().checked);
    EXPECT_TRUE(testing_support::Accessible(w.choice(0))->state().checked);
    ASSERT_TRUE(testing_support::DoAccessibleAction(w.choice(2), action));
    EXPECT_EQ(w.Values(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(member->state().checked);
    EXPECT_EQ(w.ran, QStringList{"Choice 2"});
    // A member that is on stays on, and its handler runs again, as a click does.
    ASSERT_TRUE(testing_support::DoAccessibleAction(w.choice(2), action));
    EXPECT_EQ(w.Values(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(w.ran, (QStringList{"Choice 2", "Choice 2"}));
  }
  // A new window with member 1 disabled. The helper must report false for both names, and member
  // 0, on from the start, must still be the one that is on.
  StepWindow w;
  w.choice(1)->setEnabled(false);
  EXPECT_FALSE(testing_support::DoAccessibleAction(w.choice(1), "Toggle"));
  EXPECT_FALSE(testing_support::DoAccessibleAction(w.choice(1), "Press"));
  EXPECT_EQ(w.Values(), (std::vector<bool>{true, false, false}));
}

// Unlike a radio member, a check box does go off again: Toggle turns it on, Press turns it off,
// and each of the two runs the handler once.
TEST(OneStepTest, ACheckBoxToggledThroughAccessibilityRunsItsHandler) {
  StepWindow w;
  QAccessibleInterface* box = testing_support::Accessible(w.box);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::CheckBox);
  EXPECT_EQ(box->text(QAccessible::Name), "Attempt");
  ASSERT_TRUE(testing_support::DoAccessibleAction(w.box, "Toggle"));
  EXPECT_TRUE(w.box->Value());
  EXPECT_TRUE(box->state().checked);
  ASSERT_TRUE(testing_support::DoAccessibleAction(w.box, "Press"));
  EXPECT_FALSE(w.box->Value());
  EXPECT_EQ(w.ran, (QStringList{"Box", "Box"}));
}

// Page 1 is shown, so the choice and the box on page 0 are hidden. What the helper returns for
// them isn't checked; what counts is that no value changes and no handler runs.
TEST(OneStepTest, TheControlsOfAPageNotShownDoNothing) {
  StepWindow w;
  w.panel.SetValue(1);
  for (const char* action : {"Press", "Toggle"}) {
    SCOPED_TRACE(action);
    testing_support::DoAccessibleAction(w.choice(2), action);
    testing_support::DoAccessibleAction(w.box, action);
  }
  // Qt's own push button still offers its press to a button on a hidden page.
  EXPECT_TRUE(testing_support::DoAccessibleAction(w.next[0], "Press"));
  // A click made by code is held to the same rule as one through accessibility. The log must still
  // be empty afterwards, although the press of the hidden Continue above was accepted.
  w.choice(1)->click();
  EXPECT_EQ(w.Values(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(w.box->Value());
  EXPECT_EQ(w.ran, QStringList{});
  // The page shown acts.
  EXPECT_TRUE(testing_support::DoAccessibleAction(w.next[1], "Press"));
  EXPECT_EQ(w.ran, QStringList{"Continue 1"});
}

// A press through the accessibility interface is answered before its handler runs, so that a
// handler that waits in a sheet doesn't keep the reader's call waiting; it then runs once.
TEST(OneStepTest, APressThroughAccessibilityIsAnsweredBeforeTheSheetItOpens) {
  struct Case {
    const char* name;
    const char* action;
    // The control is picked by a function and not by a pointer, since the window it belongs to is
    // built anew for each case.
    std::function<QAbstractButton*(StepWindow&)> control;
  };
  const Case cases[] = {
      {"a push button", "Press", [](StepWindow& w) { return w.next[0]; }},
      {"a radio member pressed", "Press", [](StepWindow& w) { return w.choice(2); }},
      {"a radio member toggled", "Toggle", [](StepWindow& w) { return w.choice(2); }},
      {"a check box pressed", "Press", [](StepWindow& w) { return w.box; }},
      {"a check box toggled", "Toggle", [](StepWindow& w) { return w.box; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Scripted seams;
    StepWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.win));
    int shown = 0;
    // One scripted answer is queued just before the sheet it is for, so a handler that ran twice
    // would show two sheets and count 2. The cast in the answer holds because the dialog handed to
    // it is the Sheet created here.
    auto showSheet = [&] {
      seams.sheets.push_back([&](QDialog* sheet) {
        ++shown;
        static_cast<Sheet*>(sheet)->CloseSheet();
      });
      ShowSheet(new Sheet(&w.win), &w.win);
    };
    w.next[0]->Action = showSheet;
    w.choice.Action = [&](RadioButton*) { showSheet(); };
    w.box->Action = showSheet;
    QAccessibleInterface* iface = testing_support::Accessible(c.control(w));
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(c.action));
    iface->actionInterface()->doAction(c.action);
    // At this point doAction has returned but the event loop hasn't run, so a sheet already shown
    // means the handler ran inside the call. The wait below then lets it run, and one more round
    // of events gives a second run the chance to be seen.
    EXPECT_EQ(shown, 0) << "the press waited for the sheet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown > 0; }));
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
  }
}

TEST(OneStepTest, WhileASheetWaitsOnlyItsOwnControlsAct) {
  StepWindow w;
  // The sheet is opened with show(), which returns at once, so the test can go on pressing
  // controls while ShowingSheet() names this sheet as the one waiting.
  auto* sheet = new Sheet(&w.win);
  RadioArray option("Option");
  option.Add(sheet, 0);
  option.Action = [&](RadioButton*) { w.ran << "Option"; };
  auto* select = new PushButton(sheet);
  select->Action = [&] { w.ran << "Select"; };
  sheet->show();
  ASSERT_EQ(ShowingSheet(), sheet);
  w.next[0]->click();
  w.choice(1)->click();
  w.box->click();
  // The press is accepted, as the true result says, and yet nothing of it appears in the log: the
  // expected list below starts with "Option".
  EXPECT_TRUE(testing_support::DoAccessibleAction(w.next[0], "Press"));
  EXPECT_EQ(w.Values(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(w.box->Value());
  EXPECT_EQ(w.panel.Value(), 0);
  option(0)->click();
  select->click();
  EXPECT_EQ(w.ran, (QStringList{"Option", "Select"}));

  sheet->CloseSheet();
  EXPECT_EQ(ShowingSheet(), nullptr);
  w.choice(1)->click();
  EXPECT_EQ(w.ran, (QStringList{"Option", "Select", "Choice 1"}));
  // Qt holds deleteLater() back until control returns to an event loop, and none is running here.
  // Pending deletions are therefore delivered by hand, before the test's own objects go.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Popups and list boxes ------------------------------------------------------------------

// The same event rules hold for both: filling and emptying fire nothing, selecting by code fires
// Change once, with the new row already selected.
template <class Control>
void CheckSelectionEvents() {
  // The control is built with no rows and Change is attached before the first fill, so an event
  // fired by filling would be logged. The handler notes Text() at the moment it runs, which proves
  // that the new row is already selected then.
  QWidget host;
  Control list(&host);
  std::vector<QString> changes;
  list.Change = [&] { changes.push_back(list.Text()); };
  // Emptying comes first, so a refill also drops the current selection, and the index is back at
  // -1 even though the same three rows return.
  auto fill = [&] {
    list.DeleteAllRows();
    for (const char* row : {"Zeta Line", "Alpha Line", "Mu Line"}) list.AddRow(row);
  };
  struct Step {
    const char* name;
    std::function<void()> run;
    std::vector<QString> changes;
    int index;
  };
  // The lists of changes grow from step to step. Filling must leave the index at -1, though a Qt
  // combo box by itself selects the first row added to an empty list. Row 1 chosen again after a
  // refill counts as a new choice, so "Alpha Line" is logged a second time although the text is
  // the same.
  const std::vector<Step> steps{
      {"first fill", fill, {}, -1},
      // Shown and given focus with rows and nothing selected, as a sheet opens.
      {"show",
       [&] {
         host.show();
         host.activateWindow();
         list.setFocus();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
         // A control whose policy is to take no focus is not waited for, as the wait would just
         // run into its time limit.
         if (list.focusPolicy() != Qt::NoFocus) {
           EXPECT_TRUE(QTest::qWaitFor([&] { return list.hasFocus(); }));
         }
       },
       {},
       -1},
      {"select by code", [&] { list.SetListIndex(1); }, {"Alpha Line"}, 1},
      {"add a row", [&] { list.AddRow("Beta Line"); }, {"Alpha Line"}, 1},
      {"refill", fill, {"Alpha Line"}, -1},
      {"select the same row after the refill",
       [&] { list.SetListIndex(1); },
       {"Alpha Line", "Alpha Line"},
       1},
      {"refill, select the first row",
       [&] {
         fill();
         list.SetListIndex(0);
       },
       {"Alpha Line", "Alpha Line", "Zeta Line"},
       0},
      {"empty", [&] { list.DeleteAllRows(); }, {"Alpha Line", "Alpha Line", "Zeta Line"}, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.run();
    QApplication::processEvents();
    EXPECT_EQ(changes, s.changes);
    EXPECT_EQ(list.ListIndex(), s.index);
    // The index and the text have to agree: below zero the text is empty, otherwise it is the text
    // of that row.
    EXPECT_EQ(list.Text(), s.index < 0 ? QString() : list.List(s.index));
  }
  EXPECT_EQ(list.ListCount(), 0);
}

TEST(PopupMenuTest, SelectionEvents) {
  CheckSelectionEvents<PopupMenu>();
}
TEST(ListBoxTest, SelectionEvents) {
  CheckSelectionEvents<ListBox>();
}

// A popup's rows through assistive technology: the list is its one child, a row's action selects
// the row, and while the list isn't open that is the user's choice.
struct PopupHost {
  // The first row is selected before Change is attached, so the log starts empty with row 0 as the
  // value.
  PopupHost() {
    win.SetContentSize(300, 200, true);
    Place(&panel, 0, 0, 300, 200);
    label = new Label(panel.Page(0));
    label->SetText("Starport:");
    popup = new PopupMenu(panel.Page(0));
    Place(popup, 80, 10, 80, 22);
    for (const char* row : {"A", "B", "C"}) popup->AddRow(row);
    popup->SetListIndex(0);
    // The buddy is how Qt ties a label to its control. The tests rely on it for the label relation
    // and for the popup's name when no row shows.
    label->setBuddy(popup);
    popup->Change = [this] { changes << popup->Text(); };
    panel.SetValue(0);
    win.show();
  }
  // Runs the action of the row's accessible item; false when there is none.
  bool ActOnRow(int row, const QString& action) {
    // The way to a row is popup, then its one child, the list, then the row. A missing list, row
    // or action gives false, so a caller can tell a row that wasn't found from an action that was
    // refused.
    QAccessibleInterface* list = testing_support::Accessible(popup)->child(0);
    if (!list) return false;
    QAccessibleInterface* item = list->child(row);
    if (!item || !item->actionInterface()) return false;
    item->actionInterface()->doAction(action);
    return true;
  }
  Window win;
  PagePanel panel{win.Content(), 2};
  Label* label;
  PopupMenu* popup;
  QStringList changes;
};

TEST(PopupMenuTest, ARowChosenThroughAccessibilityBecomesTheValueOnce) {
  PopupHost h;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.win));
  QAccessibleInterface* iface = testing_support::Accessible(h.popup);
  EXPECT_EQ(iface->role(), QAccessible::ComboBox);
  // Named by the row it shows, as toolkits' combo boxes are, and labelled by its label.
  EXPECT_EQ(iface->text(QAccessible::Name), "A");
  EXPECT_EQ(iface->text(QAccessible::Value), "A");
  const auto labels = iface->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.first().first->object(), h.label);
  EXPECT_EQ(labels.first().first->text(QAccessible::Name), "Starport:");
  ASSERT_EQ(iface->childCount(), 1);
  EXPECT_EQ(iface->child(0)->object(), h.popup->view());
  EXPECT_EQ(iface->child(0)->parent()->object(), h.popup);
  const QString toggle = QAccessibleActionInterface::toggleAction();
  struct Step {
    const char* name;
    std::function<void()> act;
    QStringList changes;
    int index;
  };
  // The changes add up over the steps. Choosing row 2 again adds nothing. Code choosing row 0 logs
  // "A", and the action on row 1 then logs "B". In the last step the row is found and its action
  // runs, but with the popup's page hidden the value stays at 2.
  const std::vector<Step> steps{
      {"another row", [&] { ASSERT_TRUE(h.ActOnRow(2, toggle)); }, {"C"}, 2},
      {"the row chosen again", [&] { ASSERT_TRUE(h.ActOnRow(2, toggle)); }, {"C"}, 2},
      {"a row after code chose one",
       [&] {
         h.popup->SetListIndex(0);
         ASSERT_TRUE(h.ActOnRow(1, toggle));
       },
       {"C", "A", "B"},
       1},
      {"the row code chose while its change event was blocked",
       [&] {
         {
           // The inner braces end the blocking before the row's action runs. An event caused by
           // the action would thus be heard, and the unchanged list shows that there was none: row
           // 2 was already the value.
           QSignalBlocker quiet(h.popup);
           h.popup->SetListIndex(2);
         }
         ASSERT_TRUE(h.ActOnRow(2, toggle));
       },
       {"C", "A", "B"},
       2},
      {"a row of a popup on a page not shown",
       [&] {
         h.panel.SetValue(1);
         ASSERT_TRUE(h.ActOnRow(0, toggle));
         h.panel.SetValue(0);
       },
       {"C", "A", "B"},
       2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    QApplication::processEvents();
    EXPECT_EQ(h.changes, s.changes);
    EXPECT_EQ(h.popup->ListIndex(), s.index);
    EXPECT_EQ(iface->text(QAccessible::Value), h.popup->Text());
    EXPECT_EQ(iface->text(QAccessible::Name), h.popup->Text());
    // The list shows the row chosen as selected, one row.
    const QModelIndexList selected = h.popup->view()->selectionModel()->selectedIndexes();
    // The size is asserted before first() is called, which needs a list with something in it. It
    // also proves that the row chosen before is no longer selected.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), s.index);
  }
}

// A list box's rows through assistive technology: a row's action selects it, and that is the
// user's choice, its change event run once; on a page not shown it changes nothing.
TEST(ListBoxTest, ARowChosenThroughAccessibilityBecomesTheValueOnce) {
  Window win;
  win.SetContentSize(300, 200, true);
  PagePanel panel(win.Content(), 2);
  Place(&panel, 0, 0, 300, 200);
  auto* list = new ListBox(panel.Page(0));
  Place(list, 10, 10, 120, 120);
  for (const char* row : {"Admin", "Broker", "Carousing"}) list->AddRow(row);
  QStringList changes;
  list->Change = [&] { changes << list->Text(); };
  panel.SetValue(0);
  win.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
  // A list box is itself the accessible list, so its rows are direct children, without the step
  // through child(0) that a popup needs. An ASSERT in here leaves just this lambda; the checks
  // after the call go on.
  auto actOnRow = [&](int row) {
    QAccessibleInterface* item = testing_support::Accessible(list)->child(row);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionInterface(), nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QApplication::processEvents();
  };
  actOnRow(1);
  EXPECT_EQ(changes, QStringList{"Broker"});
  EXPECT_EQ(list->ListIndex(), 1);
  actOnRow(2);
  EXPECT_EQ(changes, (QStringList{"Broker", "Carousing"}));
  // A click moves the choice as before, once.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(changes, (QStringList{"Broker", "Carousing", "Admin"}));
  // With page 1 showing, the list is hidden. The action on row 2 must leave row 0, chosen by the
  // click, as the value and the log at three entries.
  panel.SetValue(1);
  actOnRow(2);
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(changes.size(), 3);
}

// A row chosen through assistive technology while a sheet waits is refused and unselected again,
// with a row chosen before or none, so that it can be chosen once the sheet is answered.
TEST(ListBoxTest, ARowRefusedWhileASheetWaitsIsUnselectedAndCanBeChosenAfter) {
  for (int before : {-1, 0}) {
    SCOPED_TRACE(before < 0 ? "no row chosen before" : "a row chosen before");
    Window win;
    win.SetContentSize(300, 200, true);
    auto* list = new ListBox(win.Content());
    Place(list, 10, 10, 120, 120);
    for (const char* row : {"Admin", "Broker", "Carousing"}) list->AddRow(row);
    // An index of -1 stands for no row. It is set before Change is attached, so the log holds just
    // what the row's action causes.
    list->SetListIndex(before);
    QStringList changes;
    list->Change = [&] { changes << list->Text(); };
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    QAccessibleInterface* row2 = testing_support::Accessible(list)->child(2);
    auto toggle = [&] {
      row2->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      QApplication::processEvents();
    };
    // The sheet has no parent, so the refusal can't depend on its belonging to the list's window.
    auto* sheet = new Sheet(nullptr);
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    toggle();
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(list->ListIndex(), before);
    EXPECT_FALSE(row2->state().selected);
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    // The count tells a row given back from one merely added or lost: nothing selected when
    // nothing was chosen before, otherwise the one earlier row.
    EXPECT_EQ(selected.size(), before < 0 ? 0 : 1);
    sheet->CloseSheet();
    toggle();
    EXPECT_EQ(changes, QStringList{"Carousing"});
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_TRUE(row2->state().selected);
  }
}

TEST(PopupMenuTest, TheOpenListStillChoosesByItsKeysAndReturn) {
  PopupHost h;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.win));
  QAccessibleInterface* iface = testing_support::Accessible(h.popup);
  ASSERT_TRUE(iface->actionInterface());
  iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.popup->view()->isVisible(); }));
  EXPECT_TRUE(iface->state().expanded);
  // Moving in the open list highlights; only Return chooses.
  QTest::keyClick(h.popup->view(), Qt::Key_Down);
  QTest::keyClick(h.popup->view(), Qt::Key_Down);
  // Two Downs from row 0 have highlighted row 2, and nothing is logged yet; Return then logs "C",
  // the text of that row.
  EXPECT_TRUE(h.changes.isEmpty());
  QTest::keyClick(h.popup->view(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !h.popup->view()->isVisible(); }));
  EXPECT_EQ(h.changes, QStringList{"C"});
  EXPECT_EQ(h.popup->ListIndex(), 2);
  // A row highlighted and left with Escape is no choice, and can be chosen after.
  iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.popup->view()->isVisible(); }));
  QTest::keyClick(h.popup->view(), Qt::Key_Up);
  QTest::keyClick(h.popup->view(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !h.popup->view()->isVisible(); }));
  // Up had moved the highlight to row 1, but the value is still 2. The action on row 1 below must
  // log "B", which it wouldn't if the abandoned highlight were taken for the choice.
  EXPECT_EQ(h.popup->ListIndex(), 2);
  ASSERT_TRUE(h.ActOnRow(1, QAccessibleActionInterface::toggleAction()));
  EXPECT_EQ(h.changes, (QStringList{"C", "B"}));
  EXPECT_EQ(h.popup->ListIndex(), 1);
}

// In the open list, a row selected through assistive technology is the one Return takes; the
// choice is made by Return alone.
TEST(PopupMenuTest, InTheOpenListARowSelectedThroughAccessibilityIsWhatReturnTakes) {
  PopupHost h;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.win));
  QAccessibleInterface* iface = testing_support::Accessible(h.popup);
  iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.popup->view()->isVisible(); }));
  ASSERT_TRUE(h.ActOnRow(2, QAccessibleActionInterface::toggleAction()));
  // The action moved the list's current row to 2, while the log and the name, still "A", show that
  // the popup's value hasn't moved. Return works on the current row, which is how the two come
  // together.
  EXPECT_EQ(h.popup->view()->currentIndex().row(), 2);
  EXPECT_TRUE(h.changes.isEmpty());
  EXPECT_EQ(iface->text(QAccessible::Name), "A");
  QTest::keyClick(h.popup->view(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !h.popup->view()->isVisible(); }));
  EXPECT_EQ(h.changes, QStringList{"C"});
  EXPECT_EQ(iface->text(QAccessible::Name), "C");
}

// A popup showing no row is named by its label, which describes it too when no label lies beside
// it.
TEST(PopupMenuTest, APopupShowingNoRowIsNamedByItsLabel) {
  PopupHost h;
  h.popup->SetListIndex(-1);
  QAccessibleInterface* iface = testing_support::Accessible(h.popup);
  EXPECT_EQ(iface->text(QAccessible::Name), "Starport:");
  // With the buddy gone there is no label relation left, and the accessible name set on the popup
  // takes the label's place.
  h.label->setBuddy(nullptr);
  h.popup->setAccessibleName("Weapon");
  EXPECT_EQ(iface->text(QAccessible::Name), "Weapon");
  // Once a row shows, the row's text becomes the name again, and the accessible name set above
  // moves to the description, so it isn't lost to the reader.
  h.popup->SetListIndex(1);
  EXPECT_EQ(iface->text(QAccessible::Name), "B");
  EXPECT_EQ(iface->text(QAccessible::Description), "Weapon");
  EXPECT_TRUE(iface->relations(QAccessible::Label).isEmpty());
}

// ---- TextField -----------------------------------------------------------------------------

TEST(TextFieldTest, TypingPutsEachCharacterWhereTheCursorIs) {
  struct Case {
    const char* name;
    std::function<void(TextField*)> type;
    const char* text;
  };
  // These cases catch a field that sends the cursor back to the start whenever its text changes,
  // as a display-only field must: typing "Ilsa" would then come out as "aslI". The last case types
  // in front of existing text, so always adding at the end would fail as well.
  const std::vector<Case> cases{
      {"a name", [](TextField* f) { QTest::keyClicks(f, "Ilsa"); }, "Ilsa"},
      {"a name of two words", [](TextField* f) { QTest::keyClicks(f, "Ilsa Varkonen"); },
       "Ilsa Varkonen"},
      {"a word typed at the start",
       [](TextField* f) {
         QTest::keyClicks(f, "Varkonen");
         QTest::keyClick(f, Qt::Key_Home);
         QTest::keyClicks(f, "Ilsa ");
       },
       "Ilsa Varkonen"},
  };
  // An editable field, and a display-only one that was made editable later.
  const std::vector<std::pair<const char*, std::function<TextField*(QWidget*)>>> fields{
      {"editable", [](QWidget* h) { return platform::build::editField(h, "F", 10, 10, 144, 22); }},
      {"made editable",
       [](QWidget* h) {
         // The field is built as display-only and switched afterwards, so whatever keeps its text
         // shown from the start has to look at the current state and not at how the field was
         // built.
         TextField* f = platform::build::field(h, "F", 10, 10, 144, 22);
         f->setReadOnly(false);
         f->setFocusPolicy(Qt::StrongFocus);
         return f;
       }},
  };
  for (const auto& [kind, make] : fields) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind) + ": " + c.name);
      QWidget host;
      TextField* f = make(&host);
      host.show();
      // The keys are sent straight to the field, so the test needs neither an active window nor
      // the focus.
      c.type(f);
      EXPECT_EQ(f->text(), c.text);
    }
  }
}

TEST(TextFieldTest, ADisplayOnlyFieldShowsItsTextFromItsStart) {
  QWidget host;
  TextField* f = platform::build::field(&host, "RankText", 10, 10, 40, 20);
  host.show();
  // Longer than the field: the first letters show, not the last.
  for (const char* text : {"Assistant Station Head", "Station Head"}) {
    SCOPED_TRACE(text);
    f->setText(text);
    // By itself a Qt line edit leaves the cursor after the last character when its text is set,
    // and scrolls to it. In a field 40 wide that would show the end of a long text.
    EXPECT_EQ(f->cursorPosition(), 0);
    // This asks which character lies at the left edge, so it checks what is seen and not just
    // where the cursor is. The second text replaces a longer one, so a scroll position left from
    // before would show.
    EXPECT_EQ(f->cursorPositionAt(QPoint(1, f->height() / 2)), 0);
  }
}

// Each read-only text to assistive technology: read-only, not editable, no editable-text
// interface and nothing written through the value; an editable field takes edits.
TEST(AccessibleTextTest, ReadOnlyTextsTakeNoEditAndAnEditableFieldDoes) {
  QWidget host;
  TextField* shown = platform::build::field(&host, "LineText", 10, 10, 80, 20, 1);
  TextField* name = platform::build::editField(&host, "NameText", 10, 40, 144, 22);
  auto* area = new TextArea(&host);
  Place(area, 10, 70, 200, 100);
  host.show();
  shown->setText("Sector");
  area->SetText("Age=18\rSector\r");
  struct Case {
    const char* name;
    QWidget* w;
    std::function<QString()> text;
    bool editable;
  };
  const std::vector<Case> cases{
      {"a display-only field", shown, [&] { return shown->text(); }, false},
      {"a text area", area, [&] { return area->toPlainText(); }, false},
      {"an editable field", name, [&] { return name->text(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* iface = testing_support::Accessible(c.w);
    ASSERT_TRUE(iface);
    const QString before = c.text();
    EXPECT_EQ(iface->state().editable, c.editable);
    EXPECT_EQ(iface->state().readOnly, !c.editable);
    ASSERT_TRUE(iface->textInterface());
    EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), before);
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    EXPECT_EQ(edit != nullptr, c.editable);
    // The end position is exclusive. "Ilsa" goes into the empty field, positions 0 to 4 are
    // replaced by a text of 13 characters, and deleting 4 to 13 removes the space and the second
    // word, which leaves "Ilsa".
    if (edit) {
      edit->insertText(0, "Ilsa");
      EXPECT_EQ(c.text(), "Ilsa");
      edit->replaceText(0, 4, "Ilsa Varkonen");
      EXPECT_EQ(c.text(), "Ilsa Varkonen");
      edit->deleteText(4, 13);
      EXPECT_EQ(c.text(), "Ilsa");
    } else {
      // Having no editable-text interface isn't enough: the accessible value is a second way to
      // write, and it must leave the text alone too.
      iface->setText(QAccessible::Value, "Megacorp");
      EXPECT_EQ(c.text(), before);
      // Selecting is reading: it changes nothing either.
      iface->textInterface()->setSelection(0, 0, 3);
      EXPECT_EQ(iface->textInterface()->selectionCount(), 1);
      EXPECT_EQ(c.text(), before);
    }
  }
}

// ---- TextArea ------------------------------------------------------------------------------

// The document's characters, each bold one followed by a '*'.
QString BoldMarks(const QTextDocument& doc) {
  QString out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // A fragment is a run of characters with one format, so the weight is read once per fragment
    // and applied to its characters. An empty block has no fragments and adds nothing.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const bool bold = f.charFormat().fontWeight() >= QFont::Bold;
      for (QChar ch : f.text()) {
        out += ch;
        if (bold) out += '*';
      }
    }
    // The break is written between blocks and not after the last one. A text ending in a line
    // break has an empty last block, so "Next\n" still comes out with its break.
    if (b.next().isValid()) out += '\n';
  }
  return out;
}

TEST(TextAreaTest, AppendKeepsTheTextAndBoldCoversExactlyItsRange) {
  struct Case {
    const char* name;
    QString before, bold, after;  // appended in turn; the middle part is set bold
    QString marks;
  };
  // In the last case the text before the bold part has 6 characters, as each "\r\n" counts for
  // two, but it takes up just 4 positions in the document. SetBold(6, 6) has to be mapped to 4;
  // used as it stands, it would start two characters into "Term 3".
  const std::vector<Case> cases{
      {"lines", "Enlisted.\n", "Term 1", "\nSurvived.\n", "Enlisted.\nT*e*r*m* *1*\nSurvived.\n"},
      {"bold first", "", "Term 1\n", "Next\n", "T*e*r*m* *1*\nNext\n"},
      {"carriage returns", "a\rb\r", "Term 2", "\rc", "a\nb\nT*e*r*m* *2*\nc"},
      {"carriage return and line feed", "a\r\nb\r\n", "Term 3", "\n", "a\nb\nT*e*r*m* *3*\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget host;
    TextArea area(&host);
    area.AppendText(c.before);
    // The start is taken from Text(), so the range is counted in the characters as they were
    // appended, not in positions of the document.
    const int start = area.Text().size();
    area.AppendText(c.bold);
    area.SetBold(start, c.bold.size());
    // This text is appended right after a bold range and must not take on its weight. In the "bold
    // first" case the range even includes the line break, and "Next" must still be plain.
    area.AppendText(c.after);
    EXPECT_EQ(area.Text(), c.before + c.bold + c.after);
    EXPECT_EQ(BoldMarks(*area.document()), c.marks);
  }
}

TEST(TextAreaTest, ScrollToEndShowsTheEndOfALongLog) {
  QWidget host;
  host.resize(300, 120);
  TextArea area(&host);
  area.setGeometry(0, 0, 300, 120);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  QScrollBar* bar = area.verticalScrollBar();
  // The log grows without a break and is checked after 300, 600 and so on up to 1500 lines, so
  // scrolling has to stay right as the text gets longer and not just once.
  for (int i = 1; i <= 1500; ++i) {
    area.AppendText("Year " + QString::number(i) + EndOfLine);
    if (i % 300) continue;
    SCOPED_TRACE(i);
    area.ScrollToEnd();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Each line ends with a break, so the last block is empty and the newest line is the block
    // before it.
    QTextCursor end(area.document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousBlock);
    EXPECT_EQ(end.block().text(), "Year " + QString::number(i));
    // The bar at its maximum doesn't prove that the last line can be seen, so the line's rectangle
    // is also checked against the visible area.
    EXPECT_TRUE(area.viewport()->rect().contains(area.cursorRect(end)));
  }
}

// ---- Placement in window coordinates -------------------------------------------------------

TEST(PlaceTest, ControlsInsidePanelsAndPlacardsTakeWindowCoordinates) {
  Window win;
  win.SetContentSize(600, 518, true);
  PagePanel panel(win.Content(), 3);
  Place(&panel, 10, 211, 580, 300);
  Placard placard(panel.Page(1));
  Place(&placard, 19, 220, 300, 200);
  PushButton button(&placard);
  Place(&button, 30, 240, 80, 24);
  Label direct(win.Content());
  Place(&direct, 30, 240, 80, 24);
  struct Case {
    const char* name;
    QWidget* control;
    QPoint inParent, inWindow;
  };
  // The position in the parent is the window position less that of the parent: the placard is at
  // 19 - 10 = 9 and 220 - 211 = 9 on its page, the button at 30 - 19 = 11 and 240 - 220 = 20 on
  // the placard.
  const std::vector<Case> cases{
      {"panel", &panel, {10, 211}, {10, 211}},
      {"placard on a page", &placard, {9, 9}, {19, 220}},
      {"control on the placard", &button, {11, 20}, {30, 240}},
      {"control on the content", &direct, {30, 240}, {30, 240}},
  };
  // The checks run before and after showing. Page 1 hasn't been shown in the first round, so
  // placing can't rely on a layout that showing would do, and showing must not move anything
  // afterwards.
  for (bool shown : {false, true}) {
    if (shown) {
      panel.SetValue(1);
      win.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shown ? ", shown" : ""));
      EXPECT_EQ(c.control->pos(), c.inParent);
      EXPECT_EQ(c.control->mapTo(win.Content(), QPoint()), c.inWindow);
    }
  }
  EXPECT_EQ(button.size(), QSize(80, 24));
}

// ---- Scripted seams ------------------------------------------------------------------------

TEST(ScriptedSeamsTest, AnUnscriptedQuestionFails) {
  struct Case {
    const char* name;
    std::function<void(ScriptedSeams&)> ask;
  };
  const std::vector<Case> cases{
      {"dice ran out",
       [](ScriptedSeams& s) {
         // The one scripted die is used up without complaint; it is the second roll that has to
         // fail, which keeps the count of failures at one.
         s.dice = {4};
         EXPECT_EQ(s.RollDie(), 4);
         s.RollDie();
       }},
      {"sheet",
       [](ScriptedSeams& s) {
         QDialog sheet;
         s.ShowModalWithin(&sheet, nullptr);
       }},
      {"sheet left open",
       [](ScriptedSeams& s) {
         QDialog sheet;
         // An answer is scripted here, but it returns without closing the sheet, and that counts
         // as a failure as well.
         s.sheets.push_back([](QDialog*) {});
         s.ShowModalWithin(&sheet, nullptr);
       }},
      {"open dialog", [](ScriptedSeams& s) { s.OpenFileDialog(nullptr, "Open", {}, "/tmp"); }},
      {"save dialog", [](ScriptedSeams& s) { s.SaveFileDialog(nullptr, "Save", {}, "/tmp", "x"); }},
      {"page setup",
       [](ScriptedSeams& s) {
         PrinterSetup setup;
         s.PageSetupDialog(setup);
       }},
      {"printer",
       [](ScriptedSeams& s) {
         EXPECT_EQ(s.PrinterDialog(nullptr, nullptr, "/tmp/x.pdf"), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSeams s;
    std::vector<QString> failures;
    // Failures are collected instead of failing the test, because here a failure is the expected
    // result. Each case must report exactly one.
    s.Fail = [&](const QString& what) { failures.push_back(what); };
    InstallSeams(&s);
    EXPECT_EQ(&seams(), &s);
    c.ask(s);
    // The seams object is a local, so it is taken out again before the loop body ends; otherwise
    // seams() would go on referring to a destroyed object.
    InstallSeams(nullptr);
    EXPECT_EQ(failures.size(), 1u);
  }
}

TEST(ScriptedSeamsTest, ScriptedAnswersComeInOrder) {
  ScriptedSeams s;
  // Here the hook does fail the test, so any question that isn't covered by the script is
  // reported.
  s.Fail = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
  s.dice = {6, 1, 3};
  EXPECT_EQ(s.RollDie(), 6);
  EXPECT_EQ(s.RollDie(), 1);
  EXPECT_EQ(s.RollDie(), 3);
  EXPECT_EQ(s.diceRolled, 3);
  QDialog sheet;
  sheet.setObjectName("SkillSheet");
  QString seen;
  // The answer runs while the sheet is on screen and closes it with accept(); without that the
  // call would be reported as a sheet left open.
  s.sheets.push_back([&](QDialog* d) {
    seen = d->objectName();
    EXPECT_TRUE(d->isVisible());
    d->accept();
  });
  s.ShowModalWithin(&sheet, nullptr);
  EXPECT_EQ(seen, "SkillSheet");
  s.Beep();
  s.MsgBox("Database Error: 14");
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.messages, std::vector<QString>{"Database Error: 14"});
}

// ---- The dispatch of actions ----

// What an action keeps of the windows is put back whole, with no change event or action run:
// texts, the log's lines and bold ranges, values, popup rows and choices, enabled and hidden
// flags and the page; a window built since then has its text areas as they were built.
TEST(KeptWindows, EveryControlOfTheOpenWindowsIsPutBackWithoutItsEvents) {
  Window window;
  QWidget* w = window.Content();
  auto* field = build::field(w, "Field", 0, 0, 40, 20);
  auto* label = build::label(w, "Label", 0, 20, 40, 20, "");
  auto* box = build::checkBox(w, "Box", 0, 40, 40, 20, "");
  RadioArray array("Member");
  auto* first = build::radio(array, w, 0, 0, 60, 40, 20, "");
  auto* second = build::radio(array, w, 1, 40, 60, 40, 20, "");
  auto* popup = build::control<PopupMenu>(w, "Popup", 0, 80, 40, 20);
  for (const char* row : {"A", "B"}) popup->AddRow(row);
  auto* button = build::button(w, "Button", 0, 100, 40, 20, "Go");
  auto* area = build::control<TextArea>(w, "Area", 0, 120, 200, 80);
  auto* pages = new PagePanel(w, 3);
  NameControl(pages, "Pages");
  auto* placard = new Placard(pages->Page(1));
  NameControl(placard, "Placard");
  window.show();

  field->setText("5");
  label->SetText("before");
  second->SetValue(true);
  popup->SetListIndex(1);
  area->SetText("One\nTwo\n");
  // "One\n" takes up four characters, so the range of 4 and 3 is exactly "Two".
  area->SetBold(4, 3);
  pages->setCurrentIndex(1);
  int events = 0;
  popup->Change = [&] { ++events; };
  box->Action = [&] { ++events; };
  array.Action = [&](RadioButton*) { ++events; };
  pages->Change = [&] { ++events; };
  // The state is taken at this point and comes back as a function. The handlers are already
  // attached, so any event fired while putting back would be counted.
  const std::function<void()> putBack = KeepWindows();

  field->setText("9");
  label->SetText("after");
  box->SetValue(true);
  first->SetValue(true);
  popup->DeleteAllRows();
  popup->AddRow("C");
  popup->SetListIndex(0);
  button->setEnabled(false);
  placard->hide();
  area->AppendText("Three\n");
  // The kept text is 8 characters long, so this makes the appended "Three" bold. Putting back has
  // to drop the new range as well as the new line.
  area->SetBold(8, 5);
  pages->SetValue(2);
  // This window opens after the state was taken, so there is nothing kept for it; its area has to
  // go back to empty, as it was when built.
  Window built;
  auto* builtArea = build::control<TextArea>(built.Content(), "Built", 0, 0, 100, 40);
  builtArea->SetText("New\n");
  // The changes made above ran some of the handlers, so the count starts again here and covers
  // putBack() alone.
  events = 0;

  putBack();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(field->text(), "5");
  EXPECT_EQ(label->Text(), "before");
  EXPECT_FALSE(box->Value());
  EXPECT_FALSE(first->Value());
  EXPECT_TRUE(second->Value());
  EXPECT_EQ(popup->ListCount(), 2);
  EXPECT_EQ(popup->Text(), "B");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(placard->isHidden());
  EXPECT_EQ(area->Text(), "One\nTwo\n");
  EXPECT_EQ(area->BoldRanges(), (std::vector<std::pair<int, int>>{{4, 3}}));
  // BoldRanges() is the area's own record; this walk reads the formats in the document, so that
  // the two can't disagree unnoticed. Empty blocks are skipped first, as they have no fragment to
  // ask.
  QStringList bold;
  for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next())
    if (b.begin() != b.end() && b.begin().fragment().charFormat().fontWeight() == QFont::Bold)
      bold << b.text();
  EXPECT_EQ(bold, QStringList{"Two"});
  EXPECT_EQ(pages->Value(), 1);
  // Page 2 was showing when the state was put back, so it has to be hidden again and not just
  // covered by page 1.
  EXPECT_TRUE(pages->Page(2)->isHidden());
  EXPECT_EQ(builtArea->Text(), "");
}

// A failure ends the whole action where it is thrown, also from a change event within it or from
// a sheet's own loop, and shows one message; an entry step that fails leaves the page before it.
// A change event that Qt calls back fails at its own edge: Qt's call runs to its end (the
// signal's later receivers too), and the failure goes on from the code that called Qt.
TEST(ActionDispatch, AFailureEndsTheWholeActionWithOneMessage) {
  testing_support::Scripted seams;
  QWidget window;
  PagePanel panel(&window, 3);
  // The panel starts on page 1 and not on 0, so that the value 1 after each case shows a return to
  // the page before and not a reset to the first.
  panel.setCurrentIndex(1);
  panel.Change = [&] {
    if (panel.Value() == 2) throw ActionFailure("entry step");
  };
  PopupMenu popup(&window);
  for (const char* row : {"A", "B"}) popup.AddRow(row);
  popup.SetListIndex(0);
  // Attached after row 0 is selected, since from here on any change of the selection throws.
  popup.Change = [] { throw ActionFailure("change event"); };
  int laterReceivers = 0;
  // This receiver is connected after the popup was built, and Qt calls receivers in the order they
  // were connected, so it runs after any the popup connected for itself in its constructor.
  QObject::connect(&popup, &QComboBox::currentIndexChanged, [&] { ++laterReceivers; });
  struct Case {
    const char* name;
    std::function<void()> action;
    const char* message;
  };
  const Case cases[] = {
      {"entry step", [&] { panel.SetValue(2); }, "entry step"},
      {"change event", [&] { popup.SetListIndex(1); }, "change event"},
      {"sheet's own loop",
       [&] {
         bool loopEnded = false;
         // This stands in for a sheet waiting in an event loop inside the action; the callback is
         // what ends that loop. The inner Dispatch catches the failure, ends the loop and shows no
         // message yet.
         NestedActions sheet([&] { loopEnded = true; });
         Dispatch([] { throw ActionFailure("in the sheet"); });
         // Told once the loop is over, by the action that waited for it.
         EXPECT_TRUE(loopEnded);
         EXPECT_TRUE(seams.messages.empty());
         // Finish() raises the held failure again in the outer action. It then takes the same way
         // as the other two cases: the line after c.action() isn't reached and the outer Dispatch
         // shows the one message.
         sheet.Finish();
       },
       "in the sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripted seams are shared by all the cases, so the messages and beeps of the case before
    // are cleared.
    seams.messages.clear();
    seams.beeps = 0;
    bool after = false;
    Dispatch([&] {
      c.action();
      after = true;
    });
    // Dispatch returned normally, yet the rest of the action didn't run: the failure unwound the
    // action and stopped at Dispatch.
    EXPECT_FALSE(after);
    EXPECT_EQ(seams.beeps, 1);
    EXPECT_EQ(seams.messages, std::vector<QString>{c.message});
    EXPECT_EQ(panel.Value(), 1);
  }
  // The selection changes in one of the three cases, and the later receiver was still called in
  // it. An exception passing straight through Qt's signal call would have skipped it and left 0.
  EXPECT_EQ(laterReceivers, 1);
  // The next action runs as usual.
  bool ran = false;
  Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
