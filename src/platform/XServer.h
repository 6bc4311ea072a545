// The X server under the display (internal to the platform): errors that a clean quit can
// meet, and waiting until the server has caught up before a window goes away.
#pragma once

struct SDL_Window;

namespace platform {

// Takes over Xlib's error handler before SDL connects, so that SDL hands errors on to it
// and puts it back last. Does nothing where Xlib is not installed.
void InstallXErrorHandler();
// From here on the program is ending: an X error is no reason to end it with status 1.
void XServerShutdownBegins();
// Waits until the X server has handled every request so far, on the window's connection.
void SyncWithXServer(SDL_Window* window);

}  // namespace platform
