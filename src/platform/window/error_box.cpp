// The error box: a modal message box where a real display is up, shown in a process of its own.
#include <SDL.h>

#include <cstring>

#include "ErrorBox.h"
#include "platform/present/X11ShmImage.h"
#include "platform/sound/MixerLibrary.h"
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

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& message) {
    if (!CanShowBox()) return;
    // SDL forks the box's process; a thread of ours running meanwhile could hold a lock the
    // child then waits on for ever.
    FinishLoadingMixer();
    FinishOpeningSharedPictureConnection();
    const BoxProcessWatch watch;
    if (!watch.Showable()) return;
    const std::string text = ErrorBoxText(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
