// The menus as built and their commands, the View toggles, the About window and the skill and
// officer rank reference windows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_window/main.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/about_box.h"
#include "shell/app.h"
#include "shell/emblem.h"
#include "shell/log_window.h"
#include "shell/rank_browser.h"
#include "shell/skill_browser.h"
#include "tests/support/fixture.h"

namespace {

// Skills stored out of alphabetical order, one name twice, one name in capitals, one skill
// without a description. Ranks in table order that isn't rank order, the Purser pairs, a Deck
// title named like a Purser one, a two-digit rank, two departments without titles.
const char* const kRules = R"sql(
CREATE TABLE Skills (Name TEXT NOT NULL, Description TEXT NOT NULL DEFAULT '',
                     Special TEXT NOT NULL DEFAULT '');
INSERT INTO Skills (Name, Description) VALUES
  ('Zero-G Combat', 'Fighting in free fall.'),
  ('Mechanical', 'Keeping machinery running.'),
  ('ATV', 'Driving an all-terrain vehicle.'),
  ('Liaison', ''),
  ('Mechanical', 'A second row of the same name.'),
  ('Admin', 'Paperwork of ship and port.'),
  ('Brawling', 'Fists and feet.');
CREATE TABLE Ranks (Department TEXT NOT NULL, Rank INTEGER NOT NULL,
                    Title TEXT NOT NULL DEFAULT '', Prerequisites TEXT NOT NULL DEFAULT '',
                    ExamRoll INTEGER NOT NULL DEFAULT 0);
INSERT INTO Ranks (Department, Rank, Title, Prerequisites) VALUES
  ('Deck', 1, 'Fourth Officer', 'Navigation-1'),
  ('Purser', 1, 'Junior Purser', 'Steward-1 or Gunnery-1'),
  ('Deck', 0, 'Deck Cadet', 'Commission exam'),
  ('Engineering', 1, 'Fourth Engineer', 'Mechanical-1'),
  ('Purser', 2, 'Assistant Purser', 'Steward-2 or Medical-1'),
  ('Purser', 2, 'Assistant Medic', 'Medical-1'),
  ('Deck', 2, 'Purser', 'Navigation-1 and Liaison-1'),
  ('Purser', 3, 'Purser', 'Liaison-1'),
  ('Purser', 3, 'Medic', 'Medical-2'),
  ('Deck', 3, 'Second Officer', ''),
  ('Sales', 10, 'Sales Director', 'Trader-3'),
  ('Sales', 1, 'Sales Agent', 'Trader-1');
)sql";

// The expected order ignores case: Admin comes before ATV because d sorts before t. A plain byte
// comparison would put ATV first, since a capital T has a lower code than a small d. Both
// Mechanical rows stay in the list.
const QStringList kSortedSkills = {"Admin",      "ATV",        "Brawling",     "Liaison",
                                   "Mechanical", "Mechanical", "Zero-G Combat"};

// The file name the logo test looks for in the resource folder, and copies there from beside the
// built rules database when it isn't present.
const char* const kLogo = "Duvessa Lines_shadow_64.jpg";

// Builds the text from the build's own version macros, so the About tests hold for whatever
// version is compiled in.
QString versionText() {
  return QString("Version %1.%2").arg(QUORVANT_VERSION_MAJOR).arg(QUORVANT_VERSION_MINOR);
}

// The open top-level window with this title, or null.
QWidget* windowTitled(const QString& title) {
  // topLevelWidgets also lists hidden windows, so a window that was only hidden is found too; the
  // toggle tests rely on this and check isHidden separately. The cast passes over Qt's own
  // top-level widgets, such as menus and message boxes.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title && w->isWindow() && dynamic_cast<platform::Window*>(w)) return w;
  return nullptr;
}

// Counts hidden windows as well, so a second copy that was built but never shown still makes the
// count 2.
int windowsTitled(const QString& title) {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title && dynamic_cast<platform::Window*>(w)) ++n;
  return n;
}

