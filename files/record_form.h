#pragma once
// Page setup and the printed one-page record form of the character on screen.

#include "platform/widgets/printing.h"

namespace RecordForm {

// Draws the form of the character in the main window and the store.
void Draw(platform::PageCanvas& canvas);

// The File menu's Page Setup and Print commands; both always handled.
bool PageSetup();
bool Print();

}  // namespace RecordForm
