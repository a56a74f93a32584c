#pragma once
// The user's actions: every press, choice, menu command, window event and open request runs
// through Dispatch. A failure that must end an action at once (the store damaged or gone under
// it) is thrown as an ActionFailure where it is found; the action's dispatch shows it once, with
// the beep, and nothing after the failed step runs.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace platform {

class ActionFailure {
 public:
  explicit ActionFailure(QString message) : message_(std::move(message)) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// The beep and the failure's message, as a dispatch shows them.
void ShowFailure(const ActionFailure& failure);

// Runs one action of the user. Within an action (a change event that its own code caused) it just
// runs f: a failure then ends the whole action, not only the inner part.
void Dispatch(const std::function<void()>& f);

// While a nested event loop runs within an action (a sheet waiting for its answer), the actions of
// its controls are dispatched on their own. A failure in one of them ends the loop through
// endLoop, and Finish throws it again once the loop has returned, so that the waiting action stops
// as well and its dispatch shows the one message.
class NestedActions {
 public:
  explicit NestedActions(std::function<void()> endLoop);
  NestedActions(const NestedActions&) = delete;
  NestedActions& operator=(const NestedActions&) = delete;
  ~NestedActions();
  void Finish();

 private:
  friend void Dispatch(const std::function<void()>& f);
  std::function<void()> endLoop_;
  std::optional<ActionFailure> failure_;
  int outerDepth_;
  NestedActions* outer_;
  bool finished_ = false;
};

}  // namespace platform
