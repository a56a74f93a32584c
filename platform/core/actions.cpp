/*
 * Runs the user's actions, counting depth so that a failure in an inner call passes up to the
 * outermost one, which shows it or hands it to the waiting NestedActions.
 */
#include "platform/core/actions.h"

#include "platform/core/core_seams.h"

namespace platform {

namespace {
int depth = 0;
NestedActions* nested = nullptr;
}  // namespace

void ShowFailure(const ActionFailure& failure) {
  coreSeams().Beep();
  coreSeams().MsgBox(failure.Message());
}

void Dispatch(const std::function<void()>& f) {
  if (!f) return;
  if (depth > 0) {
    f();
    return;
  }
  ++depth;
  try {
    f();
  } catch (const ActionFailure& failure) {
    depth = 0;
    if (nested) {
      // Told after the loop: the sheet's own action ends here, the one that waits for it later.
      if (!nested->failure_) nested->failure_ = failure;
      if (nested->endLoop_) nested->endLoop_();
      return;
    }
    ShowFailure(failure);
    return;
  }
  depth = 0;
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

void NestedActions::Finish() {
  finished_ = true;
  // Restored before the throw, so that the waiting action goes on at its own depth.
  depth = outerDepth_;
  nested = outer_;
  if (failure_) throw *failure_;
}

}  // namespace platform
