#include "shell/floating_window.h"

#include <QGuiApplication>
#include <QWindow>

namespace quorvant {

FloatingWindow::FloatingWindow(bool minimizable) {
  Qt::WindowFlags flags =
      Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (minimizable) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  // The base window put the application's menus on; a tool window goes without them.
  setMenuBar(nullptr);
}

void FloatingWindow::Event_Open() { show(); }

ReferenceWindow::ReferenceWindow() : FloatingWindow(true) {
  // A skipped activation is owed only to the error box: once anything else takes the focus,
  // the next activation is the user's again.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    if (w && w != windowHandle()) skipActivation_ = false;
  });
}

void ReferenceWindow::RunLookup(const std::function<void()>& step) {
  if (busy_) {
    step();
    return;
  }
  busy_ = true;
  lostActivation_ = false;
  step();
  busy_ = false;
  // The step's error box took the activation; the one that comes back when it has closed
  // (unless it already came while the box was closing) is to be skipped.
  if (lostActivation_ && !isActiveWindow()) skipActivation_ = true;
}

bool ReferenceWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate && busy_) lostActivation_ = true;
  if (e->type() == QEvent::WindowActivate && (busy_ || skipActivation_)) {
    skipActivation_ = false;
    return QMainWindow::event(e);  // past the window's own Activate step
  }
  return FloatingWindow::event(e);
}

}  // namespace quorvant
