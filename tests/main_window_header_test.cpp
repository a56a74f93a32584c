// The main window as it opens: the header's design, the empty page area, and no career step run.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <functional>
#include <vector>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/hands.h"
#include "tests/support/window_fixture.h"

namespace {

using MainWindowTest = testing_support::WindowTest;

// Each position is relative to the window's content area, not to the control's own parent. Empty
// strings in text and tip are compared too, so a row with "" demands that the control shows no
// text or has no tooltip.
struct HeaderCase {
  const char* name;
  int left, top, width, height;
  const char* text;
  const char* tip;
  // Counted in pixels. Zero does not stand for a size: it skips the font check for that row.
  int textSize;  // 0: standard
};

TEST_F(MainWindowTest, HeaderControlsStandWhereTheDesignPutsThem) {
  const HeaderCase cases[] = {
      {"AgeText", 52, 163, 24, 22, "", "", 18},
      {"AgeLabel", 19, 163, 32, 20, "Age:", "", 0},
      {"NameText", 132, 35, 144, 22, "", "", 0},
      {"NameLabel", 19, 36, 107, 20, "Character Name:", "", 0},
      {"HomeStarportLabel", 291, 36, 63, 20, "Starport:", "", 0},
      {"NobilityText", 274, 104, 84, 20, "", "", 0},
      {"NobilityLabel", 195, 102, 76, 20, "Noble Title:", "", 0},
      {"SexGroupBox", 442, 12, 143, 52, "Sex", "", 0},
      {"SexRadioButton_1", 512, 35, 66, 20, "Female", "", 0},
      {"SexRadioButton_0", 451, 35, 59, 20, "Male", "", 0},
      {"TermLabel", 531, 163, 37, 20, "Term:", "", 0},
      {"TermText", 570, 163, 15, 22, "", "", 18},
      {"UPPButton", 510, 103, 74, 20, "Roll", "", 0},
      {"SocText", 154, 102, 14, 22, "", "Social Standing", 18},
      {"EduText", 134, 102, 14, 22, "", "Education", 18},
      {"IntText", 114, 102, 14, 22, "", "Intelligence", 18},
      {"EndText", 94, 102, 14, 22, "", "Endurance", 18},
      {"DexText", 74, 102, 14, 22, "", "Dexterity", 18},
      {"StrText", 54, 102, 14, 22, "", "Strength", 18},
      {"UPPLabel", 19, 102, 29, 20, "UPP:", "", 0},
      {"RankLabel", 340, 163, 35, 20, "Rank:", "", 0},
      {"DepartmentText", 233, 165, 101, 20, "", "", 0},
      {"DepartmentLabel", 199, 163, 34, 20, "Dept:", "", 0},
      {"HomeStarportPopupMenu", 363, 35, 51, 20, "A", "Home Starport Level", 0},
      {"RankText", 377, 165, 148, 20, "", "", 0},
      {"LineLabel", 82, 163, 30, 20, "Line:", "", 0},
      {"LineText", 112, 165, 81, 20, "", "", 0},
      {"PagePanel1", 10, 211, 580, 297, "", "", 0},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The search goes through all descendants, so controls nested in a group box are found too. A
    // missing one ends the whole test, because the lines below dereference the pointer.
    auto* w = main->findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    // Mapping to the content area makes the nesting irrelevant: a button at (9, 23) inside a box
    // at (442, 12) comes out as (451, 35).
    QPoint at = w->mapTo(main->Content(), QPoint(0, 0));
    EXPECT_EQ(QRect(at, w->size()), QRect(c.left, c.top, c.width, c.height));
    // These widget classes are separate branches of QWidget, so at most one cast succeeds. When
    // none does, as for a plain container, the text stays empty and matches "".
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* f = qobject_cast<QLineEdit*>(w)) text = f->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    if (auto* p = qobject_cast<QComboBox*>(w)) text = p->currentText();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(w->toolTip(), c.tip);
    if (c.textSize) {
      EXPECT_EQ(w->font().pixelSize(), c.textSize);
    }
    // isHidden() tells only whether this widget itself was hidden, while isEnabled() also turns
    // false when a parent is disabled.
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(w->isEnabled());
  }
  EXPECT_EQ(main->windowTitle(), "Quorvant");
  EXPECT_EQ(main->Content()->size(), QSize(600, 518));
  // Equal minimum and maximum sizes mean the content area cannot be resized.
  EXPECT_EQ(main->Content()->minimumSize(), main->Content()->maximumSize());
}