// A widget released through deleteLater normally goes only when the event loop gets to it. Sending
// the deferred deletes here, with null standing for all receivers, makes QPointer checks right
// after a close meaningful.
void flushDeletes() {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes w the active window, as a click into it does.
void activate(QWidget* w) {
  w->activateWindow();
  // A fatal assertion leaves only this helper, not the test that called it. The test is marked as
  // failed but runs on with whatever window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << w->windowTitle().toStdString();
}

// Reads the list as the user sees it, top to bottom, so that one comparison checks number, order
// and text of the rows together.
QStringList rows(const platform::ListBox* list) {
  QStringList r;
  for (int i = 0; i < list->ListCount(); ++i) r << list->List(i);
  return r;
}

QStringList rows(const platform::PopupMenu* popup) {
  QStringList r;
  for (int i = 0; i < popup->ListCount(); ++i) r << popup->List(i);
  return r;
}

// One View item with both of its texts and the title of the window it shows and hides. The item's
// text is the toggle's state: it names what the next choice will do.
struct ToggleCase {
  const char* item;
  const char* showText;
  const char* hideText;
  const char* window;
};
// Skills and Ranks must stay at positions 1 and 2: the close box test picks them by index, because
// the log behaves differently on close.
const ToggleCase kToggles[] = {
    {"ShowLogMenuItem", "Show Log", "Hide Log", "Log"},
    {"ShowSkillsMenuItem", "Show Skills", "Hide Skills", "Skills"},
    {"ShowRanksMenuItem", "Show Ranks", "Hide Ranks", "Officer Ranks"},
};

class ShellWindowsTest : public testing_support::StoreTest {
 protected:
  // The order matters: the base class prepares the store, the rules tables are filled, leftovers
  // of an earlier test go, and only then is the main window called up. TearDown closes that
  // window, so each test starts with one of its own.
  void SetUp() override {
    StoreTest::SetUp();
    UseStaticSql(kRules);
    startAfresh();  // from an earlier test of the same run
    Main();
    Module1::chardbFile = charDb();
    Module1::staticdbFile = staticDb();
  }
  // The fixture's seams go back in first, since closing windows may call them and a test's own
  // seams may be local objects that have already gone. The windows are removed before the base
  // class clears up the store.
  void TearDown() override {
    platform::InstallSeams(&seams);  // a test may have put in seams of its own
    Main()->close();
    flushDeletes();
    startAfresh();
    StoreTest::TearDown();
  }
  // As at the start of a run: no log, About or reference window, every View item a Show item.
  static void startAfresh() {
    for (const char* title : {"About Quorvant", "Skills", "Officer Ranks", "Log"})
      while (QPointer<QWidget> w = windowTitled(title)) {
        // A reference or About window deletes itself after close, so the flush empties the pointer
        // and the delete below does nothing. The log survives its close and would be found again
        // by the loop for ever if it weren't deleted here.
        w->close();
        flushDeletes();
        delete w.data();  // the log only hides on close
      }
    // The menu items outlive the windows and keep the text the last test left. They are set last,
    // after the closes above, which change them too.
    for (const ToggleCase& c : kToggles) item(c.item)->setText(c.showText);
  }
  static QAction* item(const char* name) { return MenuBar1()->Item(name); }
  // Triggers the action itself, so a test passes through the same connection as a mouse click or a
  // shortcut, unlike a direct call to HandleMenuItem.
  static void choose(const char* name) { item(name)->trigger(); }
  // Chooses a View item and waits for the window it shows to become active, as it does when it
  // appears on the desktop.
  template <class W>
  static W* showFrom(const char* name, W* (*window)()) {
    // The window is fetched only after the command has run, through the accessor passed in, so the
    // command is what shows it. The wait matters because the reference windows read the database
    // on activation; without it a test could look at lists not yet filled.
    choose(name);
    W* w = window();
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // nothing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
};

// ---- The menus --------------------------------------------------------------------------------

TEST_F(ShellWindowsTest, TheMenusHoldEveryItemInOrderWithItsTextAndShortcut) {
  struct Item {
    const char* name;
    QString text;  // "-" for a separator
    QString shortcut;
  };
  // One menu by object name, title and items. The ampersand in a text marks the letter for
  // keyboard access and is part of the comparison, so a moved mnemonic fails the test.
  struct Menu {
    const char* name;
    const char* text;
    std::vector<Item> items;
  };
  // The single ellipsis character, not three full stops; a menu text ending in three dots would
  // not compare equal.
  const QString dots(QChar(0x2026));
  const QString quit = "Ctrl+Q";
  // The whole menu bar in display order. The View items stand here as Log, Ranks, Skills, which is
  // not the order of kToggles. Their texts are the Show texts because SetUp has reset them.
  const std::vector<Menu> expected = {
      {"FileMenu",
       "&File",
       {{"FileOpenMenuItem", "Open Character" + dots, "Ctrl+O"},
        {"UntitledSeparator", "-", ""},
        {"FileSaveMenuItem", "Save Character" + dots, "Ctrl+S"},
        {"UntitledSeparator0", "-", ""},
        {"FilePageSetupMenuItem", "Page &Setup" + dots, "Ctrl+Shift+P"},
        {"FilePrintMenuItem", "Print KMR Form 2" + dots, "Ctrl+P"},
        {"FileQuit", "&Quit", quit}}},
      {"EditMenu",
       "&Edit",
       {{"EditUndo", "&Undo", "Ctrl+Z"},
        {"UntitledMenu1", "-", ""},
        {"EditCut", "Cu&t", "Ctrl+X"},
        {"EditCopy", "&Copy", "Ctrl+C"},
        {"EditPaste", "&Paste", "Ctrl+V"},
        {"EditClear", "&Delete", ""},
        {"UntitledMenu0", "-", ""},
        {"EditSelectAll", "Select &All", "Ctrl+A"}}},
      {"ViewMenu",
       "View",
       {{"ShowLogMenuItem", "Show Log", ""},
        {"ShowRanksMenuItem", "Show Ranks", ""},
        {"ShowSkillsMenuItem", "Show Skills", ""}}},
      {"HelpMenu", "&Help", {{"AboutMenuItem", "About Quorvant", ""}, {"AboutSeparator", "-", ""}}},
  };
  // Fatal, because the loop below indexes the real menus by the expected ones; the same holds for
  // the item count inside the loop.
  ASSERT_EQ(MenuBar1()->menus.size(), expected.size());
  for (size_t m = 0; m < expected.size(); ++m) {
    QMenu* menu = MenuBar1()->menus[m];
    SCOPED_TRACE(expected[m].name);
    EXPECT_EQ(menu->objectName(), expected[m].name);
    EXPECT_EQ(menu->title(), expected[m].text);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected[m].items.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const Item& want = expected[m].items[i];
      QAction* a = actions[i];
      SCOPED_TRACE(want.name);
      EXPECT_EQ(a->objectName(), want.name);
      if (want.text == "-") {
        EXPECT_TRUE(a->isSeparator());
      } else {
        EXPECT_EQ(a->text(), want.text);
        EXPECT_TRUE(a->isEnabled());
        // Reaches the command from any window, also one without a menu bar.
        EXPECT_EQ(a->shortcutContext(), Qt::ApplicationShortcut);
      }
      // Outside the branch on purpose: separators are checked for having no shortcut too.
      // PortableText gives the same spelling on every platform and in every language, and an
      // action without a shortcut gives the empty string.
      EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), want.shortcut);
    }
  }
}

TEST_F(ShellWindowsTest, TheMainAndLogWindowsCarryTheMenusAndTheFloatingWindowsNone) {
  QStringList titles;
  for (QMenu* m : MenuBar1()->menus) titles << m->title();
  // Asks for menuWidget and not menuBar, because QMainWindow's menuBar creates an empty bar when
  // there is none. The check itself would then give a floating window the bar it must not have.
  auto barTitles = [](QMainWindow* w) {
    QStringList t;
    if (auto* bar = qobject_cast<QMenuBar*>(w->menuWidget()))
      for (QAction* a : bar->actions()) t << a->text();
    return t;
  };
  EXPECT_EQ(barTitles(Main()), titles);
  EXPECT_EQ(barTitles(Log()), titles);
  // Both bars show the same items: a View text changed once reads the same on either.
  EXPECT_EQ(Main()->menuBar()->actions()[2]->menu(), Log()->menuBar()->actions()[2]->menu());

  choose("AboutMenuItem");
  choose("ShowSkillsMenuItem");
  choose("ShowRanksMenuItem");
  flushDeletes();
  // The casts give the list one element type; the three windows are of different classes and the
  // type could not be deduced otherwise.
  for (QMainWindow* w :
       {static_cast<QMainWindow*>(AboutBox()), static_cast<QMainWindow*>(SkillBrowser()),
        static_cast<QMainWindow*>(RankBrowser())}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    EXPECT_EQ(w->menuWidget(), nullptr);
    // Qt::Tool is made of several bits (0xb) and testFlag wants all of them, so a plain dialog
    // (0x3) doesn't pass.
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  }
  // The About window differs from the two reference windows in this one flag: it can't be
  // minimized, they can.
  EXPECT_FALSE(AboutBox()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(SkillBrowser()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(RankBrowser()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// Every window carries the program's own icon, the emblem on a transparent ground at each
// size the desktop asks for, drawn as the installed icons are.
TEST_F(ShellWindowsTest, EveryWindowShowsTheProgramsIcon) {
  choose("AboutMenuItem");
  choose("ShowSkillsMenuItem");
  choose("ShowRanksMenuItem");
  choose("ShowLogMenuItem");
  flushDeletes();
  // Set once the first window has painted.
  ASSERT_TRUE(
      QTest::qWaitFor([] { return !QApplication::windowIcon().availableSizes().isEmpty(); }));
  // Copies of one QIcon share its cache key, so equal keys mean the same icon and not merely a
  // similar one. A window that sets no icon of its own reports the application's, which also
  // passes.
  const qint64 programIcon = QApplication::windowIcon().cacheKey();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Main(), Log(), AboutBox(), SkillBrowser(), RankBrowser()}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    EXPECT_EQ(w->windowIcon().cacheKey(), programIcon);
  }
  const QIcon icon = QApplication::windowIcon();
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    // The size is asserted before any pixel is read, so the corner and the centre below are known
    // to lie within the image.
    const QImage drawn = icon.pixmap(size).toImage();
    ASSERT_EQ(drawn.size(), QSize(size, size));
    EXPECT_TRUE(drawn.hasAlphaChannel());
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << "the corners are transparent";
    EXPECT_EQ(qAlpha(drawn.pixel(size / 2, size / 2)), 255) << "the emblem is opaque";
    // Both sides are converted because QImage counts images of different formats as unequal even
    // when the pixels look the same.
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32),
              quorvant::DrawEmblem(size).convertToFormat(QImage::Format_ARGB32));
  }
}

