// X errors and shutdown. SDL wakes a loop that waits for events by sending its own window
// a message over a second connection to the server, also when the event that woke it was
// the window's close. The server may handle that message after the window is destroyed
// (about one quit in fifty), and Xlib's default handler then prints a BadWindow error and
// exits with status 1. So: the server catches up before a window is destroyed, and an error
// about a message to a window that is gone, or any error while the program ends, is quiet.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <atomic>

#include "XServer.h"

namespace platform {

namespace {

using ErrorHandler = int (*)(::Display*, XErrorEvent*);

ErrorHandler previousHandler = nullptr;
std::atomic<bool> endingProgram{false};
int (*syncDisplay)(::Display*, Bool) = nullptr;

int OnXError(::Display* display, XErrorEvent* error) {
    const bool messageToGoneWindow = error->request_code == X_SendEvent && error->error_code == BadWindow;
    if (messageToGoneWindow || endingProgram) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void InstallXErrorHandler() {
    static const bool installed = [] {
        // The library SDL loads itself; it stays loaded, and with it the handler.
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!xlib) return false;
        auto setHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
        syncDisplay = reinterpret_cast<int (*)(::Display*, Bool)>(dlsym(xlib, "XSync"));
        if (!setHandler) return false;
        previousHandler = setHandler(OnXError);
        return true;
    }();
    (void)installed;
}

void XServerShutdownBegins() { endingProgram = true; }

void SyncWithXServer(SDL_Window* window) {
    if (!window || !syncDisplay) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    syncDisplay(info.info.x11.display, False);
}

}  // namespace platform
