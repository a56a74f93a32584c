// Start-up, the menu bar, Quit, open-document requests and the career log window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/startup.h"
#include "main_window/main.h"
#include "platform/core/database.h"
#include "platform/widgets/seams.h"
#include "rules/module1.h"
#include "shell/about_box.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "shell/rank_browser.h"
#include "shell/skill_browser.h"
#include "tests/support/fixture.h"

namespace {

class ShellTest : public testing_support::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Main();
    Module1::chardbFile = charDb();
    Module1::staticdbFile = staticDb();
    Log()->LogTextArea->SetText("");
  }
  void TearDown() override {
    QPointer<quorvant::Main> main = Main();
    main->close();
    // A store the test left refusing the reset keeps the window open: it goes all the same.
    if (main && !main->IsClosing()) delete main.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StoreTest::TearDown();
  }
  QAction* item(const char* name) { return MenuBar1()->Item(name); }
  // The store holds the empty character that the reset leaves.
  void ExpectEmptyStore() const {
    const auto rows = [this](const char* sql) { return testing_support::Query(charDb(), sql); };
    EXPECT_EQ(rows("SELECT DISTINCT Value FROM Characteristics"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT DISTINCT Value FROM Booleans"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT DISTINCT Value FROM Strings"), QStringList{""});
    EXPECT_EQ(rows("SELECT (SELECT count(*) FROM Skills) + (SELECT count(*) FROM "
                   "SpecialAssignments) + (SELECT count(*) FROM Benefits)"),
              QStringList{"0"});
  }
};

TEST_F(ShellTest, TheMenuBarHoldsTheFourMenusInOrder) {
  QStringList titles;
  for (QMenu* m : MenuBar1()->menus) titles << m->title();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "View", "&Help"}));
  ASSERT_NE(item("FileQuit"), nullptr);
  EXPECT_EQ(item("FileQuit")->text(), "&Quit");
  EXPECT_EQ(item("FileQuit")->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_EQ(item("FileOpenMenuItem")->text(), QString("Open Character") + QChar(0x2026));
  EXPECT_NE(Main()->menuBar()->actions().size(), 0);
}

TEST_F(ShellTest, QuitEndsTheLoopWithoutResettingTheCharacter) {
  testing_support::ExecSql(charDb(),
                           "UPDATE Characteristics SET Value=7 WHERE Attribute='Strength'");
  Main()->StrText->setText("7");
  QTimer::singleShot(0, [this] { item("FileQuit")->trigger(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(Main()->StrText->text(), "7");
  EXPECT_EQ(testing_support::Query(charDb(),
                                   "SELECT Value FROM Characteristics WHERE Attribute='Strength'"),
            QStringList{"7"});
  EXPECT_TRUE(seams.messages.empty());
}

// The system's open-document event goes through the application object to the loader, one
// request after the other: for a file that isn't there, each gives the loader's one message
// naming it, and the page on screen stays.
TEST_F(ShellTest, OpenDocumentRequestsReachTheLoader) {
  Main()->PagePanel1->SetValue(1);
  for (const char* name : {"a.qdx4", "b.qdx4"}) {
    QFileOpenEvent open(dir.filePath(name));
    EXPECT_TRUE(QApplication::sendEvent(qApp, &open));
  }
  ASSERT_EQ(seams.messages.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(seams.messages[i].contains(i == 0 ? "a.qdx4" : "b.qdx4"))
        << seams.messages[i].toStdString();
    EXPECT_TRUE(seams.messages[i].endsWith("it does not exist."))
        << seams.messages[i].toStdString();
  }
  EXPECT_EQ(Main()->PagePanel1->Value(), 1);
}

// A window of the shell showing, other than the main window.
template <class T>
bool Showing() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<T*>(w) && w->isVisible()) return true;
  return false;
}

// Closes the About window and the skill and rank windows.
void CloseReferenceWindows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<quorvant::AboutBox*>(w) || dynamic_cast<quorvant::SkillBrowser*>(w) ||
        dynamic_cast<quorvant::RankBrowser*>(w))
      w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each bound item of the menu bar does its work: its window shows, the log turns, or its dialog
