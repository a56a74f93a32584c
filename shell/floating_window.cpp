#include "shell/floating_window.h"

#include <QApplication>
#include <QWindow>

#include "platform/core/actions.h"

namespace quorvant {

FloatingWindow::FloatingWindow(bool minimizable) {
  Qt::WindowFlags flags =
      Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (minimizable) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  // The base window put the application's menus on; a tool window goes without them.
  setMenuBar(nullptr);
  SetClosedByKeys();
}

void FloatingWindow::Event_Open() {
  show();
}

ReferenceWindow::ReferenceWindow() : FloatingWindow(true) {
  // The skipped activation is owed to the error box alone: once the user has gone to another of
  // the program's windows, the next activation is the user's again.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    if (!skipActivation_ || !w || w == windowHandle()) return;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == w && dynamic_cast<platform::Window*>(top)) skipActivation_ = false;
  });
}

void ReferenceWindow::RunLookup(const std::function<void()>& step) {
  if (busy_) {
    step();
    return;
  }
  busy_ = true;
  boxShown_ = false;
  backWhileBusy_ = false;
  // A window that shows while the step runs is its error box.
  qApp->installEventFilter(this);
  // A failed lookup is the whole of this window's action: its message shows here, while the
  // filter tells the box from the window.
  try {
    step();
  } catch (const platform::ActionFailure& failure) {
    platform::ShowFailure(failure);
  }
  qApp->removeEventFilter(this);
  busy_ = false;
  // The activation the box gives back comes once it has closed, unless it came already and
  // stayed.
  if (boxShown_ && !(backWhileBusy_ && isActiveWindow())) skipActivation_ = true;
}

bool ReferenceWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Show && watched != this && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow())
    boxShown_ = true;
  return FloatingWindow::eventFilter(watched, e);
}

bool ReferenceWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && (busy_ || skipActivation_)) {
    if (busy_) backWhileBusy_ = boxShown_;
    skipActivation_ = false;
    return QMainWindow::event(e);  // past the window's own Activate step
  }
  return FloatingWindow::event(e);
}

}  // namespace quorvant
