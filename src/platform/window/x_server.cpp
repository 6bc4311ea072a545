// Waiting for X events, and X errors at the end. SDL_WaitEventTimeout wakes itself up: an
// event dispatched while it waits (the window's close, the key that picks "Exit") makes SDL
// send its own window a wake-up message over a second connection to the server. The game then
// destroys the window on the first connection, and the server, which serves its clients in
// its own order, sometimes handles the destroy first. The error arrives when SDL closes the
// second connection at the end, and Xlib's default handler prints a BadWindow on X_SendEvent
// and exits with status 1 (about one quit in a hundred). So the loop waits on the connection
// itself (SDL only polls, and sends nothing), and an X error about a message to a window that
// is gone, or any X error once the program ends, is quiet.
// The connection's loss (the server ended) ends the game at once with a line of ours: Xlib's
// own handler would exit through the static destructors, which free the sounds while the
// audio thread still mixes them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "XServer.h"
#include "platform/system/XLibraries.h"

namespace platform {

namespace {

XErrorHandler previousHandler = nullptr;
std::atomic<bool> endingProgram{false};

int OnXError(::Display* display, XErrorEvent* error) {
    const bool messageToGoneWindow = error->request_code == X_SendEvent && error->error_code == BadWindow;
    if (messageToGoneWindow || endingProgram) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

pid_t gamePid = 0;

[[noreturn]] int OnConnectionLost(::Display*) {
    // The error box's process has a connection of its own; it just ends with its box.
    if (getpid() == gamePid) {
        static const char line[] = "ardisle: The connection to the X server was lost.\n";
        (void)!write(STDERR_FILENO, line, sizeof line - 1);
    }
    // No destructor runs, and every other thread (the audio thread mixing the sounds) stops
    // with the process, before anything it reads is freed.
    _exit(1);
}

}  // namespace

// libX11 is the library SDL loads itself; it stays loaded, and with it our handlers.
void InstallXErrorHandler() {
    static const bool installed = [] {
        const LibX11* x11 = X11();
        if (!x11) return false;
        gamePid = getpid();
        x11->XSetIOErrorHandler(OnConnectionLost);
        previousHandler = x11->XSetErrorHandler(OnXError);
        return true;
    }();
    (void)installed;
}

void XServerShutdownBegins() { endingProgram = true; }

XWait WaitForXEvents(SDL_Window* window, int timeoutMs) {
    const LibX11* x11 = X11();
    if (!window || !x11) return XWait::NotOnX;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return XWait::NotOnX;
    ::Display* display = info.info.x11.display;
    // As SDL's own wait: the requests still buffered go out, and what the connection already
    // holds is read first. That includes events Xlib's transport took off the socket while it
    // waited for a reply (the present's sync): they no longer make the connection readable.
    if (x11->XEventsQueued(display, QueuedAfterFlush) > 0) return XWait::Woken;
    pollfd connection{x11->XConnectionNumber(display), POLLIN, 0};
    // A signal ends the wait early (EINTR); SDL turns SIGINT and SIGTERM into a quit event.
    // A broken connection is readable too (POLLHUP): the pump that follows meets its loss.
    return poll(&connection, 1, timeoutMs) == 0 ? XWait::TimedOut : XWait::Woken;
}

}  // namespace platform