TEST_F(ShellWindowsTest, EveryBoundItemReachesItsHandler) {
  quorvant::App* app = App();
  // The handlers belong to the application object, which outlives the test. Their replacements
  // capture a local map by reference, so the originals must be back before the test returns.
  const auto keep =
      std::make_tuple(app->FilePageSetup, app->FilePrint, app->FileOpen, app->FileSave);
  std::map<QString, int> fileCalls;
  // The replacement counts its calls and returns true, as a handler that did its work. The map
  // starts a missing name at 0, so the first call gives 1.
  app->FilePageSetup = [&] { return ++fileCalls["FilePageSetupMenuItem"] > 0; };
  app->FilePrint = [&] { return ++fileCalls["FilePrintMenuItem"] > 0; };
  app->FileOpen = [&] { return ++fileCalls["FileOpenMenuItem"] > 0; };
  app->FileSave = [&] { return ++fileCalls["FileSaveMenuItem"] > 0; };

  // An item and a test for whether its command has run. The test is asked before and after the
  // command, so it has to be false at first.
  struct Case {
    const char* item;
    std::function<bool()> reached;
  };
  // Taken before any command runs. The log case counts as reached once the item's text differs
  // from this one.
  const QString logText = item("ShowLogMenuItem")->text();
  const Case cases[] = {
      {"AboutMenuItem", [] { return windowTitled("About Quorvant") != nullptr; }},
      {"FilePageSetupMenuItem", [&] { return fileCalls["FilePageSetupMenuItem"] == 1; }},
      {"FilePrintMenuItem", [&] { return fileCalls["FilePrintMenuItem"] == 1; }},
      {"ShowLogMenuItem", [&] { return item("ShowLogMenuItem")->text() != logText; }},
      {"ShowSkillsMenuItem", [] { return windowTitled("Skills") != nullptr; }},
      {"ShowRanksMenuItem", [] { return windowTitled("Officer Ranks") != nullptr; }},
      {"FileOpenMenuItem", [&] { return fileCalls["FileOpenMenuItem"] == 1; }},
      {"FileSaveMenuItem", [&] { return fileCalls["FileSaveMenuItem"] == 1; }},
  };
  for (const Case& c : cases) {
    // The check before the command also shows that no earlier item in the list set off this
    // handler by mistake.
    EXPECT_FALSE(c.reached()) << c.item;
    choose(c.item);
    EXPECT_TRUE(c.reached()) << c.item;
  }
  // Only non-fatal checks stand between the saving and this line, so it is reached even when a
  // case fails.
  std::tie(app->FilePageSetup, app->FilePrint, app->FileOpen, app->FileSave) = keep;
}

TEST_F(ShellWindowsTest, PrintShortcutsWorkFromTheMainAndTheFloatingWindows) {
  quorvant::App* app = App();
  const auto keep = std::make_pair(app->FilePageSetup, app->FilePrint);
  int pageSetup = 0, print = 0;
  app->FilePageSetup = [&] { return ++pageSetup > 0; };
  app->FilePrint = [&] { return ++print > 0; };
  choose("ShowSkillsMenuItem");
  // The Skills window has no menu bar, so the keys can only work there because the shortcuts apply
  // to the whole application.
  for (QWidget* w : {static_cast<QWidget*>(Main()), windowTitled("Skills")}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    // Both counters start from 0 for each window. Ctrl+P makes them print 1 and page setup 0, then
    // Ctrl+Shift+P makes them 1 and 1; had the second key also counted as a print, print would be
    // 2.
    pageSetup = print = 0;
    activate(w);
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(print, 1);
    EXPECT_EQ(pageSetup, 0);
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(print, 1);
    EXPECT_EQ(pageSetup, 1);
  }
  std::tie(app->FilePageSetup, app->FilePrint) = keep;
}

// Each changing command gets a real chance to do harm: there is text, all of it is selected and
// the clipboard holds something to paste.
TEST_F(ShellWindowsTest, EditCommandsCopyFromTheLogButNeverChangeIt) {
  Module1::SetTerm(1, 1);
  Module1::AddToLog("Pilot +1");
  const QString shown = Log()->LogTextArea->toPlainText();
  Log()->show();
  activate(Log());
  // The Edit commands act on the control with the focus, so the focus is set and asserted first.
  // Without it the commands would reach nothing and the test would pass for the wrong reason.
  Log()->LogTextArea->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Log()->LogTextArea);
  // A text unlike the log's, so that a paste would be noticed and the copy check at the end can't
  // pass on an old clipboard.
  QApplication::clipboard()->setText("pasted");
  choose("EditSelectAll");
  for (const char* name : {"EditUndo", "EditCut", "EditPaste", "EditClear"}) {
    choose(name);
    EXPECT_EQ(Log()->LogTextArea->toPlainText(), shown) << name;
  }
  // The keyboard's Undo as well: a read-only text leaves it to the menu's command.
  QTest::keyClick(Log()->LogTextArea, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Log()->LogTextArea->toPlainText(), shown);
  // Selected anew, so the copy doesn't depend on what the refused commands and the undo key left
  // of the first selection.
  choose("EditSelectAll");
  choose("EditCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), shown);
  EXPECT_EQ(Log()->LogTextArea->Text(), "Term 1 Assignment 1\nPilot +1\n");
}

TEST_F(ShellWindowsTest, EditCommandsChangeAnEditableField) {
  choose("AboutMenuItem");
  auto* box = AboutBox();
  activate(box);
  // The field is reached by code here. Mouse and Tab don't lead to it, as a later test checks, but
  // it is an editable text once it has the focus.
  box->AboutVersion->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), box->AboutVersion);
  const QString version = versionText();
  struct Step {
    const char* item;
    QString field;
  };
  // Three rounds, each starting with everything selected: cut empties the field and paste fills it
  // from the clipboard; clear empties it and undo restores it; copy leaves it alone and the paste
  // replaces the selection. Had the last paste added to the text instead, the version would stand
  // there twice.
  const Step steps[] = {
      {"EditSelectAll", version}, {"EditCut", ""},       {"EditPaste", version},
      {"EditSelectAll", version}, {"EditClear", ""},     {"EditUndo", version},
      {"EditSelectAll", version}, {"EditCopy", version}, {"EditPaste", version},
  };
  for (const Step& s : steps) {
    choose(s.item);
    EXPECT_EQ(box->AboutVersion->text(), s.field) << s.item;
  }
  EXPECT_EQ(QApplication::clipboard()->text(), version);
}

