#pragma once
// Where the keyboard focus goes when the program, not the user, moves it: a page that comes up or
// changes its options, a control that the program disables or hides, a sheet, dialog or box
// that closes. It always lands on a control the user can see, never in a text field.

#include <QPointer>
#include <QWidget>

namespace platform {

// The control that takes the focus in window when the program places it. In a window with
// pages, the showing page's first Tab stop (an option array counts by its one stop: the member
// that is on, else the first that can be chosen), else the page's default button, else the
// panel's stand-in (the main window's Roll); in any other window, its first Tab stop. Null when
// there is none.
QWidget* FirstStop(QWidget* window);
// Puts the focus on FirstStop(window), when there is one.
void FocusFirstStop(QWidget* window);

// Notes that w, one of the program's own windows, has the keys or has been given them.
void NoteKeysIn(QWidget* w);
// The window that has the keys, else the program's window that they were last given to while it
// still shows (its activation may still be on its way); null when neither.
QWidget* KeysWindow();

// The keys' place before a wait for a person: the window that has them and its focused control.
// Give hands both back once the wait is over: not every window manager (nor none at all) gives
// the activation back to the window, and the keyboard would reach no window.
class KeyboardReturn {
 public:
  // window's own window; when window is null, the active window, or else the program's window
  // that had the keys last (its activation may still be on its way).
  explicit KeyboardReturn(QWidget* window = nullptr);
  // Activates the window and focuses its focused control (the one that had the focus, unless the
  // program has placed it since), or the window's first stop when that control can't take it.
  void Give() const;
  bool Holds(const QWidget* window) const { return window_ == window; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace platform
