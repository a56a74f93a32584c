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

// While a press of the user's runs (a push button, a check box, a radio member), the focus on a
// control of its window that the press disables or hides waits there, unseen, until the press
// ends, when it goes once to the window's first stop; a page that the press sets places it as
// soon as the last page shows (PagePanel). A screen reader hears one focus event, never a
// control on the way; when the page that the press showed leaves the focus where it was, it is
// told of that control once all the same.
class PressFocus {
 public:
  explicit PressFocus(QWidget* control);
  PressFocus(const PressFocus&) = delete;
  PressFocus& operator=(const PressFocus&) = delete;
  ~PressFocus();

 private:
  QPointer<QWidget> window_;
  int pagesShown_;
  int focusMoves_;
};
// Notes that a page change has ended, its last page showing with the focus placed.
void NotePageShown();
// Whether the focus in w's window waits for a press or a page change to place it.
bool FocusWaits(const QWidget* w);
// Whether w can keep the focus in window: enabled and not hidden.
bool CanKeepFocus(const QWidget* w, const QWidget* window);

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
