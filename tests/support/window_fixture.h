#pragma once
// A test that drives the real main window: fresh databases, the window built, and the rules
// pointed at this test's copies (opening the window points them at the installed Resources).

#include <QApplication>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "main_window/main.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/log_window.h"
#include "tests/support/fixture.h"

namespace testing_support {

class WindowTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    main = ::Main();
    UseTestDatabases();
  }
  void TearDown() override {
    if (platform::Quitting()) {
      // Quit ended the event loops; one run to its end lets later loops run again.
      platform::ResumeAfterQuit();
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      QCoreApplication::exec();
    }
    if (main) main->close();
    // A store the test left refusing the reset keeps the window open: it goes all the same, so
    // that the next test in the process gets a fresh one.
    if (main && !main->IsClosing()) delete main.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StoreTest::TearDown();
  }
  void UseTestDatabases() {
    Module1::chardbFile = charDb();
    Module1::staticdbFile = staticDb();
  }
  // The career log as lines without their line ends, and the lines set wholly in bold.
  static QStringList LogLines() {
    QStringList lines = ::Log()->LogTextArea->Text().split(platform::EndOfLine);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  static QStringList BoldLines() {
    QStringList bold;
    QTextDocument* doc = ::Log()->LogTextArea->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      if (b.text().isEmpty()) continue;
      bool allBold = true;
      for (auto it = b.begin(); !it.atEnd(); ++it)
        allBold = allBold && it.fragment().charFormat().fontWeight() == QFont::Bold;
      if (allBold) bold << b.text();
    }
    return bold;
  }
  QPointer<quorvant::Main> main;
};

}  // namespace testing_support
