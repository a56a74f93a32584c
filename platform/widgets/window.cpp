#include "platform/widgets/window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStandardPaths>

#include "platform/core/actions.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/focus.h"
#include "platform/widgets/held_keys.h"
#include "platform/widgets/seams.h"
#include "platform/widgets/waiting.h"

namespace platform {

Window::Window() : content_(new QWidget(this)) {
  InstallHeldKeyGuard();
  content_->setProperty("quorvantContent", true);
  content_->setObjectName("Content");
  setCentralWidget(content_);
  if (MenuInstaller) MenuInstaller(this);
}

void Window::SetContentSize(int width, int height, bool fixed) {
  if (fixed) {
    content_->setFixedSize(width, height);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    content_->resize(width, height);
    adjustSize();
  } else {
    content_->setMinimumSize(64, 64);
    // The content area gets the size; the menu bar, when the window has one, comes on top.
    int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(width, height + bar);
  }
}

void Window::CenterOnScreen() {
  if (QScreen* s = QApplication::primaryScreen()) {
    QRect r = s->availableGeometry();
    QSize size = sizeHint().expandedTo(this->size());
    move(r.center() - QPoint(size.width() / 2, size.height() / 2));
  }
}

void Window::closeEvent(QCloseEvent* e) {
  // A close whose event failed (the main window's reset refused by the store) leaves the window
  // open with the one message, as any failed action leaves things as they were.
  if (!Dispatch([this] { Event_Close(); })) {
    e->ignore();
    return;
  }
  if (hideOnClose_) {
    e->accept();
    return;
  }
  closing_ = true;
  setAttribute(Qt::WA_DeleteOnClose);
  e->accept();
}

static bool isReturn(const QKeyEvent* e) {
  return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

void Window::keyPressEvent(QKeyEvent* e) {
  if (isReturn(e)) {
    for (PushButton* b : content_->findChildren<PushButton*>()) {
      if (b->IsDefaultButton() && b->isVisibleTo(content_) && b->isEnabled()) {
        b->click();
        return;
      }
    }
  }
  QMainWindow::keyPressEvent(e);
}

bool Window::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    NoteKeysIn(this);
    Dispatch([this] { Event_Activate(); });
  }
  return QMainWindow::event(e);
}

void Window::SetClosedByKeys() {
  auto* closeKeys = new QAction(this);
  closeKeys->setObjectName("CloseByKeys");
  closeKeys->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  closeKeys->setShortcutContext(Qt::WindowShortcut);
  connect(closeKeys, &QAction::triggered, this, [this] { close(); });
  addAction(closeKeys);
}

void Window::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (e->spontaneous()) return;
  if (QApplication::activeWindow() != this) opener_ = KeyboardReturn();
  // A window that shows while none of the program's has the keys, nor is on its way to them,
  // takes them: without a window manager nobody else gives them to it. A window that an action
  // shows on its way (the log that a reset builds) leaves them to the window the action gives
  // them to, whose activation may not have come yet.
  if (QWidget* keys = KeysWindow(); !keys || (keys == this && !isActiveWindow())) {
    activateWindow();
    NoteKeysIn(this);
  }
  // Left to itself, Qt would give a new window's focus to its first stop in creation order
  // (the main window's name field) or to nothing.
  QWidget* f = focusWidget();
  if (!f || !f->isEnabled() || !f->isVisibleTo(this)) FocusFirstStop(this);
}

void Window::hideEvent(QHideEvent* e) {
  QMainWindow::hideEvent(e);
  if (e->spontaneous() || Quitting()) return;
  QWidget* active = QApplication::activeWindow();
  if ((active == this || !active) && !opener_.Holds(this)) opener_.Give();
}

bool Window::focusNextPrevChild(bool next) {
  // Disabling or hiding the control with the focus comes here too: Qt would hand the focus on
  // down the Tab order, out of the page and into the name field. The page keeps it; while a
  // press or a page change is under way, that places it once, at its end.
  QWidget* f = focusWidget();
  if (f && f != this && !CanKeepFocus(f, this)) {
    if (!FocusWaits(this)) FocusFirstStop(this);
    return true;
  }
  return QMainWindow::focusNextPrevChild(next);
}

Sheet::Sheet(QWidget* parent, bool cancellable) : QDialog(parent), cancellable_(cancellable) {
  InstallHeldKeyGuard();
  if (!cancellable_) setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void Sheet::CloseSheet() {
  closing_ = true;
  done(QDialog::Accepted);
  hide();
  deleteLater();
}

void Sheet::reject() {
  if (cancellable_) {
    closing_ = true;
    QDialog::reject();
    deleteLater();
  }
}

void Sheet::closeEvent(QCloseEvent* e) {
  if (closing_ || cancellable_) {
    QDialog::closeEvent(e);
  } else {
    e->ignore();
  }
}

void Sheet::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  QWidget* f = focusWidget();
  if (f && f->isEnabled() && f->isVisibleTo(this)) return;
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void ShowSheet(Sheet* sheet, QWidget* parent) {
  QPointer<Sheet> guard(sheet);
  QPointer<QWidget> window(parent ? parent->window() : nullptr);
  const KeyboardReturn keys(window);
  NestedActions actions([guard] {
    if (guard && !guard->IsClosing()) guard->CloseSheet();
  });
  seams().ShowModalWithin(sheet, parent);
  if (guard && !guard->IsClosing()) guard->CloseSheet();
  // The keys go back to the window the sheet lay over and the control that had them.
  keys.Give();
  Answered();
  actions.Finish();
}

Sheet* ShowingSheet() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* sheet = dynamic_cast<Sheet*>(w);
    if (sheet && sheet->isVisible() && !sheet->IsClosing()) return sheet;
  }
  return nullptr;
}

static bool quitting = false;

void Quit() {
  quitting = true;
  // The step that a sheet's wait left half done stores nothing, and no command runs any more.
  AbandonAction();
  ForgetWaitingCommands();
  QApplication::exit(0);
}

bool Quitting() {
  return quitting;
}

void ResumeAfterQuit() {
  quitting = false;
}

QString DocumentsFolder() {
  // Qt names ~/Documents even where there is none, and a file dialog given a missing folder
  // opens in the current one, which may be anything (the source checkout after ./run.sh).
  const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!d.isEmpty() && QFileInfo(d).isDir()) return QDir(d).absolutePath();
  return QDir::homePath();
}

}  // namespace platform
