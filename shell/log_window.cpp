#include "shell/log_window.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/widgets/builders.h"
#include "rules/module1.h"
#include "shell/app.h"

namespace quorvant {

static QPointer<Log> theLog;

// The open main window, or null; the drawer is placed beside it.
static QWidget* openMainWindow() {
  App* app = ::App();
  return app && app->CurrentMainWindow ? app->CurrentMainWindow() : nullptr;
}

Log::Log() {
  setWindowTitle("Log");
  SetContentSize(337, 400, false);
  // Closing only hides the log: its text is the career that a later save writes.
  SetHideOnClose(true);
  LogTextArea =
      platform::build::control<platform::TextArea>(Content(), "LogTextArea", 20, 14, 297, 366);
  // The keyboard reads, scrolls and selects the career as the mouse does; it stays read-only.
  LogTextArea->setFocusPolicy(Qt::StrongFocus);
  SetClosedByKeys();
  LogTextArea->setAccessibleName("Career log");
}

void Log::Event_Open() {
  if (QAction* item = MenuBar1()->Item("ShowLogMenuItem")) item->setText("Hide Log");
  // Built on an action's way (by a reset, by a first log line), the log leaves the keys with the
  // window that has them, though the platform or the window manager gives them to a window as it
  // shows; Show Log gives them to the log once it has opened.
  const platform::KeyboardReturn keys;
  ShowAsDrawer();
  keys.Give();
}

void Log::Event_Close() {
  if (QAction* item = MenuBar1()->Item("ShowLogMenuItem")) item->setText("Show Log");
}

void Log::resizeEvent(QResizeEvent* e) {
  platform::Window::resizeEvent(e);
  // The text area follows the window's width; its height stays as designed.
  LogTextArea->resize(std::max(0, Content()->width() - 40), 366);
}

void Log::ShowAsDrawer() {
  if (QWidget* main = openMainWindow()) {
    QRect g = main->frameGeometry();
    QPoint at(g.right() + 1, g.top());
    if (QScreen* s = main->screen()) {
      if (at.x() + width() > s->availableGeometry().right())
        at.setX(std::max(0, g.left() - frameGeometry().width()));
    }
    move(at);
  }
  show();
  raise();
}

void RegisterLog() {
  Module1::UI& u = Module1::ui();
  u.AppendLog = [](const QString& text) { ::Log()->LogTextArea->AppendText(text); };
  u.LogLength = [] { return static_cast<int>(::Log()->LogTextArea->Text().size()); };
  u.SetLogBold = [](int start, int length) { ::Log()->LogTextArea->SetBold(start, length); };
  u.ScrollLogToEnd = [] { ::Log()->LogTextArea->ScrollToEnd(); };
}

}  // namespace quorvant

quorvant::Log* Log() {
  return platform::SingleInstance(quorvant::theLog);
}

namespace quorvant {

bool App::_ShowLogMenuItem_Action() {
  QAction* item = MenuBar1()->Item("ShowLogMenuItem");
  if (!item) return true;
  if (item->text() == "Show Log") {
    quorvant::Log* log = ::Log();
    // Attached to the main window, so that the log's menu brings back a closed one.
    if (::App()->MainWindow) ::App()->MainWindow();
    log->ShowAsDrawer();
    // Asked for, the log takes the keys; Escape gives them back.
    log->activateWindow();
    item->setText("Hide Log");
  } else if (item->text() == "Hide Log") {
    ::Log()->hide();
    item->setText("Show Log");
    // Hiding the last window with a menu would leave the program running unseen.
    if (!openMainWindow()) platform::Quit();
  }
  return true;
}

}  // namespace quorvant
