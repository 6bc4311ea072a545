// The X server under the display (internal to the platform): waiting for its events without
// SDL's wake-up messages, and errors that a clean quit can meet.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace platform {

// Takes over Xlib's error handler before SDL connects, so that SDL hands errors on to it
// and puts it back last. Does nothing where Xlib is not installed.
void InstallXErrorHandler();
// From here on the program is ending: an X error is no reason to end it with status 1.
void XServerShutdownBegins();
// The depth of the X screen (8, 15, 16, 24, 30, 32): the window's, read from SDL's own
// connection; without a window, the screen DISPLAY names, from a connection of its own (no
// other thread of ours may open one meanwhile). 0 where there is none.
int XScreenDepth(SDL_Window* window);
// The fewest bits a pixel of a screen the game draws on, and SDL's box can be read on: a
// screen of fewer has a colour map.
constexpr int LeastScreenDepth = 15;
// Watches the game's window on X: another program may destroy it. Does nothing elsewhere.
void WatchXWindow(SDL_Window* window);
// Whether the game's window is gone, destroyed by another program: event (an SDL_SYSWMEVENT,
// or null) is its DestroyNotify, or an error of the X server said so before.
bool XWindowDestroyed(const SDL_Event* event);
// Before SDL destroys the game's window: where another program destroyed it already, SDL's
// wait for it to be unmapped ends at once.
void BeforeDestroyingXWindow(SDL_Window* window);
// What a wait on the window's X connection came to.
enum class XWait : unsigned char {
    NotOnX,    // the window is not on X: nothing was waited for (the caller waits in SDL's way)
    TimedOut,  // the time ran out with nothing from the server and nothing held for reading
    Woken,     // events were held or arrived, the connection broke, or a signal came
};
// Waits at most timeoutMs for the X server to send the window's connection an event.
XWait WaitForXEvents(SDL_Window* window, int timeoutMs);
// The Xft.dpi of the X server's resources (xrdb) for the window's connection; 0 where the
// window is not on X or the server sets none.
int XftDpiOfWindow(SDL_Window* window);

}  // namespace platform
