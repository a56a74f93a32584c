#pragma once
// The program's start, shared by main() and the start-up benchmark: one running Quorvant per
// user, which serves the files that later starts hand over.

#include "platform/widgets/local_socket.h"
#include "shell/app.h"

namespace quorvant {

// The files named on the command line, as absolute paths.
QStringList NamedFiles();
// Hands files to a Quorvant already running and returns false; or, when none answers, makes
// this one the running one, listening on server, and returns true.
bool BecomeTheRunningOne(App& app, platform::LocalServer& server, const QStringList& files);
// Start-up proper: the file type, the menus, the main window shown; then the files opened.
void OpenWindows(App& app, const QStringList& files);

}  // namespace quorvant