// While a sheet waits, the Edit commands edit its own text alone: the focus in a window behind it
// (the log, which the sheet doesn't block) gets no command.
TEST_F(ShellWindowsTest, WhileASheetWaitsTheEditCommandsEditOnlyItsOwnText) {
  Module1::SetTerm(1, 1);
  Log()->show();
  auto* sheet = new platform::Sheet(Main());
  // The sheet's only text field, with known content, so that cut and paste can be followed in both
  // field and clipboard.
  auto* field = new platform::TextField(sheet);
  field->setText("typed");
  QApplication::clipboard()->setText("before");
  seams.nestedLoops = true;
  // Queued before the sheet is shown and run while it is up. The queue being empty at the end
  // proves that these checks did take place.
  seams.sheets.push_back([&](QDialog* d) {
    activate(Log());
    Log()->LogTextArea->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Log()->LogTextArea);
    choose("EditSelectAll");
    choose("EditCopy");
    // No selection means that Select All was dropped, not merely that the copy after it failed.
    EXPECT_FALSE(Log()->LogTextArea->textCursor().hasSelection());
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    activate(d);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    choose("EditSelectAll");
    choose("EditCut");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "typed");
    choose("EditPaste");
    EXPECT_EQ(field->text(), "typed");
    // Ends the sheet's wait so that ShowSheet can return to the test.
    static_cast<platform::Sheet*>(d)->CloseSheet();
  });
  platform::ShowSheet(sheet, Main());
  EXPECT_TRUE(seams.sheets.empty());
}

// ---- The View toggles -------------------------------------------------------------------------

TEST_F(ShellWindowsTest, ShowHideShowBringsBackTheSameWindow) {
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(c.item);
    ASSERT_EQ(item(c.item)->text(), c.showText);
    EXPECT_TRUE(App()->HandleMenuItem(c.item));
    // A QPointer turns null when its window is deleted. That is how the test tells a hidden window
    // from a destroyed one after the flush below.
    QPointer<QWidget> first = windowTitled(c.window);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(item(c.item)->text(), c.hideText);
    EXPECT_TRUE(App()->HandleMenuItem(c.item));
    // Any deletion the hide had asked for is carried out now, so the assertion that follows really
    // shows the window was kept.
    flushDeletes();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(item(c.item)->text(), c.showText);
    EXPECT_TRUE(App()->HandleMenuItem(c.item));
    // The same address and a count of 1 together: the old window came back and no second one was
    // made beside it.
    EXPECT_EQ(windowTitled(c.window), first.data());
    EXPECT_EQ(windowsTitled(c.window), 1);
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(item(c.item)->text(), c.hideText);
  }
}

TEST_F(ShellWindowsTest, TheCloseBoxResetsTheItemAndTheNextShowBuildsANewWindow) {
  // Only Skills and Ranks: the close box destroys these, while the log merely hides and would
  // still be there.
  for (const ToggleCase& c : {kToggles[1], kToggles[2]}) {
    SCOPED_TRACE(c.item);
    choose(c.item);
    QPointer<QWidget> first = windowTitled(c.window);
    ASSERT_TRUE(first);
    first->close();
    flushDeletes();
    EXPECT_FALSE(first);
    EXPECT_EQ(item(c.item)->text(), c.showText);
    choose(c.item);
    EXPECT_NE(windowTitled(c.window), nullptr);
    EXPECT_EQ(item(c.item)->text(), c.hideText);
  }
}

TEST_F(ShellWindowsTest, AViewItemWithAnotherTextDoesNothingAndIsHandled) {
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(c.item);
    // The log may or may not exist at this point, so the test compares before with after and
    // doesn't expect a fixed answer.
    const bool hadWindow = windowTitled(c.window) != nullptr;
    // Matches neither the Show nor the Hide text. The command then takes no branch, leaves text
    // and window alone, and still reports the item as handled.
    item(c.item)->setText("Neither");
    EXPECT_TRUE(App()->HandleMenuItem(c.item));
    EXPECT_EQ(item(c.item)->text(), "Neither");
    EXPECT_EQ(windowTitled(c.window) != nullptr, hadWindow);
    item(c.item)->setText(c.showText);
  }
  // Called twice because the second call finds the window already open, and must report success as
  // well.
  EXPECT_TRUE(App()->_AboutMenuItem_Action());
  EXPECT_TRUE(App()->_AboutMenuItem_Action());
}

TEST_F(ShellWindowsTest, ShowLogAfterTheMainWindowClosedBuildsAFreshMainWindow) {
  Main()->close();
  flushDeletes();
  // Uses CurrentMainWindow, which only reports, and not Main(), which the fixture calls to get a
  // window and which would spoil the check.
  ASSERT_EQ(::App()->CurrentMainWindow(), nullptr);
  // Fixes the toggle's state, so the command takes the Show path whatever the closing of the main
  // window did to the text.
  item("ShowLogMenuItem")->setText("Show Log");
  choose("ShowLogMenuItem");
  QWidget* main = ::App()->CurrentMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  // The page panel at 0 shows a main window at its first page, not one brought back as it was
  // left.
  EXPECT_EQ(Main()->PagePanel1->Value(), 0);
  EXPECT_TRUE(Log()->isVisible());
  EXPECT_EQ(item("ShowLogMenuItem")->text(), "Hide Log");
}

// Each auxiliary window opened from the main window takes the focus (the log also when Show Log
// builds it, which a log built on another action's way does not); Escape or Ctrl+W sent to that
// control closes the window as its close box does (the View item follows), and the keys go back
// to the main window's control that had them.
TEST_F(ShellWindowsTest, EscapeOrCtrlWClosesEachAuxiliaryWindowAndTheKeysGoBack) {
  // One way of opening an auxiliary window. Each case runs twice, once per closing key, so the
  // state has to be the same again after every round.
  struct Case {
    const char* item;
    const char* title;
    const char* focus;     // the control that takes the focus as the window shows
    const char* showText;  // the View item's text once the window has gone
    bool built = false;    // the window is built by the command
  };
  // clang-format off
  const Case cases[] = {
      // item                 title             focus                 showText       built
      {"AboutMenuItem",       "About Quorvant", "AboutInfo",          nullptr},
      {"ShowLogMenuItem",     "Log",            "LogTextArea",        "Show Log"},
      {"ShowLogMenuItem",     "Log",            "LogTextArea",        "Show Log",    true},
      {"ShowSkillsMenuItem",  "Skills",         "SkillsListbox",      "Show Skills"},
      {"ShowRanksMenuItem",   "Officer Ranks",  "RankDeptPopupMenu",  "Show Ranks"},
  };
  // clang-format on
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                            {Qt::Key_W, Qt::ControlModifier}};
  QWidget* main = Main();
  QWidget* had = Main()->HomeStarportPopupMenu;
  for (const Case& c : cases) {
    for (const auto& [key, modifiers] : keys) {
      SCOPED_TRACE(std::string(c.title) + (key == Qt::Key_Escape ? ", Escape" : ", Ctrl+W"));
      if (c.built) {
        // Closed, the log leaves the item "Show Log"; then it goes.
        Log()->close();
        // With the log gone, the command has to build one. That is the path where the new window
        // must still take the focus, unlike a log that appears because a line was added.
        delete Log();
      }
      activate(main);
      // Gives the main window a known control to return to. It is set again in each round, so a
      // focus lost in one doesn't carry over into the next.
      had->setFocus(Qt::TabFocusReason);
      choose(c.item);
      QPointer<QWidget> window = windowTitled(c.title);
      ASSERT_TRUE(window);
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      // The closing key goes to this control and not to the window, so the test also covers a
      // list, popup or text area that might keep the key for itself.
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus->objectName(), c.focus);
      EXPECT_EQ(focus->window(), window.data());

      QTest::keyClick(focus, key, modifiers);
      flushDeletes();
      // Accepts both endings: the log is hidden, the others are deleted and leave the pointer
      // null.
      EXPECT_TRUE(!window || window->isHidden());
      // The About window has no View item that changes its text, so its case carries null here.
      if (c.showText) {
        EXPECT_EQ(item(c.item)->text(), c.showText);
      }
      EXPECT_TRUE(QTest::qWaitForWindowActive(main));
      EXPECT_EQ(QApplication::focusWidget(), had);
    }
  }
}

