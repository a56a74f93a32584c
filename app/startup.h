#pragma once
// The program's start-up and its composition root: the one place where each layer is told how
// to reach the layers above it.

#include "shell/app.h"

namespace quorvant {

// The start-up sequence: the file type, the application object and its menu bar, the hooks of
// every layer, the menu bindings and (unless a test opens it itself) the main window.
void _Startup(App& app, bool makeDefaultView = true);

// Points the rules at the databases of the Resources folder and empties the store there, so that
// the store agrees with the empty form: whenever the store itself can be written, whatever state
// the rules database is in. A damaged or missing database is said once, in one message. The
// start-up runs it on the program's own Resources folder before the main window opens. Only the
// running program gets there: a start that handed its files over ended before.
void EmptyStoreAtStart(const QString& resources);

}  // namespace quorvant
