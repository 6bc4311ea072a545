// SDL's drivers through its hints: an environment variable beats an ordinary hint, so the
// dummy driver is set with the overriding priority and a real device drops it again.
#include <SDL.h>
#include <strings.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SdlDrivers.h"

namespace platform {

void ChooseSdlDriver(const char* hint, bool dummy) {
    if (dummy) {
        SDL_SetHintWithPriority(hint, "dummy", SDL_HINT_OVERRIDE);
        return;
    }
    SDL_ResetHint(hint);
    if (std::strcmp(hint, SDL_HINT_VIDEODRIVER) != 0) return;
    // An ordinary hint: the environment's variable, where the player sets one, still wins.
    const std::string drivers =
        VideoDriversToTry(std::getenv("SDL_VIDEODRIVER"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
    if (!drivers.empty()) SDL_SetHint(hint, drivers.c_str());
}

namespace {
std::atomic<bool> fontconfigShared{false};
}  // namespace

void FontconfigIsShared() { fontconfigShared = true; }
bool FontconfigSharedToTheEnd() { return fontconfigShared; }

std::string VideoDriversToTry(const char* requested, const char* waylandDisplay, const char* display) {
    (void)display;  // SDL's own order tries X11 first, and its variable names the server
    if (requested && *requested) return requested;
    if (waylandDisplay && *waylandDisplay) return "wayland,x11";
    return "";
}

bool X11DriverWillRun(const char* requested, const char* waylandDisplay, const char* display) {
    const std::string tried = VideoDriversToTry(requested, waylandDisplay, display);
    if (tried.empty()) return display && *display;
    requested = tried.c_str();
    // SDL tries the drivers of a comma-separated list in order; the first one is what a
    // player who sets the variable expects to run.
    const std::string list(requested);
    const std::string first = list.substr(0, list.find(','));
    return strcasecmp(first.c_str(), "x11") == 0;
}

int XScreenOf(const char* display) {
    if (!display) return 0;
    const char* colon = std::strrchr(display, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    if (!dot || dot[1] < '0' || dot[1] > '9') return 0;
    char* end = nullptr;
    const long screen = std::strtol(dot + 1, &end, 10);
    return *end == '\0' && screen >= 0 && screen < 256 ? static_cast<int>(screen) : 0;
}

void PrepareSdlEnvironment() {
    static const bool prepared = [] {
        // SDL opens X's input method for text entry, which the game has none of, and the
        // input method first parses the locale's table of compose sequences (half a megabyte,
        // about 7 ms) before the window can open. With an empty table it opens at once, and
        // no dead key swallows a key press. Only for X: xkbcommon, which SDL's Wayland
        // driver uses, reads the same variable and reports an empty file as an error.
        if (X11DriverWillRun(std::getenv("SDL_VIDEODRIVER"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")))
            setenv("XCOMPOSEFILE", "/dev/null", 1);
        // SDL connects to the session bus as its first subsystem starts. Where no bus is
        // known, neither in the environment nor at its usual place in the runtime folder,
        // libdbus would run dbus-launch to find or start one (a fork and an exec, over a
        // millisecond, and maybe a bus daemon left running); an address that names no bus
        // makes it give up at once. The game uses nothing on the bus.
        // The toplevel's app id is the desktop file's name (packaging/ardisle.desktop), whatever
        // the executable is called: the compositor shows the launcher's icon and groups the
        // window with it. SDL reads it from the environment; a player's own value stays.
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", "ardisle", 0);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        struct stat bus {};
        const bool busAtRuntime =
            runtime && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
        if (!busAtRuntime) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
        return true;
    }();
    (void)prepared;
}

}  // namespace platform