// Tab goes from the department to the title and back; the arrow keys choose within each.
TEST_F(ShellWindowsTest, TabReachesBothOfficerRanksPopups) {
  choose("ShowRanksMenuItem");
  auto* ranks = RankBrowser();
  activate(ranks);
  ASSERT_EQ(QApplication::focusWidget(), ranks->RankDeptPopupMenu);
  // Down moves from Deck, where the window opens, to Engineering. The title list follows at once,
  // without the popup being opened.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(ranks->RankDeptPopupMenu->Text(), "Engineering");
  EXPECT_EQ(rows(ranks->RankTitlePopupMenu), QStringList{"O1 - Fourth Engineer"});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ranks->RankTitlePopupMenu);
  // The second Tab comes back to the department, which shows that the window has just these two
  // stops.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ranks->RankDeptPopupMenu);
}

// The log's text takes the focus: the keys move through it, scroll it and select, and change
// nothing.
TEST_F(ShellWindowsTest, TheLogIsReadScrolledAndSelectedByKeysButNeverChanged) {
  // The first line builds and shows the log.
  for (int i = 0; i < 80; ++i) Module1::AddToLog("Line " + QString::number(i));
  platform::TextArea* text = Log()->LogTextArea;
  activate(Log());
  ASSERT_EQ(QApplication::focusWidget(), text);
  const QString shown = text->toPlainText();
  QScrollBar* bar = text->verticalScrollBar();
  QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
  // The bar's value at the very start of the text. The later checks are relative to it, so no
  // pixel or line count of the font is assumed.
  const int top = bar->value();
  QTest::keyClick(text, Qt::Key_PageDown);
  const int page = bar->value();
  EXPECT_GT(page, top);
  QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
  EXPECT_GT(bar->value(), page);
  QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), top);
  QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
  // Shift+Down from the start selects the first line and its line break, which QTextCursor reports
  // as a paragraph separator and not as a newline.
  EXPECT_EQ(text->textCursor().selectedText(), "Line 0" + QString(QChar::ParagraphSeparator));
  // The first line is still selected here, so a key that got through would replace or delete it
  // and the change would show.
  for (Qt::Key k : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Space})
    QTest::keyClick(text, k);
  QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text->toPlainText(), shown);
}

TEST_F(ShellWindowsTest, HideWithNoWindowBuildsOneAndHidesIt) {
  // Puts the item in a state that doesn't fit, with no Skills window there. The command goes by
  // the item's text and not by the window, so it builds the window, hides it and turns the text
  // back.
  item("ShowSkillsMenuItem")->setText("Hide Skills");
  choose("ShowSkillsMenuItem");
  QWidget* w = windowTitled("Skills");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isHidden());
  EXPECT_EQ(item("ShowSkillsMenuItem")->text(), "Show Skills");
}

// ---- About ------------------------------------------------------------------------------------

