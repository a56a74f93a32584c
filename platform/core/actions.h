#pragma once
// The user's actions: every press, choice, menu command, window event and open request runs
// through Dispatch. A failure that must end an action at once (the store damaged or gone under
// it) is thrown as an ActionFailure where it is found; the action's dispatch shows it once, with
// the beep, and nothing after the failed step runs. An action is whole or nothing: its store
// operations make one transaction, committed when it ends, and a failure rolls it back and puts
// back the working state that the keepers kept at its start.

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// What an action keeps of the program's working state at its start, to put back when it fails:
// each keeper takes its part (a layer's globals, the windows' controls) and returns what puts that
// part back. Set at start-up, one for each layer that holds such state.
using ActionKeeper = std::function<std::function<void()>()>;
extern std::vector<ActionKeeper> ActionKeepers;

// Runs one action of the user: the keepers' state taken, f run, its store transaction committed;
// on a failure the transaction rolled back, the state put back, and the beep and the one message.
// Within an action (a change event that its own code caused, called back by Qt) it runs f, and a
// failure waits for RaiseWaitingFailure instead of unwinding through Qt's frames; the rest of
// that call does nothing more. Within a sheet's loop, see NestedActions. False when a failure
// ended f (or, for an action of its own, its commit), or Quit came while it ran.
bool Dispatch(const std::function<void()>& f);

// Whether an action is under way: its handler runs, or it waits in a sheet's loop.
bool InAction();

// Quit has come while an action is under way: the action ends storing nothing. When its handler
// returns, its store transaction is rolled back and the working state put back, without a
// message, so that a step that a sheet's wait left half done leaves nothing behind. Nothing
// happens outside an action.
void AbandonAction();

// Throws the failure that a handler called back by Qt within the action left waiting, once that
// Qt call has returned to our own code; nothing when none waits. Whatever calls into Qt in a way
// that runs our handlers calls it afterwards (an action's dispatch does so at its end as well).
void RaiseWaitingFailure();

// While a nested event loop runs within an action (a sheet waiting for its answer), the actions of
// its controls are dispatched on their own, as parts of the waiting action: they join its store
// transaction and keep no state of their own. A failure in one of them ends the loop through
// endLoop, and Finish throws it again once the loop has returned, so that the waiting action stops
// as well, is undone whole, and its dispatch shows the one message.
class NestedActions {
 public:
  explicit NestedActions(std::function<void()> endLoop);
  NestedActions(const NestedActions&) = delete;
  NestedActions& operator=(const NestedActions&) = delete;
  ~NestedActions();
  // A control's action failed: the loop ends, and Finish throws the first such failure.
  void Fail(const ActionFailure& failure);
  void Finish();

 private:
  std::function<void()> endLoop_;
  std::optional<ActionFailure> failure_;
  int outerDepth_;
  NestedActions* outer_;
  bool finished_ = false;
};

}  // namespace platform
