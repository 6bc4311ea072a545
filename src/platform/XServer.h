// The X server under the display (internal to the platform): waiting for its events without
// SDL's wake-up messages, and errors that a clean quit can meet.
#pragma once

struct SDL_Window;

namespace platform {

// Takes over Xlib's error handler before SDL connects, so that SDL hands errors on to it
// and puts it back last. Does nothing where Xlib is not installed.
void InstallXErrorHandler();
// From here on the program is ending: an X error is no reason to end it with status 1.
void XServerShutdownBegins();
// Waits at most timeoutMs for the X server to send the window's connection an event.
// False when the window is not on X (the caller waits in SDL's own way).
bool WaitForXEvents(SDL_Window* window, int timeoutMs);

}  // namespace platform