TEST_F(ShellWindowsTest, AboutShowsNameVersionAndCreditsInOneWindow) {
  choose("AboutMenuItem");
  QPointer<quorvant::AboutBox> box = AboutBox();
  EXPECT_EQ(windowsTitled("About Quorvant"), 1);
  EXPECT_FALSE(box->isHidden());
  EXPECT_EQ(box->Content()->size(), QSize(428, 201));
  EXPECT_EQ(box->AboutTitle->Text(), "Quorvant");
  EXPECT_TRUE(box->AboutTitle->font().bold());
  EXPECT_EQ(box->AboutTitle->font().pixelSize(), 18);
  EXPECT_EQ(box->AboutVersion->text(), versionText());
  EXPECT_FALSE(box->AboutVersion->isReadOnly());
  // The credits are one string with carriage returns between the lines. Splitting gives eight
  // parts, of which the second and the fifth are blank and divide the credits into three groups.
  const QStringList credits = box->AboutInfo->Text().split('\r');
  ASSERT_EQ(credits.size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(credits[i].isEmpty(), i == 1 || i == 4) << i;
  EXPECT_EQ(box->AboutLogo->geometry(), QRect(20, 14, 64, 64));

  // Again: the same window, its version text as the user left it.
  box->AboutVersion->setText("edited");
  choose("AboutMenuItem");
  EXPECT_EQ(AboutBox(), box.data());
  EXPECT_EQ(windowsTitled("About Quorvant"), 1);
  EXPECT_EQ(box->AboutVersion->text(), "edited");

  // Closed: the next About builds a new window with the version filled in again.
  box->close();
  flushDeletes();
  // The pointer must have turned null first; otherwise the filled-in version below could belong to
  // the old window.
  EXPECT_FALSE(box);
  choose("AboutMenuItem");
  EXPECT_EQ(windowsTitled("About Quorvant"), 1);
  EXPECT_EQ(AboutBox()->AboutVersion->text(), versionText());
}

TEST_F(ShellWindowsTest, TheAboutVersionIsATextToReadNotAnInput) {
  choose("AboutMenuItem");
  auto* box = AboutBox();
  activate(box);
  EXPECT_NE(QApplication::focusWidget(), box->AboutVersion);
  // Tries both ways a user could get into the field, a click on it and the Tab key. Only a focus
  // set by code gets there.
  QTest::mouseClick(box->AboutVersion, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_FALSE(box->AboutVersion->hasFocus());
  EXPECT_EQ(box->AboutVersion->text(), versionText());
}

TEST_F(ShellWindowsTest, AboutWithoutTheLogoHasAnEmptyWellAndALaterBuildTriesAgain) {
  const QString folder = Module1::GetResourceFolder();
  const QString logo = platform::Child(folder, kLogo);
  // Once loaded, the picture stays for the run: then only the showing can be checked.
  const bool placedByUs = !QFile::exists(logo) && DuvessaLines_shadow_64() == nullptr;
  // Noted before the folder is made, so that the clean-up removes it only if this test created it.
  const bool madeFolder = !QDir(folder).exists();
  if (placedByUs) {
    choose("AboutMenuItem");
    // A missing picture leaves the label without a pixmap and doesn't keep the window from
    // opening.
    EXPECT_TRUE(AboutBox()->AboutLogo->pixmap().isNull());
    AboutBox()->close();
    flushDeletes();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(
        platform::Child(platform::Parent(testing_support::BuiltStaticDb()), kLogo), logo));
  }
  choose("AboutMenuItem");
  // The pixmap is held as a copy that shares its data with the label's, so it stays valid through
  // the clean-up below.
  const QPixmap shown = AboutBox()->AboutLogo->pixmap();
  if (placedByUs) {
    // The file is removed before the fatal check that follows; a failure there would otherwise
    // leave it in the resource folder for later tests.
    QFile::remove(logo);
    if (madeFolder) QDir(folder).removeRecursively();
  }
  ASSERT_NE(DuvessaLines_shadow_64(), nullptr);
  EXPECT_EQ(shown.size(), QSize(64, 64));
  // An equal cache key means that the label shows the picture already loaded, not a second reading
  // of the same file.
  EXPECT_EQ(shown.cacheKey(), DuvessaLines_shadow_64()->cacheKey());
}

// ---- The skill window -------------------------------------------------------------------------

TEST_F(ShellWindowsTest, TheSkillListIsSortedAndReadAnewAtEveryActivation) {
  // The leading colons pick the global accessor function; the class of the same name lives in the
  // quorvant namespace.
  quorvant::SkillBrowser* w = showFrom("ShowSkillsMenuItem", &::SkillBrowser);
  EXPECT_EQ(rows(w->SkillsListbox), kSortedSkills);
  // No row is chosen when the window opens, so the description beside the list is empty.
  EXPECT_EQ(w->SkillsListbox->ListIndex(), -1);
  EXPECT_EQ(w->SkillsTextArea1->Text(), "");

  // Into the main window and back: the same rows, once each.
  activate(Main());
  activate(w);
  EXPECT_EQ(rows(w->SkillsListbox), kSortedSkills);

  // Nothing is kept between activations.
  testing_support::ExecSql(staticDb(), "INSERT INTO Skills (Name) VALUES ('Gambling')");
  activate(Main());
  activate(w);
  QStringList withNew = kSortedSkills;
  // Gambling falls behind Admin, ATV and Brawling and before Liaison, which is index 3. It appears
  // without the window being closed, because activation reads the table again.
  withNew.insert(3, "Gambling");
  EXPECT_EQ(rows(w->SkillsListbox), withNew);
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ShellWindowsTest, ChoosingASkillShowsItsDescription) {
  quorvant::SkillBrowser* w = showFrom("ShowSkillsMenuItem", &::SkillBrowser);
  struct Case {
    int row;  // -1: no row chosen
    QString description;
  };
  // Rows are positions in the sorted list, not in the table. Rows 4 and 5 are the two Mechanical
  // entries; both show the first one's text because the description is looked up by name. No case
  // repeats the row before it, so each one changes the selection.
  const Case cases[] = {
      {0, "Paperwork of ship and port."},
      {6, "Fighting in free fall."},
      {3, ""},                            // an empty description
      {4, "Keeping machinery running."},  // two rows of one name: the first one's text
      {5, "Keeping machinery running."},
      {1, "Driving an all-terrain vehicle."},
      {-1, ""},
  };
  for (const Case& c : cases) {
    if (c.row < 0) {
      // Having no row chosen can't be reached by a click on an item, so it is set directly.
      w->SkillsListbox->SetListIndex(-1);
    } else {
      // visualItemRect gives coordinates within the viewport, so the click is sent to the viewport
      // and not to the list around it.
      QRect r = w->SkillsListbox->visualItemRect(w->SkillsListbox->item(c.row));
      QTest::mouseClick(w->SkillsListbox->viewport(), Qt::LeftButton, {}, r.center());
    }
    EXPECT_EQ(w->SkillsListbox->ListIndex(), c.row);
    EXPECT_EQ(w->SkillsTextArea1->Text(), c.description) << c.row;
  }
}

// ---- The rank window --------------------------------------------------------------------------

TEST_F(ShellWindowsTest, TheRankWindowOpensOnDeckWithItsFirstTitle) {
  quorvant::RankBrowser* w = showFrom("ShowRanksMenuItem", &::RankBrowser);
  EXPECT_EQ(w->RankDeptPopupMenu->Text(), "Deck");
  EXPECT_EQ(rows(w->RankTitlePopupMenu), (QStringList{"O1 - Fourth Officer", "O0 - Deck Cadet",
                                                      "O2 - Purser", "O3 - Second Officer"}));
  // The first title is the first stored one, O1, although O0 is the lower rank: the list keeps the
  // table's order.
  EXPECT_EQ(w->RankTitlePopupMenu->ListIndex(), 0);
  EXPECT_EQ(w->RankLabel3->Text(), "Navigation-1");
}

// The shell windows' labels come from the shared builder: text, alignment, wrapping and place
// as each window was designed.
TEST_F(ShellWindowsTest, TheRankAndAboutLabelsShowTheirTextAlignedAsDesigned) {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment rightTop = Qt::AlignRight | Qt::AlignTop;
  const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
  quorvant::RankBrowser* ranks = showFrom("ShowRanksMenuItem", &::RankBrowser);
  // Obtained through the accessor without the menu command, since the labels are complete once the
  // window is built.
  quorvant::AboutBox* about = AboutBox();
  struct Case {
    platform::Label* label;
    const char* text;
    Qt::Alignment alignment;
    bool multiline;
    QRect place;
  };
  // clang-format off
  // label               text                          alignment  multiline  place
  const Case cases[] = {
      {ranks->RankLabel,  "Department:",               right,     false,     {32, 14, 81, 20}},
      {ranks->RankLabel1, "Title:",                    right,     false,     {78, 46, 35, 20}},
      {ranks->RankLabel2, "Required Qualifications:",  rightTop,  true,      {20, 78, 93, 35}},
      {ranks->RankLabel3, "Navigation-1",              leftTop,   true,      {125, 94, 182, 35}},
      {about->AboutTitle, "Quorvant",                  left,      false,     {96, 14, 150, 23}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label->objectName().toStdString());
    EXPECT_EQ(c.label->Text(), c.text);
    EXPECT_EQ(c.label->alignment(), c.alignment);
    EXPECT_EQ(c.label->wordWrap(), c.multiline);
    EXPECT_EQ(c.label->geometry(), c.place);
  }
  EXPECT_EQ(about->AboutInfo->alignment(), leftTop);
  EXPECT_TRUE(about->AboutInfo->wordWrap());
  EXPECT_EQ(about->AboutInfo->geometry(), QRect(96, 49, 312, 132));
}

TEST_F(ShellWindowsTest, EachDepartmentListsItsTitlesWithTheirQualifications) {
  // A department with its titles as listed and, at the same positions, their qualifications. The
  // two lists must have equal length, since one index serves both.
  struct Case {
    const char* department;
    QStringList titles;
    QStringList qualifications;  // one per title
  };
  // Purser is a title in both Deck and the Purser department, with different qualifications, so a
  // lookup by title alone would fail. Taking five characters off O1 - Sales Agent leaves the
  // title; off O10 - Sales Director it leaves a blank in front, and no row matches. Deck comes
  // last because the window already opens on it.
  const Case cases[] = {
      {"Engineering", {"O1 - Fourth Engineer"}, {"Mechanical-1"}},
      {"Purser",
       {"O1 - Junior Purser", "O2 - Assistant Purser", "O2 - Assistant Medic", "O3 - Purser",
        "O3 - Medic"},
       {"Steward-1 or Gunnery-1", "Steward-2 or Medical-1", "Medical-1", "Liaison-1", "Medical-2"}},
      {"Administration", {}, {}},
      // A two-digit rank leaves a blank before the title it looks up: nothing found.
      {"Sales", {"O10 - Sales Director", "O1 - Sales Agent"}, {"", "Trader-1"}},
      {"Free Trader", {}, {}},
      {"Deck",
       {"O1 - Fourth Officer", "O0 - Deck Cadet", "O2 - Purser", "O3 - Second Officer"},
       {"Navigation-1", "Commission exam", "Navigation-1 and Liaison-1", ""}},
  };
  quorvant::RankBrowser* w = showFrom("ShowRanksMenuItem", &::RankBrowser);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.department);
    w->RankDeptPopupMenu->SetListIndex(w->RankDeptPopupMenu->findText(c.department));
    EXPECT_EQ(rows(w->RankTitlePopupMenu), c.titles);
    EXPECT_EQ(w->RankTitlePopupMenu->ListIndex(), c.titles.isEmpty() ? -1 : 0);
    // value(0) gives an empty string for a department without titles, so the same line also checks
    // that the label was cleared.
    EXPECT_EQ(w->RankLabel3->Text(), c.qualifications.value(0));
    // Last title first, so that every choice is a change.
    for (qsizetype i = c.titles.size() - 1; i >= 0; --i) {
      w->RankTitlePopupMenu->SetListIndex(static_cast<int>(i));
      EXPECT_EQ(w->RankLabel3->Text(), c.qualifications[i]) << c.titles[i].toStdString();
    }
  }
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ShellWindowsTest, ActivationGoesBackToTheFirstTitleOfTheChosenDepartment) {
  quorvant::RankBrowser* w = showFrom("ShowRanksMenuItem", &::RankBrowser);
  w->RankDeptPopupMenu->SetListIndex(w->RankDeptPopupMenu->findText("Purser"));
  // Index 3 is O3 - Purser, a title other than the first, so that a return to the first one can be
  // seen.
  w->RankTitlePopupMenu->SetListIndex(3);
  ASSERT_EQ(w->RankLabel3->Text(), "Liaison-1");
  activate(Main());
  activate(w);
  // The department survives the visit to the main window; only the title goes back, and the
  // qualifications go with it.
  EXPECT_EQ(w->RankDeptPopupMenu->Text(), "Purser");
  EXPECT_EQ(w->RankTitlePopupMenu->ListCount(), 5);
  EXPECT_EQ(w->RankTitlePopupMenu->Text(), "O1 - Junior Purser");
  EXPECT_EQ(w->RankLabel3->Text(), "Steward-1 or Gunnery-1");
}

