#pragma once
// The program's start-up and its composition root: the one place where each layer is told how
// to reach the layers above it.

#include "shell/app.h"

namespace quorvant {

// The start-up sequence: the file type, the application object and its menu bar, the hooks of
// every layer, the menu bindings and (unless a test opens it itself) the main window.
void _Startup(App& app, bool makeDefaultView = true);

}  // namespace quorvant
