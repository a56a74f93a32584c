#pragma once
// The program's start-up: the file type, the application object's menus and bindings, the
// file commands, and (unless a test opens it itself) the main window.

#include "shell/app.h"

namespace FileModule {

void StartUp(quorvant::App& app, bool openMainWindow = true);

}  // namespace FileModule
