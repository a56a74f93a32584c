#include "platform/core/actions.h"

#include "platform/core/core_seams.h"
#include "platform/core/database.h"

namespace platform {

std::vector<ActionKeeper> ActionKeepers;

namespace {
int depth = 0;
NestedActions* nested = nullptr;
// The failure of a handler that Qt called within the action, until our own code raises it.
std::optional<ActionFailure> waiting;
// Quit came while the action was under way: it ends storing nothing.
bool abandoned = false;

// One level deeper into the action for its life, back out however it ends.
class Deeper {
 public:
  Deeper() { ++depth; }
  ~Deeper() { --depth; }
  Deeper(const Deeper&) = delete;
  Deeper& operator=(const Deeper&) = delete;
};

// A change event that the action's own code caused, called back by Qt: after a failure the rest
// of Qt's call runs no more of the action, and the failure waits for our own code to raise it.
bool RunWithinAction(const std::function<void()>& f) {
  if (waiting) return false;
  try {
    f();
  } catch (const ActionFailure& failure) {
    waiting = failure;
    return false;
  }
  return true;
}

// A sheet's control acts for the action that waits for the sheet, which keeps and commits; a
// failure ends the sheet's loop, and the waiting action hears it once the loop has returned.
bool RunForWaitingAction(const std::function<void()>& f) {
  const Deeper inAction;
  try {
    f();
    RaiseWaitingFailure();
  } catch (const ActionFailure& failure) {
    waiting.reset();
    nested->Fail(failure);
    return false;
  } catch (...) {
    waiting.reset();
    throw;
  }
  return true;
}

using PutBack = std::vector<std::function<void()>>;

PutBack TakeKeepers() {
  PutBack putBack;
  for (const ActionKeeper& keep : ActionKeepers)
    if (keep) putBack.push_back(keep());
  return putBack;
}

// Undoes an action that won't be kept: its transaction rolled back, its state put back. Called
// still within the action, so that what putting back causes runs no handler as a new action.
void Undo(const PutBack& putBack) {
  EndActionTransaction(false);
  waiting.reset();
  for (auto it = putBack.rbegin(); it != putBack.rend(); ++it)
    if (*it) (*it)();
  waiting.reset();
}

// An action of its own: the keepers' state taken, f run in one store transaction, committed; on a
// failure undone, with the one message; after a Quit undone without a word.
bool RunOwnAction(const std::function<void()>& f) {
  const PutBack putBack = TakeKeepers();
  abandoned = false;
  BeginActionTransaction();
  std::optional<ActionFailure> failed;
  {
    const Deeper inAction;
    try {
      f();
      RaiseWaitingFailure();
      // A commit that fails is the action's failure like any other.
      if (!abandoned) {
        EndActionTransaction(true);
        return true;
      }
    } catch (const ActionFailure& failure) {
      failed = failure;
    } catch (...) {
      EndActionTransaction(false);
      waiting.reset();
      abandoned = false;
      throw;
    }
    Undo(putBack);
  }
  // A program on its way out shows no box.
  const bool quit = abandoned;
  abandoned = false;
  if (failed && !quit) ShowFailure(*failed);
  return false;
}

}  // namespace

void RaiseWaitingFailure() {
  if (!waiting) return;
  const ActionFailure failure = *waiting;
  waiting.reset();
  throw failure;
}

void ShowFailure(const ActionFailure& failure) {
  coreSeams().Beep();
  coreSeams().MsgBox(failure.Message());
}

bool Dispatch(const std::function<void()>& f) {
  if (!f) return true;
  if (depth > 0) return RunWithinAction(f);
  if (nested) return RunForWaitingAction(f);
  return RunOwnAction(f);
}

bool InAction() {
  return depth > 0 || nested != nullptr;
}

void AbandonAction() {
  if (InAction()) abandoned = true;
}

NestedActions::NestedActions(std::function<void()> endLoop)
    : endLoop_(std::move(endLoop)), outerDepth_(depth), outer_(nested) {
  // From zero, the sheet's own actions count as outermost and catch their own failures.
  depth = 0;
  nested = this;
}

NestedActions::~NestedActions() {
  if (finished_) return;
  depth = outerDepth_;
  nested = outer_;
}

void NestedActions::Fail(const ActionFailure& failure) {
  // Told after the loop: the sheet's own action ends here, the one that waits for it later.
  if (!failure_) failure_ = failure;
  if (endLoop_) endLoop_();
}

void NestedActions::Finish() {
  finished_ = true;
  // Restored before the throw, so that the waiting action goes on at its own depth.
  depth = outerDepth_;
  nested = outer_;
  if (failure_) throw *failure_;
}

}  // namespace platform
