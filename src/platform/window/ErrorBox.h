// The error box the player sees when an error ends what the game was doing.
#pragma once

#include <string>

namespace platform {

// Shows the error box (a modal message box with an error icon where a display exists), in
// a process of its own that no other thread of ours runs beside (the caller closes the sound
// device). A quit signal closes it; none is shown once one came.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace platform
