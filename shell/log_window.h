#pragma once
// The career log window: one read-only text area that holds the log, placed beside the main
// window like a drawer.

#include <QPointer>

#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"

namespace quorvant {

class Log : public platform::Window {
 public:
  Log();
  platform::TextArea* LogTextArea;
  // Shows the log attached beside the main window.
  void ShowAsDrawer();

 protected:
  void Event_Open() override;
  void Event_Close() override;
  void resizeEvent(QResizeEvent* e) override;
};

// Registers the log's part of the rules' window interface.
void RegisterLog();

}  // namespace quorvant

// The log window; built when none exists.
quorvant::Log* Log();