// What a screen reader speaks for the shell windows' controls; the texts only the program writes
// take no edit through the accessibility interface.
TEST_F(ShellWindowsTest, TheShellWindowsControlsAreNamedAndTheirTextsTakeNoEdit) {
  quorvant::RankBrowser* ranks = showFrom("ShowRanksMenuItem", &::RankBrowser);
  quorvant::SkillBrowser* skills = showFrom("ShowSkillsMenuItem", &::SkillBrowser);
  quorvant::AboutBox* about = AboutBox();
  // Gives the log some text. Together with the skill chosen on the next line it makes both
  // read-only texts non-empty, which the check further down requires.
  Module1::SetTerm(1, 1);
  skills->SkillsListbox->SetListIndex(0);
  struct Case {
    QWidget* control;
    const char* name;
    bool readOnlyText;
  };
  // clang-format off
  const Case cases[] = {
      // control                    name                  read-only text
      {Log()->LogTextArea,          "Career log",         true},
      {skills->SkillsListbox,       "Skills",             false},
      {skills->SkillsTextArea1,     "Skill description",  true},
      {ranks->RankDeptPopupMenu,    "Deck",               false},
      {ranks->RankTitlePopupMenu,   "O1 - Fourth Officer", false},
      {ranks->RankLabel3,           "Navigation-1",       false},
      {about->AboutVersion,         "Version",            false},
      {about->AboutLogo,            "Duvessa Lines logo", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.control);
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    if (!c.readOnlyText) continue;
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
    // Without this interface a screen reader has no way to insert or delete text. The setText
    // below tries the other way in.
    EXPECT_EQ(iface->editableTextInterface(), nullptr);
    const QString before = static_cast<platform::TextArea*>(c.control)->toPlainText();
    EXPECT_FALSE(before.isEmpty());
    iface->setText(QAccessible::Value, "Pilot +3");
    EXPECT_EQ(static_cast<platform::TextArea*>(c.control)->toPlainText(), before);
  }
  // The qualifications are read by their label, and the popups, named by the rows they show, too.
  for (auto [control, label] : {std::pair<QWidget*, QWidget*>{ranks->RankLabel3, ranks->RankLabel2},
                                {ranks->RankDeptPopupMenu, ranks->RankLabel},
                                {ranks->RankTitlePopupMenu, ranks->RankLabel1}}) {
    SCOPED_TRACE(control->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    ASSERT_EQ(iface->relations(QAccessible::Label).size(), 1);
    // A popup's own name is the row it shows, such as Deck, so the caption Department: reaches a
    // screen reader only through this relation.
    EXPECT_EQ(iface->relations(QAccessible::Label).first().first->object(), label);
  }
}

// A screen reader chooses a popup's row through the row's own action: the department's titles
// follow, and a title's qualifications.
TEST_F(ShellWindowsTest, RowsChosenThroughAccessibilityAreTheDepartmentAndTitleShown) {
  quorvant::RankBrowser* w = showFrom("ShowRanksMenuItem", &::RankBrowser);
  // Hides the fixture's choose within this test: here a row of a popup is chosen, not a menu item.
  auto choose = [](platform::PopupMenu* popup, const char* row) {
    // The first child of a combo box's interface is its list, and the list's children are the
    // rows, numbered as findText counts them.
    QAccessibleInterface* item =
        QAccessible::queryAccessibleInterface(popup)->child(0)->child(popup->findText(row));
    ASSERT_TRUE(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  choose(w->RankDeptPopupMenu, "Purser");
  EXPECT_EQ(w->RankDeptPopupMenu->Text(), "Purser");
  EXPECT_EQ(rows(w->RankTitlePopupMenu).value(0), "O1 - Junior Purser");
  EXPECT_EQ(w->RankLabel3->Text(), "Steward-1 or Gunnery-1");
  choose(w->RankTitlePopupMenu, "O3 - Purser");
  EXPECT_EQ(w->RankTitlePopupMenu->Text(), "O3 - Purser");
  EXPECT_EQ(w->RankLabel3->Text(), "Liaison-1");
  EXPECT_TRUE(seams.messages.empty());
}

// Every qualification text of the delivered rules shows whole in the label's designed box (182
// by 35) at the window's font: a third line, or a word wider than the box, would be cut.
TEST_F(ShellWindowsTest, EveryDeliveredQualificationFitsItsBox) {
  // Replaces the test's small tables by the delivered database. It has to happen before the window
  // is shown, because activation reads it.
  Module1::staticdbFile = testing_support::BuiltStaticDb();
  quorvant::RankBrowser* w = showFrom("ShowRanksMenuItem", &::RankBrowser);
  platform::Label* label = w->RankLabel3;
  const QRect box = label->contentsRect();
  ASSERT_EQ(box.size(), QSize(182, 35));
  const QFontMetrics metrics(label->font());
  int shown = 0;
  for (int d = 0; d < w->RankDeptPopupMenu->ListCount(); ++d) {
    w->RankDeptPopupMenu->SetListIndex(d);
    SCOPED_TRACE(w->RankDeptPopupMenu->Text().toStdString());
    // A department without titles would pass the inner loop unchecked, so it is ruled out here;
    // the small test tables do have such departments.
    ASSERT_GT(w->RankTitlePopupMenu->ListCount(), 0);
    for (int t = 0; t < w->RankTitlePopupMenu->ListCount(); ++t) {
      w->RankTitlePopupMenu->SetListIndex(t);
      const QString text = label->text();
      SCOPED_TRACE(text.toStdString());
      ASSERT_FALSE(text.isEmpty());
      // Wraps the text at the box's width in a height of 1000, far more than is needed, so that
      // the result is the height the text wants and not one cut to fit. A word too long to wrap
      // shows up as a width above 182.
      const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1000),
                                                int(label->alignment()) | Qt::TextWordWrap, text);
      EXPECT_LE(needed.height(), box.height())
          << needed.height() / metrics.lineSpacing() << " lines";
      EXPECT_LE(needed.width(), box.width());
      ++shown;
    }
  }
  // Guards against a loop that checked too little. The number is the count of titles in the
  // delivered rules and has to change with them.
  EXPECT_EQ(shown, 37);
  EXPECT_TRUE(seams.messages.empty());
}

// ---- A rules database that cannot be read -----------------------------------------------------

TEST_F(ShellWindowsTest, AnUnreadableRulesDatabaseIsReportedOncePerActivationOrChoice) {
  // A path in the test's own folder where no file exists.
  Module1::staticdbFile = dir.filePath("missing.rsd");
  showFrom("ShowSkillsMenuItem", &::SkillBrowser);
  // The message count runs on through the whole test: one for the Skills window, a second for the
  // Ranks window, a third for the change of department.
  EXPECT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(SkillBrowser()->SkillsListbox->ListCount(), 0);
  SkillBrowser()->close();
  flushDeletes();

  quorvant::RankBrowser* w = showFrom("ShowRanksMenuItem", &::RankBrowser);
  EXPECT_EQ(seams.messages.size(), 2u);
  // The lookup ended the action: the list stays empty and the label as it was designed.
  EXPECT_EQ(w->RankTitlePopupMenu->ListCount(), 0);
  // The text the label is built with. It is still there because the failed lookup stopped before
  // the qualifications were written.
  EXPECT_EQ(w->RankLabel3->Text(), "Mechanical-1 or Electronics-1 or Gravitics-1");
  w->RankDeptPopupMenu->SetListIndex(2);
  EXPECT_EQ(seams.messages.size(), 3u);
  EXPECT_EQ(seams.beeps, 3);
  for (const QString& m : seams.messages)
    EXPECT_EQ(m, testing_support::RulesRefusal(Module1::staticdbFile, "is missing"));
}

// Message boxes that take the activation and give it back to the window below once closed, as the
// desktop does; on closing or only just after it.
class BoxSeams : public testing_support::Scripted {
 public:
  explicit BoxSeams(bool backWhileClosing) : backWhileClosing_(backWhileClosing) {}
  void MsgBox(const QString& text) override {
    // The base class keeps the text in messages, which the test counts; the real box comes on top
    // of that.
    Scripted::MsgBox(text);
    // Remembers which window was active before the box appeared. The pointer is guarded because
    // that window could go before the activation is given back.
    QPointer<QWidget> below = QApplication::activeWindow();
    QMessageBox box(below);
    box.setText(text);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box.windowHandle()));
    box.hide();
    // Captures the pointer by value, since the timer may run this after MsgBox has returned and
    // its locals are gone.
    auto giveBack = [below] {
      if (below) below->activateWindow();
    };
    if (backWhileClosing_) {
      giveBack();
      // Lets events run for 20 ms, so the window below gets its activation while MsgBox, and the
      // read that called it, are still under way. The zero timer in the other branch fires only at
      // a later turn of the event loop.
      QTest::qWait(20);
    } else {
      QTimer::singleShot(0, giveBack);
    }
  }

 private:
  bool backWhileClosing_;
};

