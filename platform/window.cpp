/*
 * Provides a main window whose widgets sit in one content area, a dialog that can refuse
 * dismissal, and a documents folder lookup. Window routes Qt's close, activation and Return key
 * events to hooks and the default button. Both types delete themselves once closed, so they must
 * live on the heap; a Window with hideOnClose_ set is only hidden.
 */
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStandardPaths>

#include "platform/controls.h"

namespace platform {

Window::Window() : content_(new QWidget(this)) {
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
    // The larger of hint and current size counts in each dimension, so a window still smaller than
    // its layout wants is centred for the bigger size.
    QSize size = sizeHint().expandedTo(this->size());
    move(r.center() - QPoint(size.width() / 2, size.height() / 2));
  }
}

void Window::closeEvent(QCloseEvent* e) {
  Event_Close();
  if (hideOnClose_) {
    e->accept();
    return;
  }
  closing_ = true;
  // Set only past the hideOnClose_ return, because Qt deletes the window once this close is
  // accepted.
  setAttribute(Qt::WA_DeleteOnClose);
  e->accept();
}

void Window::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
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
  if (e->type() == QEvent::WindowActivate) Event_Activate();
  return QMainWindow::event(e);
}

Sheet::Sheet(QWidget* parent, bool cancellable) : QDialog(parent), cancellable_(cancellable) {
  if (!cancellable_) setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void Sheet::CloseSheet() {
  // Set before done() so that closeEvent no longer refuses, even when the sheet is not
  // cancellable.
  closing_ = true;
  done(QDialog::Accepted);
  hide();
  // Deletion waits for the event loop, so a handler running inside the sheet can finish first.
  deleteLater();
}

void Sheet::reject() {
  // Escape arrives here too; without cancellable_ it does nothing and the sheet stays open.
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

QString DocumentsFolder() {
  QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return d.isEmpty() ? QDir::homePath() : d;
}

}  // namespace platform
