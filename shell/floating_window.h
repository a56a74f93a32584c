#pragma once
// Floating windows: top-level tool windows that stay above the main window. They carry no menu
// bar of their own; the menu shortcuts reach them through the main and log windows' bars.
// Escape and Ctrl+W close them.

#include <functional>

#include "platform/widgets/window.h"

namespace quorvant {

class FloatingWindow : public platform::Window {
 public:
  // A close box always; a minimise box when minimizable; never a zoom box.
  explicit FloatingWindow(bool minimizable);

 protected:
  // Building the window shows it.
  void Event_Open() override;
};

// A reference window reads the rules database when it activates and when the user chooses a row.
// A failing read reports itself in a message box, which takes the activation and gives it back
// once closed. That activation is not the user's: it refills nothing, or the window and its error
// box would take turns without end.
class ReferenceWindow : public FloatingWindow {
 public:
  ReferenceWindow();

 protected:
  // Runs a step that reads the rules database; every handler that reads goes through here.
  void RunLookup(const std::function<void()>& step);
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool busy_ = false;
  bool boxShown_ = false;
  bool backWhileBusy_ = false;
  bool skipActivation_ = false;
};

}  // namespace quorvant