TEST_F(MainWindowTest, OpensOnAnEmptyPageWithMaleAndStarportA) {
  EXPECT_EQ(main->PagePanel1->Value(), 0);
  EXPECT_EQ(main->PagePanel1->count(), 12);
  // Page 0 counts as empty because its placard starts hidden; the Tab test below has to show it
  // before that page has a stop.
  EXPECT_TRUE(main->CollegePlacard->isHidden());
  EXPECT_TRUE(main->SexRadioButton(0)->Value());
  EXPECT_EQ(main->SexRadioButton(0)->text(), "Male");
  EXPECT_FALSE(main->SexRadioButton(1)->Value());
  EXPECT_EQ(main->HomeStarportPopupMenu->ListCount(), 6);
  EXPECT_EQ(main->HomeStarportPopupMenu->Text(), "A");
  EXPECT_EQ(main->CashRolls, 0);
  EXPECT_EQ(main->TotalRolls, 0);
  // Only the name takes typing.
  for (auto* f : main->Content()->findChildren<QLineEdit*>())
    EXPECT_EQ(f->isReadOnly(), f->objectName() != "NameText") << f->objectName().toStdString();
}

// The expected folder is two levels above the executable plus Resources: /x/bin/app gives
// /x/Resources.
TEST_F(MainWindowTest, OpenEventPointsTheRulesAtTheResourcesBesideBin) {
  QString resources =
      platform::Child(platform::Parent(platform::Parent(platform::ExecutableFile())), "Resources");
  EXPECT_EQ(Module1::GetResourceFolder(), resources);
  main->close();
  // Deletion through deleteLater() waits for the event loop, which does not run here. Sending the
  // DeferredDelete events by hand destroys the closed window before the next one is asked for.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Cleared so that the check below can pass only if opening the new window sets the path again,
  // not because the earlier value was left in place.
  Module1::chardbFile.clear();
  QPointer<quorvant::Main> again = Main();
  EXPECT_NE(again.data(), main.data());
  EXPECT_EQ(Module1::staticdbFile, platform::Child(resources, "staticdata.rsd"));
  EXPECT_EQ(Module1::chardbFile, platform::Child(resources, "chardata.rsd"));
  // Comes after the two path checks, since opening has just set both paths to the files in
  // Resources. The other tests that reopen the window make the same call straight after it.
  UseTestDatabases();
  main = again;
}

TEST_F(MainWindowTest, TabStopsFollowTheDesignOrder) {
  const char* order[] = {"NameText", "SexRadioButton_1", "SexRadioButton_0", "UPPButton",
                         "HomeStarportPopupMenu"};
  // Walk the window's focus chain from the name field, keeping the controls Tab stops at.
  QStringList stops;
  // The focus chain is a ring, so the walk ends on returning to the name field, or once five stops
  // are gathered. An unexpected stop among the first five shifts the rest and fails the
  // comparison. Visibility is asked relative to the window, so it does not depend on the window
  // being on screen.
  QWidget* w = main->NameText;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(main))
      stops << w->objectName();
    w = w->nextInFocusChain();
  } while (w != main->NameText && stops.size() < 5);
  QStringList expected;
  for (const char* name : order) expected << name;
  EXPECT_EQ(stops, expected);
}

TEST_F(MainWindowTest, TypingANameKeepsItsCharactersInOrder) {
  for (const char* name : {"Ilsa", "Ilsa Varkonen"}) {
    SCOPED_TRACE(name);
    // The second round would otherwise start with the first name still in the field.
    main->NameText->clear();
    QTest::mouseClick(main->NameText, Qt::LeftButton);
    // Keys arrive one at a time, so a handler that rewrote the text or moved the cursor after a
    // key would show up as scrambled letters. The second name adds a space and a second capital.
    QTest::keyClicks(main->NameText, name);
    EXPECT_EQ(main->NameText->text(), name);
  }
}

