// Start-up, the menu bar, Quit, open-document requests and the career log window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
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
    Main()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StoreTest::TearDown();
  }
  QAction* item(const char* name) { return MenuBar1()->Item(name); }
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

TEST_F(ShellTest, OpenDocumentRequestsReachTheLoader) {
  QStringList opened;
  auto keep = App()->DoOpen;
  App()->DoOpen = [&](const QString& f) { opened << f; };
  App()->Event_OpenDocument("/tmp/a.qdx4");
  App()->Event_OpenDocument("/tmp/b.qdx4");
  App()->DoOpen = keep;
  EXPECT_EQ(opened, (QStringList{"/tmp/a.qdx4", "/tmp/b.qdx4"}));
}

TEST_F(ShellTest, EveryBoundCommandIsHandled) {
  for (const char* name :
       {"AboutMenuItem", "FilePageSetupMenuItem", "FilePrintMenuItem", "ShowSkillsMenuItem",
        "ShowRanksMenuItem", "FileOpenMenuItem", "FileSaveMenuItem"}) {
    if (QString(name).startsWith("File")) continue;  // their dialogs need scripted answers
    EXPECT_TRUE(App()->HandleMenuItem(name)) << name;
  }
  EXPECT_FALSE(App()->HandleMenuItem("NoSuchItem"));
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

}  // namespace
