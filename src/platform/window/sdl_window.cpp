// The display's SDL window: connecting to the video system, and the window brought up in
// the mode asked for (a resizable window at the desktop's scale or the size the player left
// it, or full screen at the desktop's bounds) with its caption and icon.
#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SdlWindow.h"
#include "XServer.h"
#include "platform/present/PictureScale.h"
#include "platform/present/X11ShmImage.h"
#include "platform/system/Error.h"
#include "platform/system/SdlDrivers.h"

namespace platform {

namespace {

// SDL turns SIGINT and SIGTERM into a quit event; a hang-up (the terminal closed) ends the
// game the same way. raise is safe in a signal handler.
void HangUpAsTerminate(int) { std::raise(SIGTERM); }

}  // namespace

SdlWindow::Window::~Window() {
    Presenter.reset();
    if (!Handle) return;
    BeforeDestroyingXWindow(Handle);
    SDL_DestroyWindow(Handle);
}

SdlWindow::~SdlWindow() {
    if (opened_) XServerShutdownBegins();
    window_.reset();
    if (opened_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Open() {
    if (opened_) return;
    PrepareSdlEnvironment();
    ChooseSdlDriver(SDL_HINT_VIDEODRIVER, dummyDriver_);
    // The window surface path; SDL would otherwise present through (software) GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    InstallXErrorHandler();
    // Through XRandR SDL lists an X server's screens from screen 0 and opens its windows
    // there, whatever screen DISPLAY names; without it SDL lists that screen alone. Each
    // screen of a server of several is one monitor, so nothing else is lost.
    if (XScreenOf(std::getenv("DISPLAY")) > 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error(std::string("No display available: ") + SDL_GetError());
    // A hang-up that the caller ignores (nohup) stays ignored, as SDL does for SIGINT.
    struct sigaction hangUp {};
    struct sigaction previous {};
    hangUp.sa_handler = HangUpAsTerminate;
    sigemptyset(&hangUp.sa_mask);
    if (sigaction(SIGHUP, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL)
        sigaction(SIGHUP, &hangUp, nullptr);
    // Without an X server SDL falls back to drivers that show nothing; only a run
    // that asks for one of them by name gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (invisible && (!requested || std::strcmp(requested, driver) != 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("No display available: no X server or Wayland display to open a window on");
    }
    wayland_ = driver && std::strcmp(driver, "wayland") == 0;
    if (wayland_) FontconfigIsShared();
    if (driver && std::strcmp(driver, "x11") == 0) OpenSharedPictureConnectionAhead();
    opened_ = true;
}

void SdlWindow::BringUp(const WindowMode& mode) {
    Open();
    // One window for the whole run: a bring-up after a take-down changes the window that
    // is there (its place, its id and the task bar's entry stay), or makes the first one.
    const bool changed = window_ ? ChangeMode(mode) : MakeWindow(mode);
    if (!changed) {
        // The display stays down, but the window stays open in the other mode, so that the
        // player can still switch back or close the game.
        WindowMode other = mode;
        other.FullScreen = !mode.FullScreen;
        if (window_)
            ChangeMode(other);
        else
            MakeWindow(other);
        throw Error(DisplayModeError);
    }
    if (mode.Caption != caption_) SDL_SetWindowTitle(window_->Handle, mode.Caption.c_str());
    caption_ = mode.Caption;
    window_->Presenter->Invalidate();
    FindRefreshRate();
    active_ = true;
    // SDL starts its text events with the video; the game asks for them where it wants text.
    TypeText(false);
}

void SdlWindow::TakeDown() {
    // The window stays for the bring-up that follows (a change of mode); it goes with the
    // backend at the end of the program.
}

bool SdlWindow::MakeWindow(const WindowMode& mode) {
    // On Wayland the frames go to the compositor's shared memory, without GL, unless the
    // player names a renderer of SDL's (SDL_RENDER_DRIVER, opengl or opengles2 there).
    const char* renderer = std::getenv("SDL_RENDER_DRIVER");
    const bool throughRenderer = wayland_ && renderer && *renderer;
    // On Wayland SDL's sizes are the compositor's units, and the window's pixels as many as the
    // output's scale asks for (SDL sets the surface's buffer scale): the picture is drawn in
    // device pixels, crisp. On X11 a new window stays hidden until its size is known (the
    // desktop's scale is read through its connection). On Wayland it is made at 640 x 480
    // units, the picture at the output's scale: one made hidden and shown later got
    // decorations of half its width on weston at scale 2.
    Uint32 flags = (mode.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP
                    : wayland_      ? 0
                                    : SDL_WINDOW_HIDDEN) |
                   (throughRenderer ? SDL_WINDOW_OPENGL : 0) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Rect place{centred, centred, Width, Height};
    // Full screen is made at the desktop's own bounds: without a window manager (a bare X
    // server) nobody else grows the window, and SDL would draw a desktop-sized picture
    // into a 640 x 480 window.
    if (mode.FullScreen && SDL_GetDisplayBounds(0, &place) != 0) place = SDL_Rect{centred, centred, Width, Height};
    SDL_Window* handle = SDL_CreateWindow(mode.Caption.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!handle) return false;
    window_ = std::make_unique<Window>();
    window_->Handle = handle;
    caption_ = mode.Caption;
    SetWindowIcon(handle, mode.IconFile);
    if (!wayland_) {
        WatchXWindow(handle);
        window_->Presenter = MakeX11Presenter(handle);
    } else if (!throughRenderer)
        window_->Presenter = MakeWaylandShmPresenter(handle);
    if (wayland_ && !window_->Presenter) window_->Presenter = MakeWaylandPresenter(handle);
    if (!window_->Presenter) {
        const int depth = wayland_ ? 0 : XScreenDepth(handle);
        window_.reset();
        // A screen of a colour map (8 bits a pixel, PseudoColor or StaticColor) has no format
        // the frames convert into: said as such, and no other mode is tried.
        if (depth > 0 && depth < LeastScreenDepth)
            throw Error(Format("The screen has %d bits a pixel; the game draws on a screen of %d bits a pixel or more",
                               depth, LeastScreenDepth));
        return false;
    }
    fullScreen_ = mode.FullScreen;
    SizeNewWindow(mode);
    return true;
}

int SdlWindow::PixelRatio() const {
    int w = 0, h = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_->Handle, &w, &h);
    SDL_GetWindowSizeInPixels(window_->Handle, &pixelW, &pixelH);
    return w > 0 && pixelW >= w ? pixelW / w : 1;
}

void SdlWindow::SizeNewWindow(const WindowMode& mode) {
    SDL_Window* handle = window_->Handle;
    const int ratio = PixelRatio();
    // The least size: the picture at 1x in device pixels.
    SDL_SetWindowMinimumSize(handle, (Width + ratio - 1) / ratio, (Height + ratio - 1) / ratio);
    SDL_Rect work{0, 0, 0, 0};
    const int index = SDL_GetWindowDisplayIndex(handle);
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &work) != 0) work = SDL_Rect{0, 0, 0, 0};
    // The work area in device pixels (SDL gives it in its window units).
    const int workW = work.w * ratio, workH = work.h * ratio;
    DesktopScale desktop;
    if (wayland_) desktop.OutputScale = ratio;
    desktop.GdkScale = ScaleNamed(std::getenv("GDK_SCALE"));
    desktop.XftDpi = XftDpiOfWindow(handle);
    PixelSize size = OpeningWindowSize(AskedScale(desktop), workW, workH);
    desktopWidth_ = size.Width;
    desktopHeight_ = size.Height;
    // The size the player left it at, where it is no less than the least and the work area
    // holds it.
    if (mode.Width >= Width && mode.Height >= Height && (workW <= 0 || (mode.Width <= workW && mode.Height <= workH)))
        size = PixelSize{mode.Width, mode.Height};
    restoreWidth_ = (size.Width + ratio - 1) / ratio;
    restoreHeight_ = (size.Height + ratio - 1) / ratio;
    if (!mode.FullScreen) {
        int w = 0, h = 0;
        SDL_GetWindowSize(handle, &w, &h);
        if (w != restoreWidth_ || h != restoreHeight_) SDL_SetWindowSize(handle, restoreWidth_, restoreHeight_);
        if ((SDL_GetWindowFlags(handle) & SDL_WINDOW_HIDDEN) != 0) {
            const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(index < 0 ? 0 : index));
            SDL_SetWindowPosition(handle, centred, centred);
            SDL_ShowWindow(handle);
        }
        NoteWindowedSize();
    }
}

