#pragma once
// The program's emblem, the star over the smile on a navy disc in a gold ring, as on the logo:
// drawn at any size on a transparent ground, for the window icon and the installed icons.

#include <QIcon>
#include <QImage>

namespace quorvant {

// The emblem in a square of size pixels.
QImage DrawEmblem(int size);
// The program's icon: the emblem at the usual icon sizes, each drawn when first asked for.
QIcon ProgramIcon();

}  // namespace quorvant
