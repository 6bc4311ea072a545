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
// Another program may destroy the game's window (xdotool, a window manager's kill): its
// DestroyNotify ends the game as a close does, and the errors of requests about the window
// that SDL made meanwhile are quiet. Any other X error ends the game with a line of ours:
// Xlib's default handler, which would print the raw request and exit, is never called.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "XServer.h"
#include "platform/present/PictureScale.h"
#include "platform/system/XLibraries.h"

namespace platform {

namespace {

std::atomic<bool> endingProgram{false};
std::atomic<unsigned long> gameWindow{0};  // the X window of the game's SDL window, once made
std::atomic<bool> gameWindowGone{false};
pid_t gamePid = 0;

// One line on standard error from the game's own process (the error box's process has a
// connection of its own, and just ends with its box), written with no lock taken.
void SayFromGame(const char* line, size_t length) {
    if (getpid() == gamePid) (void)!write(STDERR_FILENO, line, length);
}

int OnXError(::Display*, XErrorEvent* error) {
    const bool messageToGoneWindow = error->request_code == X_SendEvent && error->error_code == BadWindow;
    const unsigned long window = gameWindow;
    const bool aboutGameWindow = window != 0 && error->resourceid == window;
    if (aboutGameWindow && (error->error_code == BadWindow || error->error_code == BadDrawable)) gameWindowGone = true;
    if (messageToGoneWindow || endingProgram || gameWindowGone) return 0;
    char line[160];
    const int length = std::snprintf(line, sizeof line,
                                     "ardisle: The X server refused a request of the game (error %d, request %d.%d).\n",
                                     error->error_code, error->request_code, error->minor_code);
    SayFromGame(line, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1)));
    // As the connection's loss: no destructor runs while the audio thread mixes.
    _exit(1);
}

[[noreturn]] int OnConnectionLost(::Display*) {
    static const char line[] = "ardisle: The connection to the X server was lost.\n";
    SayFromGame(line, sizeof line - 1);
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
        x11->XSetErrorHandler(OnXError);
        return true;
    }();
    (void)installed;
}

void XServerShutdownBegins() { endingProgram = true; }

int XScreenDepth(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        ::Display* display = info.info.x11.display;
        return DefaultDepth(display, DefaultScreen(display));
    }
    const LibX11* x11 = X11();
    ::Display* display = x11 && !window ? x11->XOpenDisplay(nullptr) : nullptr;
    if (!display) return 0;
    const int depth = DefaultDepth(display, DefaultScreen(display));
    x11->XCloseDisplay(display);
    return depth;
}

void WatchXWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gameWindow = info.info.x11.window;
    // The X events as SDL reads them, among them the window's DestroyNotify, which SDL ignores.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void BeforeDestroyingXWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const LibX11* x11 = X11();
    if (!gameWindowGone || !x11 || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // SDL hides a window before destroying it, and where it takes the window for mapped (it
    // reads the attributes of a window that is gone, and with them what its stack held) it
    // waits for the window's UnmapNotify, which never comes: it finds this one at once.
    XEvent unmapped{};
    unmapped.type = UnmapNotify;
    unmapped.xunmap.display = info.info.x11.display;
    unmapped.xunmap.event = unmapped.xunmap.window = info.info.x11.window;
    x11->XPutBackEvent(info.info.x11.display, &unmapped);
}

bool XWindowDestroyed(const SDL_Event* sdlEvent) {
    const SDL_SysWMmsg* message = sdlEvent && sdlEvent->type == SDL_SYSWMEVENT ? sdlEvent->syswm.msg : nullptr;
    if (message && message->subsystem == SDL_SYSWM_X11) {
        const XEvent& event = message->msg.x11.event;
        if (event.type == DestroyNotify && event.xdestroywindow.window == gameWindow) gameWindowGone = true;
    }
    return gameWindowGone;
}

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

int XftDpiOfWindow(SDL_Window* window) {
    const LibX11* x11 = X11();
    if (!window || !x11) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    // The resources as the root window held them when the connection opened.
    const char* resources = x11->XResourceManagerString(info.info.x11.display);
    return resources ? XftDpiOf(resources) : 0;
}

}  // namespace platform
