#pragma once
// Commands that wait for an answer. While a sheet, box or dialog waits for the user, the handler
// that showed it is in the middle of its work: a menu command or an open request run then would
// join that action (its transaction, its failure) or work on a character half made. It waits
// instead, and runs once the answer has come, as an action of its own.

#include <functional>

class QWidget;

namespace platform {

// The sheet, box or dialog that waits for the user's answer, or null.
QWidget* AwaitedWindow();

// Whether a command run now would come in the middle of another's work: a sheet, box or dialog
// waits for its answer, an event loop runs within a handler, or an action is under way.
bool AnswerAwaited();

// Runs command as an action of its own: now, unless an answer is awaited or commands that came
// before it still wait; else from the event loop once the answer has come, after those.
void WhenAnswered(std::function<void()> command);

// The commands that wait.
int WaitingCommands();

// A wait for the user has ended (a sheet closed, a box or dialog answered): the waiting commands
// run from the event loop, after the handler that waited has finished. A wait still going on (the
// answer came from inside another sheet's loop) ends in an answer of its own, which asks again.
void Answered();

// Quit: the waiting commands are dropped with the program.
void ForgetWaitingCommands();

}  // namespace platform