// is asked (and cancelled by the script).
TEST_F(ShellTest, EveryBoundCommandIsHandled) {
  CloseReferenceWindows();
  const bool logHidden = Log()->isHidden();
  struct Case {
    const char* name;
    std::function<void()> script;  // the answer its dialog gets
    std::function<bool()> done;    // true once it has done its work
  };
  const std::vector<Case> cases{
      {"AboutMenuItem", [] {}, [] { return Showing<quorvant::AboutBox>(); }},
      {"FilePageSetupMenuItem", [this] { seams.pageSetupAnswers.push_back(std::nullopt); },
       [this] { return seams.pageSetupAnswers.empty(); }},
      {"FilePrintMenuItem", [this] { seams.printAnswers.push_back(""); },
       [this] { return seams.printAnswers.empty(); }},
      {"ShowLogMenuItem", [] {}, [logHidden] { return Log()->isHidden() != logHidden; }},
      {"ShowSkillsMenuItem", [] {}, [] { return Showing<quorvant::SkillBrowser>(); }},
      {"ShowRanksMenuItem", [] {}, [] { return Showing<quorvant::RankBrowser>(); }},
      {"FileOpenMenuItem", [this] { seams.openAnswers.push_back(""); },
       [this] { return seams.openAnswers.empty(); }},
      {"FileSaveMenuItem", [this] { seams.saveAnswers.push_back(""); },
       [this] { return seams.saveAnswers.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(item(c.name), nullptr);
    c.script();
    EXPECT_FALSE(c.done());
    EXPECT_TRUE(App()->HandleMenuItem(c.name));
    EXPECT_TRUE(c.done());
  }
  EXPECT_EQ(seams.dialogPrompts,
            (std::vector<QString>{"Select a Character File", "Save Character Data"}));
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_FALSE(App()->HandleMenuItem("NoSuchItem"));
  // The log as it was, and no window left over, for the tests after this one.
  App()->HandleMenuItem("ShowLogMenuItem");
  CloseReferenceWindows();
}

TEST_F(ShellTest, TheLogKeepsItsTextWhenHiddenOrClosed) {
  Module1::SetTerm(0, 0);
  Module1::AddToLog("Age=18");
  EXPECT_EQ(item("ShowLogMenuItem")->text(), "Hide Log");
  App()->HandleMenuItem("ShowLogMenuItem");
  EXPECT_EQ(item("ShowLogMenuItem")->text(), "Show Log");
  EXPECT_TRUE(Log()->isHidden());
  App()->HandleMenuItem("ShowLogMenuItem");
  EXPECT_FALSE(Log()->isHidden());
  EXPECT_EQ(item("ShowLogMenuItem")->text(), "Hide Log");
  QPointer<quorvant::Log> before = Log();
  Log()->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(before);
  EXPECT_EQ(item("ShowLogMenuItem")->text(), "Show Log");
  EXPECT_EQ(Log()->LogTextArea->Text(), "Term 0 Assignment 0\nAge=18\n");
  QTextBlock term = Log()->LogTextArea->document()->firstBlock();
  EXPECT_EQ(term.text(), "Term 0 Assignment 0");
  EXPECT_EQ(term.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_NE(term.next().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(ShellTest, TheLogFollowsItsNewestLine) {
  Log()->show();
  for (int i = 0; i < 1500; ++i) Module1::AddToLog("Line " + QString::number(i));
  QScrollBar* bar = Log()->LogTextArea->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

// Quit (or a crash) leaves a half-made character in the store; the running program's start empties
// it before its window shows, so that Save before any Roll writes an empty character.
// Anything of a character left in the store is emptied at start; a store already empty is only
// read, with no commit.
TEST_F(ShellTest, TheStartWritesTheStoreOnlyWhenItHoldsSomething) {
  struct Case {
    const char* held;  // SQL that leaves something in the store; empty: nothing
    bool written;
  };
  // clang-format off
  const Case cases[] = {
      // held                                                      written
      {"",                                                         false},
      {"UPDATE Characteristics SET Value=1 WHERE Attribute='Rank'", true},
      {"UPDATE Booleans SET Value=1 WHERE Attribute='NOTC'",        true},
      {"UPDATE Strings SET Value='Deck' WHERE Attribute='Department'", true},
      {"INSERT INTO Skills VALUES ('Pilot', 1)",                   true},
      {"INSERT INTO SpecialAssignments VALUES ('Scout', 1)",       true},
      {"INSERT INTO Benefits VALUES ('Cutlass', 1)",               true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    if (*c.held) testing_support::ExecSql(charDb(), c.held);
    const long commits = platform::Database::counters().commits;
    quorvant::EmptyStoreAtStart(dir.path());
    EXPECT_EQ(platform::Database::counters().commits > commits, c.written);
    ExpectEmptyStore();
  }
  EXPECT_TRUE(seams.messages.empty());
}

// Leaves a socket file at path that nobody listens on, as a program that crashed leaves it.
void LeaveSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

const uid_t kNobody = 65534;

// Gives path to the user nobody.
void GiveToNobody(const QString& path) {
  EXPECT_EQ(::lchown(QFile::encodeName(path).constData(), kNobody, kNobody), 0)
      << path.toStdString();
}

// A folder's entries, to see that nothing was made there.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// The real program in a tree of its own: bin/quorvant, its Resources, and a runtime folder for it
// alone, of the length asked (0: a short one).
class Tree {
 public:
  Tree(const QString& charDb, const QString& staticDb, int runtimeLength = 0) {
    EXPECT_TRUE(dir.isValid());
    const QDir root(dir.path());
    for (const char* folder : {"bin", "Resources"}) EXPECT_TRUE(root.mkpath(folder));
    program = root.filePath("bin/quorvant");
    store = root.filePath("Resources/chardata.rsd");
    lock = root.filePath("Resources/chardata.lock");
    EXPECT_TRUE(QFile::copy(QUORVANT_PROGRAM, program));
    EXPECT_TRUE(QFile::copy(charDb, store));
    EXPECT_TRUE(QFile::copy(staticDb, root.filePath("Resources/staticdata.rsd")));
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    UseRuntime(runtimeLength);
  }
  ~Tree() {
    for (auto& p : started) {
      p->kill();
      p->waitForFinished();
    }
  }
  // A runtime folder of the user's alone, of the length asked (0: a short one).
  void UseRuntime(int length = 0) {
    const QDir root(dir.path());
    runtime = root.filePath("runtime");
    if (length > 0) runtime = root.filePath(QString(length - root.path().size() - 1, 'r'));
    EXPECT_TRUE(root.mkpath(runtime));
    EXPECT_TRUE(length == 0 || runtime.size() == length) << runtime.toStdString();
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", runtime);
  }
  // A temp folder of the tree's own, open to every user as /tmp is: where Qt makes its private
  // runtime folder when the environment names none.
  QString UseTemp() {
    const QString temp = QDir(dir.path()).filePath("tmp");
    EXPECT_TRUE(QDir().mkpath(temp));
    EXPECT_EQ(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
    env.insert("TMPDIR", temp);
    return temp;
  }
  QProcess& Start(const QStringList& args = {}) {
    started.push_back(std::make_unique<QProcess>());
    QProcess& p = *started.back();
    p.setProcessEnvironment(env);
    if (runAs.isEmpty())
      p.start(program, args);
    else
      p.start(runAs[0], runAs.mid(1) + QStringList{program} + args);
    EXPECT_TRUE(p.waitForStarted());
    return p;
  }
  QString Value(const QString& sql) const { return testing_support::Query(store, sql).value(0); }
  QString Strength() const {
    return Value("SELECT Value FROM Characteristics WHERE Attribute='Strength'");
  }
  // The start-up of the running program empties the store, the cash last.
  bool Emptied() const {
    return Value("SELECT Value FROM Characteristics WHERE Attribute='Cash'") == "0";
  }
  // The running program's own character, made after its start.
  void MakeCharacter() const {
    testing_support::ExecSql(store,
                             "UPDATE Characteristics SET Value=7 WHERE Attribute='Strength';"
                             "INSERT INTO Skills VALUES ('Pilot', 1)");
  }
  // The store holds that character as it was made.
  void ExpectCharacter() const {
    EXPECT_EQ(Strength(), "7");
    EXPECT_EQ(Value("SELECT Skill || '=' || Level FROM Skills"), "Pilot=1");
  }
  // A character file whose Strength is the hex digit given.
  QString CharacterFile(const char* name, char strength) const {
    QFile known(QUORVANT_FILES_FIXTURES "/known_character.qdx4");
    EXPECT_TRUE(known.open(QIODevice::ReadOnly));
    QByteArray text = known.readAll();
    EXPECT_TRUE(text.contains(" str=\"A\""));
    text.replace(" str=\"A\"", QByteArray(" str=\"") + strength + '"');
    const QString path = QDir(dir.path()).filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return path;
  }
  // A start that hands over and ends ends well.
  static void ExpectEnded(QProcess& p) {
    EXPECT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  // A start that neither runs nor hands over ends with a failure; what it said on stderr.
  static QString ExpectRefused(QProcess& p) {
    EXPECT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    return QString::fromLocal8Bit(p.readAllStandardError());
  }

  QTemporaryDir dir;
  QString runtime, program, store, lock;
  QProcessEnvironment env;
  QStringList runAs;  // a command that runs the program as another user
  std::vector<std::unique_ptr<QProcess>> started;
};

// Only the start that becomes the running program empties the store: a later start hands its
// files to the running one and ends, and the running one's character stays as it was until a
// file handed over is opened. So wherever the environment's runtime folder leads: one too long
// for a socket's path, none, one that isn't a folder or isn't the user's alone. The socket then
// lies in a private folder of the user's (or takes an abstract name), and nothing of another
// user's in the temp folder stops the start; nothing is made in a folder of other users.
TEST_F(ShellTest, ALaterStartHandsOverAndLeavesTheRunningOnesStoreAlone) {
  struct Case {
    const char* name;
    bool needsRoot;  // to make files of another user's
    // Sets up the tree's environment; returns a folder in which nothing may be made, or "".
    std::function<QString(Tree&)> setup;
  };
  const Case cases[] = {
      {"a short runtime folder", false, [](Tree&) { return QString(); }},
      {"a runtime folder too long for a socket's path", false,
       [](Tree& t) {
         t.UseRuntime(110);
         return QString();
       }},
      {"no runtime folder, another user's lock and socket of old in the temp folder", true,
       [](Tree& t) {
         const QString temp = t.UseTemp();
         t.env.remove("XDG_RUNTIME_DIR");
         const QString old = QDir(temp).filePath("quorvant-" + QString::number(getuid()));
         QFile file(old + ".lock");
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("1\n");
         file.close();
         GiveToNobody(old + ".lock");
         LeaveSocket(old + ".socket");
         GiveToNobody(old + ".socket");
         return QString();
       }},
      {"no runtime folder, another user's folder where Qt makes its own", true,
       [](Tree& t) {
         const QString temp = t.UseTemp();
         t.env.remove("XDG_RUNTIME_DIR");
         const passwd* user = ::getpwuid(getuid());
         EXPECT_NE(user, nullptr);
         const QString theirs =
             QDir(temp).filePath("runtime-" + QString::fromLocal8Bit(user->pw_name));
         EXPECT_TRUE(QDir().mkpath(theirs));
         GiveToNobody(theirs);
         return theirs;
       }},
      {"a runtime folder that is a file", false,
       [](Tree& t) {
         t.UseTemp();
         QFile file(t.runtime + ".file");
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         t.env.insert("XDG_RUNTIME_DIR", file.fileName());
         return QString();
       }},
      {"a runtime folder under a file", false,
       [](Tree& t) {
         t.UseTemp();
         QFile file(t.runtime + ".file");
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         t.env.insert("XDG_RUNTIME_DIR", file.fileName() + "/runtime");
         return QString();
       }},
      {"a runtime folder that every user may write", false,
       [](Tree& t) {
         t.UseTemp();
         EXPECT_EQ(::chmod(QFile::encodeName(t.runtime).constData(), 0777), 0);
         return t.runtime;
       }},
      {"another user's runtime folder", true,
       [](Tree& t) {
         t.UseTemp();
         GiveToNobody(t.runtime);
         return t.runtime;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) {
      std::printf("Left out, for want of root: %s\n", c.name);
      continue;
    }
    Tree tree(charDb(), staticDb());
    const QString untouched = c.setup(tree);
    const QStringList entries = untouched.isEmpty() ? QStringList() : Entries(untouched);
    // The last run's character, which the running program's start empties.
    testing_support::ExecSql(tree.store, "UPDATE Characteristics SET Value=5");
    QProcess& running = tree.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Emptied(); }, 10000))
        << running.readAllStandardError().toStdString();
    tree.MakeCharacter();
    Tree::ExpectEnded(tree.Start());
    tree.ExpectCharacter();
    // A file named to a later start opens in the running one.
    Tree::ExpectEnded(tree.Start({tree.CharacterFile("handed.qdx4", '3')}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Strength() == "3"; }, 10000))
        << tree.Strength().toStdString() << running.readAllStandardError().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
    if (!untouched.isEmpty()) {
      EXPECT_EQ(Entries(untouched), entries);
    }
  }
}

// One user's two copies of the program's tree, in one session: each tree's program runs on its
// own store, and a later start of either hands over to its own tree's program, whichever of the
// two started last.
TEST_F(ShellTest, EachTreeOfOneUserRunsItsOwnProgram) {
  Tree a(charDb(), staticDb()), b(charDb(), staticDb());
  b.env.insert("XDG_RUNTIME_DIR", a.runtime);
  for (Tree* t : {&a, &b}) {
    testing_support::ExecSql(t->store, "UPDATE Characteristics SET Value=5");
    t->Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->Emptied(); }, 10000));
  }
  Tree::ExpectEnded(a.Start({a.CharacterFile("a.qdx4", '3')}));
  Tree::ExpectEnded(b.Start({b.CharacterFile("b.qdx4", '4')}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.Strength() == "3" && b.Strength() == "4"; }, 10000))
      << a.Strength().toStdString() << " " << b.Strength().toStdString();
  for (Tree* t : {&a, &b}) EXPECT_EQ(t->started.front()->state(), QProcess::Running);
}

// A start on a store that another program holds never runs beside it, nor touches its store: it
// hands over when it reaches the holder, and otherwise says which process holds the store and
// ends with a failure. A holder that lets go while the start waits leaves the store to it.
TEST_F(ShellTest, AStartThatCantReachTheStoresHolderEndsAndLeavesTheStoreAlone) {
  struct Case {
    const char* name;
    // Takes the store's lock (the tree's program, or a lock of the test's own held by fd); returns
    // the holder's process id, or 0 for none named.
    std::function<qint64(Tree&, int& fd)> hold;
    int letGoMs;  // the test's lock let go after so long; 0: kept
  };
  const auto lockByHand = [](Tree& t, int& fd, bool named) -> qint64 {
    fd = ::open(QFile::encodeName(t.lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    if (!named) return 0;
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    EXPECT_EQ(::write(fd, pid.constData(), size_t(pid.size())), pid.size());
    return ::getpid();
  };
  const Case cases[] = {
      {"the running program, with another runtime folder",
       [](Tree& t, int&) -> qint64 {
         testing_support::ExecSql(t.store, "UPDATE Characteristics SET Value=5");
         QProcess& running = t.Start();
         EXPECT_TRUE(QTest::qWaitFor([&] { return t.Emptied(); }, 10000));
         const QString other = QDir(t.dir.path()).filePath("other runtime");
         EXPECT_TRUE(QDir().mkpath(other));
         QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         t.env.insert("XDG_RUNTIME_DIR", other);
         return running.processId();
       },
       0},
      {"a holder that named itself and has no socket",
       [&](Tree& t, int& fd) { return lockByHand(t, fd, true); }, 0},
      {"a holder that never names itself",
       [&](Tree& t, int& fd) { return lockByHand(t, fd, false); }, 0},
      {"a holder that lets go meanwhile",
       [&](Tree& t, int& fd) { return lockByHand(t, fd, false); }, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree(charDb(), staticDb());
    int fd = -1;
    const qint64 holder = c.hold(tree, fd);
    tree.MakeCharacter();
    QProcess& start = tree.Start({tree.CharacterFile("named.qdx4", '3')});
    if (c.letGoMs > 0) {
      QTest::qWait(c.letGoMs);
      ::close(fd);
      fd = -1;
      // The start takes the lock and runs: its start empties the store, and then opens the file.
      EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Strength() == "3"; }, 10000))
          << start.readAllStandardError().toStdString();
      EXPECT_EQ(start.state(), QProcess::Running);
      continue;
    }
    const QString said = Tree::ExpectRefused(start);
    const QString who =
        holder ? "Quorvant (process " + QString::number(holder) + ")" : QString("Another Quorvant");
    EXPECT_EQ(said,
              who + " is using the character store " + tree.store + ", but it does not answer.\n");
    tree.ExpectCharacter();
    if (fd >= 0) ::close(fd);
  }
}

// Two starts at once over the socket of a program that ended without closing it (killed, each
// round): exactly one runs, the other hands its file over and ends, and the file it handed over
// is what the running one's store holds at the end.
TEST_F(ShellTest, OfTwoStartsAtOnceOverAStaleSocketExactlyOneRuns) {
  Tree tree(charDb(), staticDb());
  {
    // A program killed once it listens leaves its socket behind, and its id in the lock file.
    QProcess& first = tree.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Entries(tree.runtime).size() == 1; }, 10000));
    first.kill();
    first.waitForFinished();
  }
  ASSERT_EQ(Entries(tree.runtime).size(), 1);
  const QString socket = QDir(tree.runtime).filePath(Entries(tree.runtime)[0]);
  const QString files[] = {tree.CharacterFile("a.qdx4", '3'), tree.CharacterFile("b.qdx4", '4')};
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(QFileInfo(socket).exists());
    testing_support::ExecSql(tree.store, "UPDATE Characteristics SET Value=5");
    QProcess* starts[] = {&tree.Start({files[0]}), &tree.Start({files[1]})};
    const auto ended = [&](int i) { return starts[i]->state() == QProcess::NotRunning; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(0) || ended(1); }, 10000));
    const int loser = ended(0) ? 0 : 1;
    EXPECT_FALSE(ended(1 - loser)) << "both ended";
    Tree::ExpectEnded(*starts[loser]);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tree.Strength() == QString::number(3 + loser); }, 10000))
        << tree.Strength().toStdString();
    EXPECT_EQ(starts[1 - loser]->state(), QProcess::Running);
    starts[1 - loser]->kill();
    starts[1 - loser]->waitForFinished();
  }
}