void SdlWindow::NoteWindowedSize() {
    if (fullScreen_ || !window_ || (SDL_GetWindowFlags(window_->Handle) & SDL_WINDOW_FULLSCREEN) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_->Handle, &w, &h);
    if (w <= 0 || h <= 0) return;
    windowedWidth_ = w;
    windowedHeight_ = h;
    SDL_GetWindowSize(window_->Handle, &restoreWidth_, &restoreHeight_);
}

bool SdlWindow::WindowSize(int& width, int& height) const {
    if (windowedWidth_ <= 0) return false;
    const bool desktops = windowedWidth_ == desktopWidth_ && windowedHeight_ == desktopHeight_;
    width = desktops ? 0 : windowedWidth_;
    height = desktops ? 0 : windowedHeight_;
    return true;
}

bool SdlWindow::ChangeMode(const WindowMode& mode) {
    if (mode.FullScreen == fullScreen_) return true;
    SDL_Window* handle = window_->Handle;
    if (mode.FullScreen) {
        // A window manager that frames the window also takes it to full screen and back to
        // where it was. Without one (a bare X server) the window is taken to the desktop's
        // bounds here, as a new full-screen window is made, and put back by hand.
        int top = 0;
        byHand_ = !wayland_ && (SDL_GetWindowBordersSize(handle, &top, nullptr, nullptr, nullptr) != 0 || top == 0);
        SDL_Rect bounds;
        const int index = SDL_GetWindowDisplayIndex(handle);
        if (byHand_ && SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) == 0) {
            SDL_GetWindowPosition(handle, &windowedX_, &windowedY_);
            SDL_SetWindowBordered(handle, SDL_FALSE);
            SDL_SetWindowPosition(handle, bounds.x, bounds.y);
            SDL_SetWindowSize(handle, bounds.w, bounds.h);
        }
        if (SDL_SetWindowFullscreen(handle, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            RestoreWindowed();
            return false;
        }
    } else {
        if (SDL_SetWindowFullscreen(handle, 0) != 0) return false;
        RestoreWindowed();
    }
    fullScreen_ = mode.FullScreen;
    return true;
}

