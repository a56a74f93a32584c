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
  if (depth > 0) {
    // Called back by Qt: after a failure the rest of Qt's call runs no more of the action.
    if (waiting) return false;
    try {
      f();
    } catch (const ActionFailure& failure) {
      waiting = failure;
      return false;
    }
    return true;
  }
  // A sheet's control acts for the action that waits for the sheet: that one keeps and commits.
  const bool own = nested == nullptr;
  std::vector<std::function<void()>> putBack;
  if (own) {
    for (const ActionKeeper& keep : ActionKeepers)
      if (keep) putBack.push_back(keep());
    BeginActionTransaction();
  }
  ++depth;
  try {
    f();
    RaiseWaitingFailure();
    // A commit that fails is the action's failure like any other.
    if (own) EndActionTransaction(true);
  } catch (const ActionFailure& failure) {
    if (!own) {
      waiting.reset();
      depth = 0;
      // Told after the loop: the sheet's own action ends here, the one that waits for it later.
      if (!nested->failure_) nested->failure_ = failure;
      if (nested->endLoop_) nested->endLoop_();
      return false;
    }
    EndActionTransaction(false);
    waiting.reset();
    // Still within the action: what putting back causes runs no handler as a new action.
    for (auto it = putBack.rbegin(); it != putBack.rend(); ++it)
      if (*it) (*it)();
    waiting.reset();
    depth = 0;
    ShowFailure(failure);
    return false;
  } catch (...) {
    if (own) EndActionTransaction(false);
    waiting.reset();
    depth = 0;
    throw;
  }
  depth = 0;
  return true;
}

NestedActions::NestedActions(std::function<void()> endLoop)
    : endLoop_(std::move(endLoop)), outerDepth_(depth), outer_(nested) {
  depth = 0;
  nested = this;
}

NestedActions::~NestedActions() {
  if (finished_) return;
  depth = outerDepth_;
  nested = outer_;
}

void NestedActions::Finish() {
  finished_ = true;
  depth = outerDepth_;
  nested = outer_;
  if (failure_) throw *failure_;
}

}  // namespace platform