// A lock file that isn't a plain file is never followed, opened or written: the start says so and
// ends with a failure, leaving the store alone.
TEST_F(ShellTest, ALockThatIsNoPlainFileStopsTheStart) {
  struct Case {
    const char* name;
    std::function<void(Tree&, const QString& elsewhere)> make;
  };
  const Case cases[] = {
      {"a link to a file", [](Tree& t, const QString& e) { QFile::link(e, t.lock); }},
      {"a link to nothing",
       [](Tree& t, const QString& e) {
         QFile::remove(e);
         QFile::link(e, t.lock);
       }},
      {"a folder", [](Tree& t, const QString&) { QDir().mkpath(t.lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree(charDb(), staticDb());
    const QString elsewhere = QDir(tree.dir.path()).filePath("elsewhere");
    {
      QFile file(elsewhere);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("kept");
    }
    c.make(tree, elsewhere);
    tree.MakeCharacter();
    const QString said = Tree::ExpectRefused(tree.Start());
    EXPECT_EQ(said, "Quorvant cannot lock the character store " + tree.store + ": " + tree.lock +
                        " is not a plain file.\n");
    tree.ExpectCharacter();
    // What a link points at stays as it was: no file made where there was none.
    if (QFile::exists(elsewhere)) {
      QFile file(elsewhere);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), "kept");
    }
  }
}

// A lock file of another user's beside the store still decides the running program, and is
// only locked: the running one writes nothing in it, and a later start hands over to it.
TEST_F(ShellTest, AnotherUsersLockFileBesideTheStoreIsLockedAndNeverWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "gives a file to another user, which needs root";
  Tree tree(charDb(), staticDb());
  {
    QFile file(tree.lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("theirs\n");
  }
  GiveToNobody(tree.lock);
  QProcess& running = tree.Start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return tree.Emptied(); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Entries(tree.runtime).isEmpty(); }, 10000));
  Tree::ExpectEnded(tree.Start());
  EXPECT_EQ(running.state(), QProcess::Running);
  QFile file(tree.lock);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "theirs\n");
}

