// The Wayland compositor under the display (internal to the platform): its loss.
#pragma once

struct SDL_Window;

namespace platform {

// Where the window's connection to the Wayland compositor broke (the compositor ended; SDL
// then gives a quit event, as for a close), ends the game at once, as the X server's loss
// does: status 1 and "ardisle: The connection to the Wayland compositor was lost." on stderr.
// Does nothing where it holds, or where the window is not on Wayland.
void EndIfCompositorLost(SDL_Window* window);

}  // namespace platform
