#pragma once
// The windows' part of what a user's action keeps at its start and puts back when it fails.

#include <functional>

namespace platform {

// Takes the state of every control of the open windows (texts, the log's lines and bold ranges,
// values of check boxes and radio members, popup and list rows and choices, enabled and hidden
// flags, pages shown) and returns what puts it back, with no change event or action run by
// putting it back. Controls gone by then are passed over; a window built since has its text
// areas emptied, as they were built.
std::function<void()> KeepWindows();

}  // namespace platform