// What a screen reader speaks for each control of the header, and the label it is labelled by.
TEST_F(MainWindowTest, EveryHeaderControlHasTheNameItsLabelOrCaptionGives) {
  struct Case {
    const char* control;
    const char* name;
    const char* label;  // null: labelled by no label
  };
  // clang-format off
  const Case cases[] = {
      // control                 name                label
      {"NameText",              "Character Name:",  "NameLabel"},
      {"HomeStarportPopupMenu", "A",                "HomeStarportLabel"},  // the row shown
      {"SexRadioButton_0",      "Male",             nullptr},
      {"SexRadioButton_1",      "Female",           nullptr},
      {"AgeText",               "Age:",             "AgeLabel"},
      {"NobilityText",          "Noble Title:",     "NobilityLabel"},
      {"TermText",              "Term:",            "TermLabel"},
      {"LineText",              "Line:",            "LineLabel"},
      {"DepartmentText",        "Dept:",            "DepartmentLabel"},
      {"RankText",              "Rank:",            "RankLabel"},
      {"StrText",               "Strength",         nullptr},
      {"DexText",               "Dexterity",        nullptr},
      {"EndText",               "Endurance",        nullptr},
      {"IntText",               "Intelligence",     nullptr},
      {"EduText",               "Education",        nullptr},
      {"SocText",               "Social Standing",  nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    auto* w = main->findChild<QWidget*>(c.control);
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* iface = testing_support::Accessible(w);
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    QStringList labels;
    // The group box is left out of the list, so the two sex buttons count as having no label even
    // if their box is reported as one.
    for (const auto& [other, relation] : iface->relations(QAccessible::Label))
      if (other->object()->objectName() != "SexGroupBox") labels << other->object()->objectName();
    // The whole list is compared, so a second label fails as well as a missing one.
    EXPECT_EQ(labels, c.label ? QStringList{c.label} : QStringList{});
    if (!c.label) continue;
    // The label is in turn the label of its control.
    QAccessibleInterface* label = testing_support::Accessible(main->findChild<QWidget*>(c.label));
    // Exactly one relation is required, which makes first() valid below and rules out a label
    // shared by two controls.
    ASSERT_EQ(label->relations(QAccessible::Labelled).size(), 1);
    EXPECT_EQ(label->relations(QAccessible::Labelled).first().first->object(), w);
  }
  // Ties the index taken by the accessor to the suffix of the object name used in the table.
  EXPECT_EQ(main->SexRadioButton(0)->objectName(), "SexRadioButton_0");
}

// The fields that only the program writes: to assistive technology each is read-only, has no
// editable-text interface, and takes nothing through its value; the name takes every edit.
TEST_F(MainWindowTest, AssistiveTechnologyWritesOnlyIntoTheName) {
  const std::pair<const char*, const char*> shown[] = {
      {"AgeText", "18"},
      {"NobilityText", "Knight"},
      {"TermText", "2"},
      {"StrText", "7"},
      {"DexText", "8"},
      {"EndText", "9"},
      {"IntText", "A"},
      {"EduText", "B"},
      {"SocText", "C"},
      {"LineText", "Sector"},
      {"DepartmentText", "Purser"},
      {"RankText", "E2"},
  };
  for (const auto& [control, text] : shown) {
    SCOPED_TRACE(control);
    auto* f = main->findChild<QLineEdit*>(control);
    ASSERT_NE(f, nullptr);
    // Read-only on a QLineEdit blocks the user's edits, not setText() from the program, so the
    // field can be filled here.
    f->setText(text);
    QAccessibleInterface* iface = testing_support::Accessible(f);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
    EXPECT_EQ(iface->editableTextInterface(), nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    // An end offset of -1 means up to the end of the text. The field must stay readable although
    // it cannot be edited.
    EXPECT_EQ(iface->textInterface()->text(0, -1), text);
    // The call returns nothing, so a refusal shows only in the field keeping its text: StrText
    // must still hold "7".
    iface->setText(QAccessible::Value, "Free Trader");
    EXPECT_EQ(f->text(), text);
  }
  QAccessibleInterface* name = testing_support::Accessible(main->NameText);
  EXPECT_TRUE(name->state().editable);
  EXPECT_FALSE(name->state().readOnly);
  ASSERT_NE(name->editableTextInterface(), nullptr);
  // Both insertions go to offset 0, so the second lands in front of the first: "Varkonen", then
  // "Ilsa Varkonen". This relies on the field being empty at the start.
  name->editableTextInterface()->insertText(0, "Varkonen");
  name->editableTextInterface()->insertText(0, "Ilsa ");
  EXPECT_EQ(main->NameText->text(), "Ilsa Varkonen");
}

// Tab pressed round the window from the name field, page by page: the header's stops in the
// design's order, then the page's check box or its radio array as one stop (its member that is
// on, else its first in reading order that can be chosen), then the name field again.
TEST_F(MainWindowTest, TabGoesRoundTheHeaderThenThePagesStop) {
  struct Case {
    const char* name;
    int page;
    // Runs once the page is showing and before the first Tab, to switch on, close or show
    // controls.
    std::function<void(quorvant::Main*)> state;
    const char* stop;  // empty: the page has none
  };
  auto none = [](quorvant::Main*) {};
  const std::vector<Case> cases{
      {"college", 0, [](quorvant::Main* m) { m->CollegePlacard->show(); }, "CollegeCheckBox"},
      {"merchant lines: the one on", 1, none, "EnlistRadioButton_0"},
      {"merchant lines: another on, the first closed", 1,
       [](quorvant::Main* m) {
         // With button 0 closed and button 3 on, the stop must be the member that is on.
         m->EnlistRadioButton(0)->setEnabled(false);
         m->EnlistRadioButton(3)->SetValue(true);
       },
       "EnlistRadioButton_3"},
      {"academy", 2, none, "AcademyCheckBox"},
      {"assignment confirmation", 3, none, "AssignmentConfirmCheckBox"},
      {"honours department", 4, none, "HonorsRadioButton_0"},
      {"the assignment-year", 5, none, ""},
      {"senior officer option", 6, none, "O4DMCheckBox"},
      {"final", 7, none, ""},
      {"skill tables: none on", 8, none, "SkillRadioButton_0"},
      {"skill tables: the upper row's first three closed, the next is at its right end", 8,
       [](quorvant::Main* m) {
         // With 0, 1 and 2 closed the expected stop is 7, not 3: reading order follows position on
         // the page, not the index.
         for (int i : {0, 1, 2}) m->SkillRadioButton(i)->setEnabled(false);
       },
       "SkillRadioButton_7"},
      {"Free Trader skill tables", 9, none, "FTSkillRadioButton_0"},
      {"reenlistment", 10, none, "ReenlistRadioButton_0"},
      {"mustering out: the one on", 11,
       [](quorvant::Main* m) { m->MusterRadioButton(1)->SetValue(true); }, "MusterRadioButton_1"},
  };
  main->activateWindow();
  // Without an active window focusWidget() may be null, and the loop below dereferences it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page shows without its entry step, in the state given.
    main->PagePanel1->setCurrentIndex(c.page);
    c.state(main);
    QStringList expected{"NameText", "SexRadioButton_1", "SexRadioButton_0", "UPPButton",
                         "HomeStarportPopupMenu"};
    if (*c.stop) expected << c.stop;
    expected << "NameText";
    main->NameText->setFocus();
    // The list begins with the field already focused, so the loop starts at 1. A page with a stop
    // expects seven names and gets six Tabs; a page without one expects six names and gets five.
    QStringList stops{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(stops, expected);
    // The window as built again, for the next case.
    main->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each case changes buttons or placards, so a new window keeps one case's state out of the
    // next.
    main = Main();
    UseTestDatabases();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }
}

TEST_F(MainWindowTest, ClosingResetsTheStoreAndOpensFreshOnNextUse) {
  // The updates have no WHERE clause, so every row of the three tables holds something other than
  // its reset value before the window closes.
  testing_support::ExecSql(charDb(),
                           "UPDATE Characteristics SET Value=9; UPDATE Booleans SET Value=1;"
                           "UPDATE Strings SET Value='Sector';");
  main->AgeText->setText("22");
  main->NameText->setText("Ilsa");
  Log()->LogTextArea->SetText("Age=22\n");
  main->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // DISTINCT folds equal values into one row, so a single "0" proves that the table has rows and
  // that all of them were reset. One leftover 9 would give a second row.
  EXPECT_EQ(testing_support::Query(charDb(), "SELECT DISTINCT Value FROM Characteristics"),
            QStringList{"0"});
  EXPECT_EQ(testing_support::Query(charDb(), "SELECT DISTINCT Value FROM Booleans"),
            QStringList{"0"});
  EXPECT_EQ(testing_support::Query(charDb(), "SELECT DISTINCT Value FROM Strings"),
            QStringList{""});
  // Read before the window is opened again, so the emptied log is the work of closing, not of the
  // next opening.
  EXPECT_EQ(Log()->LogTextArea->Text(), "");
  main = Main();
  UseTestDatabases();
  EXPECT_EQ(main->AgeText->text(), "");
  EXPECT_EQ(main->NameText->text(), "");
}

}  // namespace
