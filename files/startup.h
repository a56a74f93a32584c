#pragma once
// The program's start-up: the file type, the application object's menus and bindings, the
// file commands, and (unless a test opens it itself) the main window.

#include "shell/app.h"

namespace FileModule {

void StartUp(quorvant::App& app, bool openMainWindow = true);

// Points the rules at the databases of the Resources folder and empties the store there; a
// damaged or missing database is said once, in one message. StartUp runs it (on the program's own
// Resources folder) before it opens the main window.
void EmptyStoreAtStart(const QString& resources);

}  // namespace FileModule
