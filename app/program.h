#pragma once
// The program's start, shared by main() and the start-up benchmark: one running Quorvant per
// user, which serves the files that later starts hand over.

#include "platform/local_socket.h"
#include "shell/app.h"

namespace quorvant {

// Hands the files named on app's command line to a Quorvant already running and returns false;
// or, when none answers, makes this one the running one (listening on server), runs start-up
// (the main window shown) and opens the files named, and returns true.
bool StartProgram(App& app, platform::LocalServer& server);

}  // namespace quorvant
