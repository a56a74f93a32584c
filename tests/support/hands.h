#pragma once
// The user's hand on a window: clicks at a place of a window's content, each press going to
// whatever control is there at that moment (the first click of a pair may change the page), and
// actions through the accessibility interface.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

// The control under p (content coordinates), or the content itself.
inline QWidget* ControlAt(QWidget* content, QPoint p) {
  QWidget* w = content->childAt(p);
  return w ? w : content;
}

inline QPoint LocalTo(QWidget* w, QWidget* content, QPoint p) {
  return w->mapFromGlobal(content->mapToGlobal(p));
}

// A click, spaced from the one before as QTest spaces its clicks: no double click.
inline void ClickAt(QWidget* content, QPoint p) {
  QWidget* w = ControlAt(content, p);
  QTest::mouseClick(w, Qt::LeftButton, {}, LocalTo(w, content, p));
}

// A double click as the platform delivers it: press, release, double click, release.
inline void DoubleClickAt(QWidget* content, QPoint p) {
  QWidget* w = ControlAt(content, p);
  QTest::mousePress(w, Qt::LeftButton, {}, LocalTo(w, content, p));
  QTest::mouseRelease(w, Qt::LeftButton, {}, LocalTo(w, content, p));
  w = ControlAt(content, p);
  QTest::mouseDClick(w, Qt::LeftButton, {}, LocalTo(w, content, p));
  QTest::mouseRelease(w, Qt::LeftButton, {}, LocalTo(w, content, p));
}

// Two clicks as quick as a double click that the platform did not pair: QTest spaces its
// clicks a double-click interval apart, so its clock is wound back between them.
inline void QuickClicksAt(QWidget* content, QPoint p) {
  ClickAt(content, p);
  QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
  ClickAt(content, p);
}

inline QAccessibleInterface* Accessible(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w);
}

// Runs an accessible action on w ("Press", "Toggle"); false when w doesn't offer it. The action
// answers at once and clicks the button after (a push button after a short animation), which is
// waited for.
inline bool DoAccessibleAction(QWidget* w, const QString& action) {
  QAccessibleInterface* iface = Accessible(w);
  if (!iface || !iface->actionInterface()) return false;
  if (!iface->actionInterface()->actionNames().contains(action)) return false;
  auto* button = qobject_cast<QAbstractButton*>(w);
  if (!button) {
    iface->actionInterface()->doAction(action);
    return true;
  }
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  iface->actionInterface()->doAction(action);
  if (clicked.isEmpty()) clicked.wait(1000);
  return true;
}

// ---- A held key, as the X platform reports it ----

// One event of a key: its press or release, the server's time in ms, Qt's repeat flag.
struct KeyAt {
  QEvent::Type type;
  quint64 time;
  bool flagged = false;
  // A release that only the server's event shows: Qt drops it, for the window it went to is gone.
  bool unseen = false;
};

// A key held for a while; the steps that the user's presses take where the press acts (Return on
// a default button) and where the press and its release make a click (Space on a button).
struct HeldKey {
  const char* name;
  std::vector<KeyAt> events;
  int presses;
  int clicks;
};