void SdlWindow::RestoreWindowed() {
    SDL_Window* handle = window_->Handle;
    // An X window manager gives back the size and place the window had by itself, but may
    // take longer than SDL waits for it; SDL then holds the full-screen place as the
    // window's, and a size set here would move the window there.
    if (!byHand_ && !wayland_) return;
    SDL_SetWindowSize(handle, restoreWidth_, restoreHeight_);
    if (!byHand_) return;
    SDL_SetWindowBordered(handle, SDL_TRUE);
    SDL_SetWindowPosition(handle, windowedX_, windowedY_);
}

void SdlWindow::FindRefreshRate() {
    SDL_DisplayMode displayMode;
    int index = SDL_GetWindowDisplayIndex(window_->Handle);
    refreshRate_ = FallbackRefreshRate;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &displayMode) == 0 && displayMode.refresh_rate > 0)
        refreshRate_ = displayMode.refresh_rate;
}

bool SdlWindow::PaintNow(const Surface& presented, const Rect& part) {
    return window_ && window_->Presenter->PaintNow(presented, part);
}

bool SdlWindow::FindAndPaintChangesNow(const Surface& frame, Surface& presented, const Rect& area,
                                       std::vector<Rect>& changes) {
    return window_ && window_->Presenter->FindAndPaintChangesNow(frame, presented, area, changes);
}

const char* SdlWindow::PresentPath() const {
    return window_ && window_->Presenter->HasPresented() ? window_->Presenter->PresentPath() : "none";
}

uint64_t SdlWindow::RectanglesSent() const { return window_ ? window_->Presenter->RectanglesSent() : 0; }

void SdlWindow::Present(Surface& presented, const std::vector<Rect>& changes) {
    if (!window_) return;
    WindowPresenter& presenter = *window_->Presenter;
    if (!changes.empty() || presenter.NeedsWhole() || presenter.HasUnshown()) presenter.Present(presented, changes);
}

bool SdlWindow::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    return window_ && window_->Presenter->WindowPixels(rgb, width, height);
}

}  // namespace platform