TEST_F(ShellWindowsTest, TheActivationThatFollowsTheErrorBoxReportsNothingAgain) {
  Module1::staticdbFile = dir.filePath("missing.rsd");
  for (bool backWhileClosing : {false, true}) {
    SCOPED_TRACE(backWhileClosing ? "back while closing" : "back after closing");
    for (const char* showItem : {"ShowSkillsMenuItem", "ShowRanksMenuItem"}) {
      SCOPED_TRACE(showItem);
      // A new one for each round, so the messages are counted from 0 every time.
      BoxSeams boxes(backWhileClosing);
      choose(showItem);
      // Long enough for the activation that follows the box to arrive. Checking at once would miss
      // a second message set off by it.
      QTest::qWait(100);
      EXPECT_EQ(boxes.messages.size(), 1u);
      QWidget* w = QApplication::activeWindow();
      ASSERT_NE(w, nullptr);
      // Confirms that the activation did come back to the reference window; if it hadn't, a count
      // of 1 would prove nothing.
      EXPECT_NE(dynamic_cast<quorvant::ReferenceWindow*>(w), nullptr);
      // The user's next visit reads again, and reports once more.
      activate(Main());
      activate(w);
      QTest::qWait(50);
      // The total since the round began: one from opening the window and one from this return to
      // it. The error box's own return of the activation must not add a third.
      EXPECT_EQ(boxes.messages.size(), 2u);
      w->close();
      flushDeletes();
    }
  }
}

}  // namespace
