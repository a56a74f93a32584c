// Must not build: a rules file that reaches for a window. The layering test compiles it as the
// rules are compiled and expects the widget headers to be out of reach.
#include "platform/widgets/controls.h"
