#include "shell/app.h"

namespace quorvant {

// The About window and the reference windows arrive with their own code; until then the
// commands are handled and do nothing.
bool App::_AboutMenuItem_Action() { return true; }
bool App::_ShowSkillsMenuItem_Action() { return true; }
bool App::_ShowRanksMenuItem_Action() { return true; }

}  // namespace quorvant