// Where no lock can be made beside the store (its folder is another user's), the store can't be
// written either: a start runs, says so, and leaves the store as it was; a second start hands
// its files over to it.
TEST_F(ShellTest, WhereNoLockCanBeMadeTheStoreIsLeftAsItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs the program as another user, which needs root";
  if (!QFile::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs setpriv";
  Tree tree(charDb(), staticDb());
  tree.runAs = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  // Everything of the tree the other user may read, and only its runtime folder write.
  for (const QString& f :
       {tree.dir.path(), tree.dir.filePath("bin"), tree.dir.filePath("Resources")})
    EXPECT_EQ(::chmod(QFile::encodeName(f).constData(), 0755), 0);
  QFile::setPermissions(tree.store, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  const QString home = tree.dir.filePath("home");
  EXPECT_TRUE(QDir().mkpath(home));
  for (const QString& f : {tree.runtime, home}) GiveToNobody(f);
  tree.env.insert("HOME", home);
  tree.MakeCharacter();
  QProcess& running = tree.Start();
  // The second start tries once to hand over: it comes once the first listens.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Entries(tree.runtime).isEmpty(); }, 10000));
  Tree::ExpectEnded(tree.Start({tree.CharacterFile("named.qdx4", '3')}));
  EXPECT_EQ(running.state(), QProcess::Running);
  running.kill();
  running.waitForFinished();
  const QString said = QString::fromLocal8Bit(running.readAllStandardError());
  EXPECT_TRUE(said.contains("Quorvant cannot make its lock " + tree.lock + " (Permission denied)."))
      << said.toStdString();
  EXPECT_FALSE(QFile::exists(tree.lock));
  tree.ExpectCharacter();
}

TEST_F(ShellTest, TheStartEmptiesAStoreLeftHoldingACharacter) {
  testing_support::ExecSql(charDb(),
                           "UPDATE Characteristics SET Value=9; UPDATE Booleans SET Value=1;"
                           "UPDATE Strings SET Value='Sector';"
                           "INSERT INTO Skills VALUES ('Pilot', 3);"
                           "INSERT INTO SpecialAssignments VALUES ('Scout', 1);"
                           "INSERT INTO Benefits VALUES ('Cutlass', 2)");
  Module1::chardbFile.clear();
  Module1::staticdbFile.clear();
  quorvant::EmptyStoreAtStart(dir.path());
  EXPECT_EQ(Module1::chardbFile, charDb());
  EXPECT_EQ(Module1::staticdbFile, staticDb());
  ExpectEmptyStore();
  EXPECT_TRUE(seams.messages.empty());

  const QString saved = dir.filePath("before roll.qdx4");
  seams.saveAnswers.push_back(saved);
  EXPECT_TRUE(App()->HandleMenuItem("FileSaveMenuItem"));
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  for (const char* held : {"\"9\"", "Pilot", "Scout", "Cutlass", "Yes"})
    EXPECT_FALSE(text.contains(held)) << held << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains("str=\"0\"")) << text.toStdString();
}

// The last run's character is emptied at start whatever state the rules database is in, so that
// it can't reach a later Save or Print; the rules database's problem is then said once.
TEST_F(ShellTest, TheStartEmptiesTheStoreBesideADamagedRulesDatabase) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> damage;
    QString problem;  // what the message says of the rules database
  };
  const Case cases[] = {
      {"a table dropped", [](const QString& f) { testing_support::ExecSql(f, "DROP TABLE Ranks"); },
       "lacks the table Ranks"},
      {"random bytes", testing_support::WriteJunk, "is damaged (file is not a database)"},
      {"missing", [](const QString& f) { QFile::remove(f); }, "is missing"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case its own Resources folder: a location checked once is not checked again.
    const QString folder = dir.filePath(QString("case%1").arg(++n));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString store = folder + "/chardata.rsd", rules = folder + "/staticdata.rsd";
    ASSERT_TRUE(QFile::copy(charDb(), store));
    ASSERT_TRUE(QFile::copy(staticDb(), rules));
    for (const QString& f : {store, rules})
      QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    testing_support::ExecSql(store,
                             "UPDATE Characteristics SET Value=9; UPDATE Booleans SET Value=1;"
                             "INSERT INTO Skills VALUES ('Pilot', 3)");
    c.damage(rules);
    seams.messages.clear();
    quorvant::EmptyStoreAtStart(folder);
    EXPECT_EQ(testing_support::Query(store, "SELECT DISTINCT Value FROM Characteristics"),
              QStringList{"0"});
    EXPECT_EQ(testing_support::Query(store, "SELECT DISTINCT Value FROM Booleans"),
              QStringList{"0"});
    EXPECT_EQ(testing_support::Query(store, "SELECT count(*) FROM Skills"), QStringList{"0"});
    EXPECT_EQ(seams.messages,
              std::vector<QString>{testing_support::RulesRefusal(rules, c.problem)});
  }
}

