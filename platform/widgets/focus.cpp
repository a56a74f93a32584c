#include "platform/widgets/focus.h"

#include <QApplication>

#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"

namespace platform {

namespace {

// Whether the Tab key stops at w within area.
bool isStop(QWidget* w, QWidget* area) {
  if (!w->isEnabled() || !w->isVisibleTo(area) || w->focusProxy()) return false;
  if (auto* r = dynamic_cast<RadioButton*>(w)) return r->Array()->IsTabStop(r);
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The first stop of area in window's Tab order.
QWidget* firstStopIn(QWidget* window, QWidget* area) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (area->isAncestorOf(w) && isStop(w, area)) return w;
  return nullptr;
}

bool usable(QWidget* w, QWidget* window) {
  return w && w->isEnabled() && w->isVisibleTo(window);
}

QPointer<QWidget> lastKeyWindow;

}  // namespace

QWidget* FirstStop(QWidget* window) {
  if (!window) return nullptr;
  window = window->window();
  auto* panel = window->findChild<PagePanel*>();
  if (!panel) return firstStopIn(window, window);
  QWidget* page = panel->currentWidget();
  if (page && page->isVisibleTo(window)) {
    if (QWidget* stop = firstStopIn(window, page)) return stop;
    for (PushButton* b : page->findChildren<PushButton*>())
      if (b->IsDefaultButton() && usable(b, page)) return b;
  }
  QWidget* standIn = panel->FocusWhenNoStop();
  return usable(standIn, window) ? standIn : nullptr;
}

void FocusFirstStop(QWidget* window) {
  if (QWidget* stop = FirstStop(window); stop && !stop->hasFocus())
    stop->setFocus(Qt::OtherFocusReason);
}

void NoteKeysIn(QWidget* w) {
  lastKeyWindow = w;
}

QWidget* KeysWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return lastKeyWindow && lastKeyWindow->isVisible() ? lastKeyWindow.data() : nullptr;
}

KeyboardReturn::KeyboardReturn(QWidget* window)
    : window_(window ? window->window() : QApplication::activeWindow()) {
  if (!window_) window_ = lastKeyWindow;
  if (window_) focus_ = window_->focusWidget();
}

void KeyboardReturn::Give() const {
  if (!window_ || !window_->isVisible() || Quitting()) return;
  window_->activateWindow();
  if (dynamic_cast<Window*>(window_.data())) NoteKeysIn(window_);
  for (QWidget* f : {window_->focusWidget(), focus_.data()}) {
    if (f && f != window_ && f->window() == window_ && usable(f, window_)) {
      f->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  FocusFirstStop(window_);
}

}  // namespace platform
