// libX11 and libXext, opened at run time (internal to the platform): the game links no X
// library and runs where there is none (a Wayland-only desktop). One table of each for the
// run, shared by the X server's handlers and the shared picture. Xlib's macros (None,
// Status, ...) come with it: include it after the game's own headers.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "SharedLibrary.h"

// clang-format off
#define ARDISLE_LIBX11_FUNCTIONS(FUNCTION)                             \
    FUNCTION(XOpenDisplay, decltype(&::XOpenDisplay))                  \
    FUNCTION(XCloseDisplay, decltype(&::XCloseDisplay))                \
    FUNCTION(XDisplayString, decltype(&::XDisplayString))              \
    FUNCTION(XConnectionNumber, decltype(&::XConnectionNumber))        \
    FUNCTION(XCreateGC, decltype(&::XCreateGC))                        \
    FUNCTION(XFreeGC, decltype(&::XFreeGC))                            \
    FUNCTION(XSync, decltype(&::XSync))                                \
    FUNCTION(XFlush, decltype(&::XFlush))                              \
    FUNCTION(XEventsQueued, decltype(&::XEventsQueued))                \
    FUNCTION(XCheckTypedEvent, decltype(&::XCheckTypedEvent))          \
    FUNCTION(XPutBackEvent, decltype(&::XPutBackEvent))                \
    FUNCTION(XGetWindowAttributes, decltype(&::XGetWindowAttributes))  \
    FUNCTION(XGetImage, decltype(&::XGetImage))                        \
    FUNCTION(XCreateImage, decltype(&::XCreateImage))                  \
    FUNCTION(XPutImage, decltype(&::XPutImage))                        \
    FUNCTION(XSetErrorHandler, decltype(&::XSetErrorHandler))          \
    FUNCTION(XSetIOErrorHandler, decltype(&::XSetIOErrorHandler))      \
    FUNCTION(XResourceManagerString, decltype(&::XResourceManagerString))

#define ARDISLE_LIBXEXT_FUNCTIONS(FUNCTION)                            \
    FUNCTION(XShmQueryExtension, decltype(&::XShmQueryExtension))      \
    FUNCTION(XShmGetEventBase, decltype(&::XShmGetEventBase))          \
    FUNCTION(XShmCreateImage, decltype(&::XShmCreateImage))            \
    FUNCTION(XShmAttach, decltype(&::XShmAttach))                      \
    FUNCTION(XShmDetach, decltype(&::XShmDetach))                      \
    FUNCTION(XShmPutImage, decltype(&::XShmPutImage))
// clang-format on

namespace platform {

ARDISLE_FUNCTION_TABLE(LibX11, ARDISLE_LIBX11_FUNCTIONS);
ARDISLE_FUNCTION_TABLE(LibXext, ARDISLE_LIBXEXT_FUNCTIONS);

// The tables, looked up on the first call from whichever thread; null where the library, or
// one of the functions, is missing.
const LibX11* X11();
const LibXext* Xext();

}  // namespace platform
