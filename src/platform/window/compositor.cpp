// The Wayland compositor's loss, said as the X server's is (x_server.cpp).
#include <SDL.h>
#include <SDL_syswm.h>
// Xlib's macro, which SDL_syswm.h brings, is a name of the display's events.
#undef None
#include <unistd.h>
#include <wayland-client.h>

#include "Compositor.h"

namespace platform {

void EndIfCompositorLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    if (!info.info.wl.display || wl_display_get_error(info.info.wl.display) == 0) return;
    static const char line[] = "ardisle: The connection to the Wayland compositor was lost.\n";
    (void)!write(STDERR_FILENO, line, sizeof line - 1);
    // As for the X server: no destructor runs while the audio thread mixes the sounds.
    _exit(1);
}

}  // namespace platform
