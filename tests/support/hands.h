#pragma once
// The user's hand on a window: clicks at a place of a window's content, each press going to
// whatever control is there at that moment (the first click of a pair may change the page), and
// actions through the accessibility interface.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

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

// Runs an accessible action on w ("Press", "Toggle"); false when w doesn't offer it. A push
// button's press clicks it after a short animation, which is waited for.
inline bool DoAccessibleAction(QWidget* w, const QString& action) {
  QAccessibleInterface* iface = Accessible(w);
  if (!iface || !iface->actionInterface()) return false;
  if (!iface->actionInterface()->actionNames().contains(action)) return false;
  auto* push = qobject_cast<QPushButton*>(w);
  if (!push) {
    iface->actionInterface()->doAction(action);
    return true;
  }
  QSignalSpy clicked(push, &QAbstractButton::clicked);
  iface->actionInterface()->doAction(action);
  if (clicked.isEmpty()) clicked.wait(1000);
  return true;
}

}  // namespace testing_support
