// The error box: a modal message box where a real display is up, shown in a process of its own.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "ErrorBox.h"
#include "XServer.h"
#include "platform/present/X11ShmImage.h"
#include "platform/system/Error.h"
#include "platform/system/Signals.h"

namespace platform {

namespace {

// A modal box would block a test or a headless run for ever, so it is shown only where
// a real video driver is up.
bool CanShowBox() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return false;
    return SDL_GetNumVideoDisplays() > 0;
}

// SDL draws its box on X in the screen's own pixels: with a colour map it cannot be read.
bool ScreenCanShowBox() {
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return true;
    const int depth = XScreenDepth(nullptr);
    return depth == 0 || depth >= LeastScreenDepth;
}

// As many characters as the screen has room for, at most BoxColumns: SDL's box takes about
// nine pixels a character, and its margins.
size_t ColumnsForScreen() {
    constexpr int pixelsPerCharacter = 9, margins = 80;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) != 0) return BoxColumns;
    return std::clamp<size_t>(static_cast<size_t>(std::max(0, screen.w - margins) / pixelsPerCharacter), 20,
                              BoxColumns);
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& message) {
    if (!CanShowBox()) return;
    // SDL forks the box's process; a thread of ours running meanwhile could hold a lock the
    // child then waits on for ever.
    FinishOpeningSharedPictureConnection();
    if (!ScreenCanShowBox()) return;
    const BoxProcessWatch watch;
    if (!watch.Showable()) return;
    const std::string text = BoxText(ErrorBoxText(message), ColumnsForScreen());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
