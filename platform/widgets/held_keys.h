#pragma once
// A held Return, Enter or Space presses once, in every window and sheet, however the X server
// reports the key's repeats.

namespace platform {

// Installs the guard on the application once; every window and sheet calls it when it is made.
void InstallHeldKeyGuard();

}  // namespace platform
