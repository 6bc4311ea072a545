// The SDL driver of a subsystem, chosen by the platform before the subsystem starts.
#pragma once

#include <string>

namespace platform {

// dummy: SDL's dummy driver, whatever the environment names. Otherwise the driver the player
// names in the hint's environment variable, or for video VideoDriversToTry's, or SDL's own.
void ChooseSdlDriver(const char* hint, bool dummy);

// The video drivers SDL tries in order, given the SDL_VIDEODRIVER, WAYLAND_DISPLAY and
// DISPLAY variables (null when unset): the player's list as it is; where a Wayland display
// is named, Wayland first and X11 when it cannot connect (a desktop session names both, and
// SDL alone would take XWayland); else empty, for SDL's own order.
std::string VideoDriversToTry(const char* requested, const char* waylandDisplay, const char* display);

// Whether SDL will start its X11 video driver first, given the same variables: the one
// tried first, or X11 where only an X display is named.
bool X11DriverWillRun(const char* requested, const char* waylandDisplay, const char* display);

// From the start of SDL's Wayland video driver on: libraries it loads (the window
// decorations' drawing and fonts) hold fontconfig objects to the end of the process, so
// fontconfig must not be finished there.
void FontconfigIsShared();
bool FontconfigSharedToTheEnd();

// The screen number of an X display name ("host:display.screen"); 0 when it names none.
int XScreenOf(const char* display);

// Tells the libraries below SDL to skip set-up the game has no use for, once, before SDL's
// first subsystem starts and before the platform starts a thread of its own (the
// environment cannot be changed safely while another thread reads it: libjpeg and
// fontconfig read it on the loading threads).
void PrepareSdlEnvironment();

}  // namespace platform
