#include "platform/widgets/waiting.h"

#include <QApplication>
#include <QThread>
#include <deque>

#include "platform/core/actions.h"
#include "platform/widgets/window.h"

namespace platform {

namespace {

// In the order they came.
std::deque<std::function<void()>> waiting;

void RunLater();

// Runs the first waiting command once no answer is awaited any more.
void RunFirst() {
  if (AnswerAwaited() || waiting.empty()) return;
  const std::function<void()> command = waiting.front();
  waiting.pop_front();
  // Its own transaction and its own failure's message.
  Dispatch(command);
  RunLater();
}

// Queued: the handler that waited for the answer finishes its work first.
void RunLater() {
  if (!waiting.empty()) QMetaObject::invokeMethod(qApp, RunFirst, Qt::QueuedConnection);
}

}  // namespace

QWidget* AwaitedWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return ShowingSheet();
}

bool AnswerAwaited() {
  return AwaitedWindow() != nullptr || QThread::currentThread()->loopLevel() > 1 || InAction();
}

void WhenAnswered(std::function<void()> command) {
  if (!command) return;
  if (AnswerAwaited() || !waiting.empty())
    waiting.push_back(std::move(command));
  else
    Dispatch(command);
}

int WaitingCommands() {
  return int(waiting.size());
}

void Answered() {
  RunLater();
}

void ForgetWaitingCommands() {
  waiting.clear();
}

}  // namespace platform