// A refused file named on the command line leaves the plain first page of a fresh start: no
// reset, no final page, only the file's one message.
TEST_F(ShellTest, ARefusedFileAtStartLeavesTheFirstPage) {
  Main()->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString refused = dir.filePath("refused.qdx4");
  {
    QFile file(refused);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<character_file><file_info schema=\"1\"/>");
  }
  // The start's own steps: the store emptied, the main window opened, then the named file.
  quorvant::Main* main = Main();
  quorvant::EmptyStoreAtStart(dir.path());
  main->NameText->setText("Typed at start");
  App()->Event_OpenDocument(refused);
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages[0].startsWith("The file \"refused.qdx4\" is not a character file: "))
      << seams.messages[0].toStdString();
  EXPECT_EQ(main->PagePanel1->Value(), 0);
  EXPECT_EQ(main->NameText->text(), "Typed at start");
  ExpectEmptyStore();
}

// A damaged store at the start is said once; the window still opens, and Roll says it again.
TEST_F(ShellTest, TheStartSaysOnceThatTheStoreIsDamaged) {
  testing_support::ExecSql(charDb(), "DROP TABLE Characteristics");
  quorvant::EmptyStoreAtStart(dir.path());
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(seams.messages[0],
            testing_support::StoreRefusal(charDb(), "lacks the table Characteristics"));
  EXPECT_EQ(seams.beeps, 1);
  Main()->UPPButton->click();
  EXPECT_EQ(seams.messages.size(), 2u);
  EXPECT_TRUE(Log()->LogTextArea->Text().isEmpty());
}

