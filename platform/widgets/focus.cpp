#include "platform/widgets/focus.h"

#include <QAccessible>
#include <QApplication>
#include <iterator>
#include <vector>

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
  return w && CanKeepFocus(w, window);
}

QPointer<QWidget> lastKeyWindow;

// The windows whose presses are under way, a press within a sheet's wait on top.
std::vector<QPointer<QWidget>> pressing;
// The page changes ended and the moves of the focus, counted.
int pagesShown = 0;
int focusMoves = 0;

}  // namespace

void NotePageShown() {
  ++pagesShown;
}

PressFocus::PressFocus(QWidget* control)
    : window_(control ? control->window() : nullptr), pagesShown_(pagesShown) {
  static const QMetaObject::Connection counted =
      QObject::connect(qApp, &QApplication::focusChanged, [] { ++focusMoves; });
  (void)counted;
  focusMoves_ = focusMoves;
  pressing.push_back(window_);
}

PressFocus::~PressFocus() {
  for (auto it = pressing.rbegin(); it != pressing.rend(); ++it) {
    if (*it == window_) {
      pressing.erase(std::next(it).base());
      break;
    }
  }
  if (!window_ || !window_->isVisible() || FocusWaits(window_)) return;
  QWidget* f = window_->focusWidget();
  if (f && f != window_ && !CanKeepFocus(f, window_)) {
    FocusFirstStop(window_);
    return;
  }
  // The page shown anew left the focus where it was (the next year's skill page, its table still
  // chosen): the reader is told of it, as of any page's stop.
  if (pagesShown != pagesShown_ && focusMoves == focusMoves_ && f && f->hasFocus() &&
      QAccessible::isActive()) {
    QAccessibleEvent focus(f, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

bool FocusWaits(const QWidget* w) {
  if (!w) return false;
  if (PagePanel::Changing(w)) return true;
  const QWidget* window = w->window();
  for (const QPointer<QWidget>& p : pressing)
    if (p == window) return true;
  return false;
}

bool CanKeepFocus(const QWidget* w, const QWidget* window) {
  return w->isEnabled() && w->isVisibleTo(window);
}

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