// What X sends while Return or Space is held: the repeats flagged when Qt finds each repeat's
// press queued behind its release; unflagged when the program or the server is busy (a release
// and a press of one time for each repeat, or a few ms apart, or under detectable auto-repeat
// presses alone). Every way ends with the key's release.
inline std::vector<HeldKey> HeldKeys() {
  constexpr QEvent::Type P = QEvent::KeyPress, R = QEvent::KeyRelease;
  return {
      {"pressed and released once", {{P, 100}, {R, 180}}, 1, 1},
      {"held, its repeats flagged",
       {{P, 100}, {R, 600, true}, {P, 600, true}, {R, 640, true}, {P, 640, true}, {R, 900}},
       1,
       1},
      {"held while busy: each repeat a release and a press of one time",
       {{P, 100}, {R, 600}, {P, 600}, {R, 640}, {P, 640}, {R, 680}, {P, 680}, {R, 1600}},
       1,
       1},
      {"held while busy: each repeat's press a millisecond or a few after its release",
       {{P, 100}, {R, 600}, {P, 601}, {R, 640}, {P, 643}, {R, 680}, {P, 690}, {R, 1600}},
       1,
       1},
      {"held while busy: the repeats presses alone",
       {{P, 100}, {P, 600}, {P, 640}, {P, 680}, {P, 720}, {R, 1600}},
       1,
       1},
      {"held with repeats of both kinds, then pressed again",
       {{P, 100},
        {R, 600},
        {P, 600},
        {P, 640},
        {R, 700, true},
        {P, 700, true},
        {R, 900},
        {P, 1200},
        {R, 1280}},
       2,
       2},
      {"pressed twice quickly", {{P, 100}, {R, 160}, {P, 190}, {R, 250}}, 2, 2},
      // The first press, never released here, made no click.
      {"pressed again long after a press whose release went elsewhere",
       {{P, 100}, {P, 9000}, {R, 9080}},
       2,
       1},
      {"tapped, its release sent to a box the press closed, then pressed again soon",
       {{P, 100}, {R, 112, false, true}, {P, 700}, {R, 780}},
       2,
       1},
  };
}

// Sends key's events as the platform delivers them: each to the window that has the keyboard
// (through its platform window, which hands it to the focus widget), after the events before it
// have been handled.
inline void SendAsThePlatform(Qt::Key key, const std::vector<KeyAt>& events) {
  const QString text = key == Qt::Key_Space ? " " : "\r";
  // The X key codes of a usual keyboard.
  const quint32 code = key == Qt::Key_Space ? 65 : key == Qt::Key_Enter ? 104 : 36;
  for (const KeyAt& e : events) {
    QApplication::processEvents();
    if (e.unseen) {
      // The X protocol's key release, as the platform reads it: type, key code, sequence, time.
      unsigned char bytes[32] = {3, static_cast<unsigned char>(code)};
      const quint32 time = quint32(e.time);
      std::memcpy(bytes + 4, &time, sizeof time);
      qintptr result = 0;
      QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", bytes,
                                                              &result);
      continue;
    }
    for (int i = 0; i < 100 && !QApplication::activeWindow(); ++i) QTest::qWait(10);
    QWidget* active = QApplication::activeWindow();
    ASSERT_NE(active, nullptr) << "no window takes the keys";
    QKeyEvent k(e.type, key, Qt::NoModifier, code, 0, 0, text, e.flagged);
    k.setTimestamp(e.time);
    QApplication::sendEvent(active->windowHandle(), &k);
  }
  QApplication::processEvents();
}

// A person answering the dialogs and boxes that the Qt seams show: every 10 ms the first step
// left is tried on the modal window that has the keys, and is done once it returns true. A step
// that finds its window not yet as it waits for returns false and is tried again.
class ModalHand {
 public:
  using Step = std::function<bool(QWidget* modal)>;
  explicit ModalHand(std::deque<Step> steps) : steps_(std::move(steps)) {
    // Tried from the event loop, not from the timer's own call: a step whose press opens a box
    // waits in the box's loop, where the timer must go on to the next step.
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { QTimer::singleShot(0, &timer_, [this] { Try(); }); });
    timer_.start(10);
  }
  size_t Left() const { return steps_.size(); }

 private:
  void Try() {
    QWidget* modal = QApplication::activeModalWidget();
    if (steps_.empty() || !modal || QApplication::activeWindow() != modal) return;
    // A step that waited in a box while the steps after it were done is not done again.
    const size_t at = done_;
    const Step step = steps_.front();
    if (step(modal) && done_ == at) {
      steps_.pop_front();
      ++done_;
    }
  }
  std::deque<Step> steps_;
  size_t done_ = 0;
  QTimer timer_;
};

// A key pressed as the user does: to the popup that is open, else to the control with the focus.
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* to = QApplication::activePopupWidget();
  if (!to) to = QApplication::focusWidget();
  QTest::keyClick(to ? to : window, key, modifiers);
}

}  // namespace testing_support