// Every open ends with the keys on Roll in the main window, on the final page, and a Roll keeps
// them there: the log that the action's reset builds (none has been shown yet), shown on its way,
// takes them from nobody, though the platform gives them to a window as it shows. At start the
// main window's own activation is still on its way when the log shows; after the open dialog,
// the activation that its closing gives back. Space, sent where the platform sends it, then
// rolls a new character.
TEST_F(ShellTest, EveryOpenAndARollLeaveTheKeysOnRollInTheMainWindow) {
  const QString file = QUORVANT_FILES_FIXTURES "/known_character.qdx4";
  struct Case {
    const char* name;
    std::function<void()> act;
    int page;
  };
  const Case cases[] = {
      {"a file named at start, before any window has the keys",
       [&] {
         // The close's reset writes into the log: it goes after.
         Main()->close();
         delete Log();
         QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         QApplication::processEvents();
         ASSERT_EQ(QApplication::activeWindow(), nullptr);
         // The start's own steps, with no event between them.
         Main();
         quorvant::EmptyStoreAtStart(dir.path());
         App()->Event_OpenDocument(file);
       },
       7},
      {"File > Open as the first action, the file chosen in the open dialog",
       [&] {
         delete Log();
         Main()->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
         // The file typed into the dialog, once the dialog has the keys.
         QTimer choose;
         QObject::connect(&choose, &QTimer::timeout, [&] {
           auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
           if (!dialog || QApplication::activeWindow() != dialog) return;
           choose.stop();
           dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
           QMetaObject::invokeMethod(dialog, "accept");
         });
         choose.start(10);
         platform::QtSeams qt;
         platform::InstallSeams(&qt);
         App()->FileOpen();
         platform::InstallSeams(&seams);
         EXPECT_FALSE(choose.isActive()) << "the dialog never had the keys";
       },
       7},
      {"a file dropped on the main window while the log has the keys",
       [&] {
         Log()->show();
         Log()->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(Log()));
         QMimeData files;
         files.setUrls({QUrl::fromLocalFile(file)});
         QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &files, Qt::LeftButton,
                               Qt::NoModifier);
         QApplication::sendEvent(Main()->NameText, &enter);
         QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(Main()->NameText, &drop);
         ASSERT_TRUE(drop.isAccepted());
       },
       7},
      {"Roll as the first action, pressed by Space",
       [&] {
         delete Log();
         Main()->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
         Main()->UPPButton->setFocus(Qt::TabFocusReason);
         seams.dice.assign(12, 4);
         QTest::keyClick(Main()->UPPButton, Qt::Key_Space);
         ASSERT_TRUE(seams.dice.empty());
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    if (HasFatalFailure()) return;
    quorvant::Main* main = Main();
    // The activations asked for on the way land.
    QTest::qWait(20);
    ASSERT_EQ(main->PagePanel1->Value(), c.page);
    QWidget* active = QApplication::activeWindow();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(active, main) << (active ? active->windowTitle().toStdString() : "no window");
    EXPECT_EQ(focus, main->UPPButton) << (focus ? focus->objectName().toStdString() : "nothing");
    if (!active) continue;
    seams.dice.assign(12, 3);
    QTest::keyClick(active->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(seams.dice.empty());
    EXPECT_EQ(main->StrText->text(), "6");
    EXPECT_EQ(main->PagePanel1->Value(), 0);
  }
}

}  // namespace
