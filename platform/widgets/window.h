#pragma once
// Windows as the program builds them: a fixed or resizable content area in points, centred,
// with Open, Activate and Close events; Return presses the default button of the showing page
// (a held Return, Enter or Space presses once, in every window and sheet). A window opens with the
// focus on its first stop and, when it goes, gives the keys back to the window that had them
// (platform/widgets/focus.h).
// Sheets are dialogs modal over the main window; one without Cancel can't be dismissed.

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "platform/core/files.h"
#include "platform/widgets/focus.h"

namespace platform {

class Window : public QMainWindow {
 public:
  Window();
  // Puts the application's menus on each new window (set once at start-up).
  static inline std::function<void(QMainWindow*)> MenuInstaller;
  // The area the window's controls lie in; their coordinates are relative to it.
  QWidget* Content() const { return content_; }
  void SetContentSize(int width, int height, bool fixed);
  void CenterOnScreen();
  // Runs the Open event; the window's accessor calls it once the window is built.
  void Open() { Event_Open(); }
  // Closing destroys the window (unless it hides instead); the accessor then builds a new one.
  bool IsClosing() const { return closing_; }
  // A window that hides instead of being destroyed on close keeps its state.
  void SetHideOnClose(bool on) { hideOnClose_ = on; }
  // Escape and Ctrl+W close the window, as its close box does.
  void SetClosedByKeys();

 protected:
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual void Event_Activate() {}
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QWidget* content_;
  // The window that had the keys when this one showed; it gets them back when this one goes.
  KeyboardReturn opener_;
  bool closing_ = false;
  bool hideOnClose_ = false;
};

// A sheet opens with the focus on its first Tab stop; Return presses its default button.
class Sheet : public QDialog {
 public:
  explicit Sheet(QWidget* parent, bool cancellable = false);
  QWidget* Content() { return this; }
  // Closes and destroys the sheet from code (its Select button).
  void CloseSheet();
  bool IsClosing() const { return closing_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool cancellable_;
  bool closing_ = false;
};

// Shows sheet modally within parent, through the seams, and returns once it has closed. A sheet
// that its own button did not close (its wait ended by Quit) is closed unanswered.
void ShowSheet(Sheet* sheet, QWidget* parent);
// The sheet that is showing and waits for its answer, or null.
Sheet* ShowingSheet();

// Quit ends every event loop at once, a sheet's own loop among them. The handler that waited for
// the sheet then finds Quitting() and takes no further step, and no control acts any more; the
// action under way is undone when it returns (AbandonAction), and no waiting command runs.
void Quit();
bool Quitting();
// For a process that goes on after a Quit (a test): the controls act again.
void ResumeAfterQuit();

// The accessor pattern: the open window, or a new one built and opened.
template <class T>
T* SingleInstance(QPointer<T>& slot) {
  if (!slot || slot->IsClosing()) {
    slot = new T();
    slot->Open();
  }
  return slot.data();
}

// The folder that the file dialogs start in (the other paths are in platform/files.h): the user's
// Documents folder where there is one, else the home folder.
QString DocumentsFolder();

}  // namespace platform
