#pragma once
// A test that drives the real main window: fresh databases, the window built, and the rules
// pointed at this test's copies (opening the window points them at the installed Resources).

#include <QApplication>
#include <QPointer>

#include "main_window/main.h"
#include "rules/module1.h"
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
    if (main) main->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StoreTest::TearDown();
  }
  void UseTestDatabases() {
    Module1::chardbFile = charDb();
    Module1::staticdbFile = staticDb();
  }
  QPointer<quorvant::Main> main;
};

}  // namespace testing_support
