// Test main for programs that drive the program's own windows: the application object on the
// offscreen platform, started up as the program starts, without opening the main window.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "main_window/main.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  quorvant::App app(argc, argv);
  quorvant::_Startup(app, false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
