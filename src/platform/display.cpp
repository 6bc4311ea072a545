// The display over an SDL window (or a dummy's stand-in): up and down, the 640 x 480
// RGB565 screen presented through the window's own surface (no GL), scaled with black bars
// in full screen.
#include "Display.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <utility>

#include "Error.h"
#include "FrameStages.h"
#include "Input.h"
#include "PixelRows.h"
#include "Presenter.h"
#include "SdlDrivers.h"
#include "X11ShmImage.h"
#include "XServer.h"

namespace platform {

namespace {

const char* const modeError = "Display mode cannot be changed (640x480 16bit)";

// SDL turns SIGINT and SIGTERM into a quit event; a hang-up (the terminal closed) ends the
// game the same way. raise is safe in a signal handler.
void HangUpAsTerminate(int) { std::raise(SIGTERM); }

}  // namespace

// The display's window over SDL, on the machine's video driver or on SDL's dummy one.
class SdlWindow final : public WindowBackend {
public:
    SdlWindow(Display& display, bool dummyDriver) : display_(display), dummyDriver_(dummyDriver) {}
    ~SdlWindow() override;
    void Open() override;
    void BringUp() override;
    void TakeDown() override { DestroyWindow(); }
    bool PaintNow(const Surface& presented, const Rect& part) override;
    void Present(Surface& presented, const std::vector<Rect>& changes) override;
    const char* PresentPath() const override;
    uint64_t RectanglesSent() const override;
    bool PollEvent(Event& event) override;
    bool WaitEvent(Event& event, int timeoutMs) override;
    bool IsActive() const override { return active_; }
    int RefreshRate() const override { return refreshRate_; }
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const override;

private:
    static constexpr int Width = Display::Width;
    static constexpr int Height = Display::Height;
    struct Window;

    bool Translate(const void* sdlEvent, Event& event);
    // Reads what the X server sent; costs system calls, so done once a wake-up.
    void Pump();
    // The next event SDL already holds, without pumping.
    bool NextEvent(Event& event);
    void CreateWindow();
    void DestroyWindow();

    Display& display_;
    bool dummyDriver_;
    bool opened_ = false;
    uint64_t lastPump_ = 0;
    bool active_ = true;
    int refreshRate_ = 60;
    std::unique_ptr<Window> window_;
};

struct SdlWindow::Window {
    SDL_Window* Handle = nullptr;
    SDL_Surface* Stage = nullptr;  // the frame in the window surface's format, for scaling
    bool NeedsPresent = true;      // exposed or new: present even an unchanged frame
    Uint32 TablesFormat = SDL_PIXELFORMAT_UNKNOWN;
    bool HasTables = false;  // false: a window format the tables cannot serve, SDL converts
    ConversionTables Tables;
    Presenter Painter{Tables};
    std::vector<Rect> Written;
    std::vector<SDL_Rect> Rects;
    // The window's picture as the frame's parts are painted into it, and how many were.
    PixelTarget FrameTarget;
    size_t PartsPainted = 0;
    bool Presented = false;
    uint64_t RectanglesSent = 0;
    // The picture shared with the X server, where it can be made; else SDL's window surface.
    std::unique_ptr<X11ShmImage> Shared;
    bool SharingRefused = false;

    bool Share();
    bool PaintNow(const Surface& picture, const Rect& part);
    void Present(Surface& picture, const std::vector<Rect>& changes);
    void PresentShared(Surface& picture, const std::vector<Rect>& changes, bool painted);
    void PresentWhole(Surface& picture);

    ~Window() {
        Shared.reset();  // before its window goes
        if (Stage) SDL_FreeSurface(Stage);
        if (Handle) SDL_DestroyWindow(Handle);
    }
};

namespace {

// The tables for a window format of four bytes a pixel with 8-bit colour channels.
bool BuildTables(Uint32 format, ConversionTables& tables) {
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    if (!f) return false;
    const bool usable = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
    if (usable) tables = TablesFor(f->Rshift, f->Gshift, f->Bshift, f->Amask);
    SDL_FreeFormat(f);
    return usable;
}

}  // namespace

bool WindowToDisplayPixel(int windowW, int windowH, int& x, int& y) {
    const Rect place = PictureRect(windowW, windowH);
    const int inX = x - place.Left, inY = y - place.Top;
    if (inX < 0 || inY < 0 || inX >= place.Width() || inY >= place.Height()) return false;  // on a black bar
    x = inX * Display::Width / place.Width();
    y = inY * Display::Height / place.Height();
    return true;
}

// The shared picture at the window's size, made again when the size changed; false where
// there is none (the window surface serves).
bool SdlWindow::Window::Share() {
    if (SharingRefused) return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(Handle, &width, &height);
    if (Shared && Shared->Width() == width && Shared->Height() == height) return true;
    Shared.reset();
    Shared = X11ShmImage::Create(Handle, width, height);
    SharingRefused = !Shared;
    if (!Shared) return false;
    Tables = Shared->Tables();
    NeedsPresent = true;
    return true;
}

bool SdlWindow::Window::PaintNow(const Surface& picture, const Rect& part) {
    if (PartsPainted == 0 && Share()) {
        if (NeedsPresent) return false;
        SplitStages::Turn(Stage::Present);  // the wait for the server to have read the last frame
        FrameTarget = Shared->Pixels();
        SplitStages::Turn(Stage::Convert);
        if (!Painter.ReadyForParts(FrameTarget)) return false;
        Written.clear();
    } else if (PartsPainted == 0) {
        SDL_Surface* target = SDL_GetWindowSurface(Handle);
        if (!target || target->format->format != TablesFormat || !HasTables || NeedsPresent || SDL_MUSTLOCK(target))
            return false;
        FrameTarget = PixelTarget{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
        if (!Painter.ReadyForParts(FrameTarget)) return false;
        Written.clear();
    }
    Painter.DrawPart(picture, part, FrameTarget, Written);
    ++PartsPainted;
    return true;
}

// Brings the window up to date: only the changed parts, unless it needs the whole.
void SdlWindow::Window::Present(Surface& picture, const std::vector<Rect>& changes) {
    const size_t painted = std::exchange(PartsPainted, 0);
    if (Share()) {
        PresentShared(picture, changes, painted > 0 && painted == changes.size());
        return;
    }
    Presented = true;
    if (painted > 0 && painted == changes.size()) {
        RectanglesSent += Written.size();
        const StageTimer timer(Stage::Present);
        MergeNearbyChanges(Written);
        Rects.clear();
        for (const Rect& r : Written) Rects.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
        SDL_UpdateWindowSurfaceRects(Handle, Rects.data(), static_cast<int>(Rects.size()));
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(Handle);
    if (!target) return;
    if (target->format->format != TablesFormat) {
        TablesFormat = target->format->format;
        HasTables = BuildTables(TablesFormat, Tables);
        NeedsPresent = true;
    }
    if (!HasTables) {
        PresentWhole(picture);
        return;
    }
    if (NeedsPresent) Painter.Invalidate();
    NeedsPresent = false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    {
        const StageTimer timer(Stage::Convert);
        Painter.Draw(picture, changes,
                     PixelTarget{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h},
                     Written);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (Written.empty()) return;
    const StageTimer timer(Stage::Present);
    RectanglesSent += Written.size();
    Rects.clear();
    for (const Rect& r : Written) Rects.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
    SDL_UpdateWindowSurfaceRects(Handle, Rects.data(), static_cast<int>(Rects.size()));
}

// Through the shared picture: the changed parts (converted already when painted) put without
// waiting for the server.
void SdlWindow::Window::PresentShared(Surface& picture, const std::vector<Rect>& changes, bool painted) {
    if (!painted) {
        const StageTimer timer(Stage::Convert);
        if (NeedsPresent) Painter.Invalidate();
        NeedsPresent = false;
        Painter.Draw(picture, changes, Shared->Pixels(), Written);
    }
    const StageTimer timer(Stage::Present);
    MergeNearbyChanges(Written);
    Shared->Put(Written);
    RectanglesSent += Written.size();
    Written.clear();
    Presented = true;
}

// The whole frame through SDL's blits, for a window format the tables cannot serve.
void SdlWindow::Window::PresentWhole(Surface& picture) {
    SDL_Surface* target = SDL_GetWindowSurface(Handle);
    if (!target) return;
    // Only read by the blits below; SDL's surface wants a writable pointer.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(picture.Row(0)), Display::Width, Display::Height, 16,
                                           Display::Width * 2, SDL_PIXELFORMAT_RGB565);
    if (!frame) return;
    const Rect fit = PictureRect(target->w, target->h);
    SDL_Rect place{fit.Left, fit.Top, fit.Width(), fit.Height()};
    if (place.w == Display::Width && place.h == Display::Height && place.x == 0 && place.y == 0) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
    } else {
        // Convert once at full size, then stretch within one format (SDL's fast path).
        if (Stage && Stage->format->format != target->format->format) {
            SDL_FreeSurface(Stage);
            Stage = nullptr;
        }
        if (!Stage)
            Stage = SDL_CreateRGBSurfaceWithFormat(0, Display::Width, Display::Height, 32, target->format->format);
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        if (Stage) {
            SDL_BlitSurface(frame, nullptr, Stage, nullptr);
            SDL_BlitScaled(Stage, nullptr, target, &place);
        }
    }
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(Handle);
    NeedsPresent = false;
}

Display::Display(Devices devices) {
    if (devices == Devices::Dummy)
        window_ = std::make_unique<DummyWindow>();
    else
        window_ = std::make_unique<SdlWindow>(*this, devices == Devices::Invisible);
}

Display::~Display() = default;

void Display::Open() { window_->Open(); }

void Display::Initialize() {
    if (up_) return;
    window_->BringUp();
    screen_.SetSize(Width, Height);
    presented_.SetSize(Width, Height);
    up_ = true;
    if (OnInitialize) OnInitialize();
}

void Display::Finalize() {
    if (!up_) return;
    if (OnFinalize) OnFinalize();
    window_->TakeDown();
    up_ = false;
}

void Display::Flip() {
    if (!up_) return;
    // An unchanged frame is not sent to the window again: still screens cost nothing.
    changes_.clear();
    const bool sameSize = presented_.Width() == screen_.Width() && presented_.Height() == screen_.Height();
    // Each area the list draws is compared with the presented frame and its changed part
    // converted into the window's picture at once, while the area's pixels are in the cache.
    const auto compareAndPaint = [this](const Rect& area) {
        SplitStages::Turn(Stage::Compare);
        // The presented frame's rows of the next area, asked for while this one is compared
        // (the list hands on the areas of areas_ in order).
        const size_t next = static_cast<size_t>(&area - areas_.data()) + 1;
        if (&area >= areas_.data() && next < areas_.size()) {
            const Rect& r = areas_[next];
            PrefetchRows(presented_.Row(0), presented_.Width(), r.Left, r.Top, r.Right, r.Bottom, false);
        }
        const size_t known = changes_.size();
        FindChangesWithin(screen_, presented_, area, changes_);
        SplitStages::Turn(Stage::Convert);
        for (size_t i = known; i < changes_.size(); ++i) window_->PaintNow(presented_, changes_[i]);
    };
    if (!drawList_.Finish(areas_, sameSize ? compareAndPaint : std::function<void(const Rect&)>()) || !sameSize) {
        const StageTimer timer(Stage::Compare);
        FindChanges(screen_, presented_, changes_);
    }
    window_->Present(presented_, changes_);
    FrameStages::FrameDone();
}

bool Display::PollEvent(Event& event) { return window_->PollEvent(event); }

bool Display::WaitEvent(Event& event, int timeoutMs) { return window_->WaitEvent(event, timeoutMs); }

bool Display::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    return window_->WindowPixels(rgb, width, height);
}

void DummyWindow::BringUp() {
    if (FailNextInitialize) {
        FailNextInitialize = false;
        throw Error(modeError);
    }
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
    opened_ = true;
}

void SdlWindow::BringUp() {
    Open();
    DestroyWindow();  // the stand-in of a change that failed
    try {
        CreateWindow();
    } catch (const Error&) {
        // The display stays down, but a window in the other mode stays open, so that the
        // player can still switch back or close the game.
        display_.FullScreen = !display_.FullScreen;
        try {
            CreateWindow();
        } catch (const Error&) {
        }
        display_.FullScreen = !display_.FullScreen;
        throw;
    }
    active_ = true;
}

void SdlWindow::CreateWindow() {
    const bool fullScreen = display_.FullScreen;
    const std::string& iconFile = display_.IconFile;
    Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), Width, Height};
    // Full screen is made at the desktop's own bounds: without a window manager (a bare X
    // server) nobody else grows the window, and SDL would draw a desktop-sized picture
    // into a 640 x 480 window.
    if (fullScreen && SDL_GetDisplayBounds(0, &place) != 0)
        place =
            SDL_Rect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), Width, Height};
    SDL_Window* handle = SDL_CreateWindow(display_.Caption.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!handle) throw Error(modeError);
    window_ = std::make_unique<Window>();
    window_->Handle = handle;
    if (SDL_Surface* icon = iconFile.empty() ? nullptr : SDL_LoadBMP(iconFile.c_str())) {
        SDL_SetWindowIcon(handle, icon);
        SDL_FreeSurface(icon);
    }
    // The shared picture where the X server can take it; else SDL's window surface, made
    // only then (it is a second picture of the window's size).
    if (!window_->Share() && !SDL_GetWindowSurface(handle)) {
        window_.reset();
        throw Error(modeError);
    }
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(handle);
    refreshRate_ = 60;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
}

void SdlWindow::DestroyWindow() { window_.reset(); }

uint64_t SdlWindow::RectanglesSent() const { return window_ ? window_->RectanglesSent : 0; }

const char* SdlWindow::PresentPath() const {
    if (!window_ || !window_->Presented) return "none";
    return window_->Shared ? "MIT-SHM" : "window surface";
}

void SdlWindow::Present(Surface& presented, const std::vector<Rect>& changes) {
    if (window_ && (!changes.empty() || window_->NeedsPresent)) window_->Present(presented, changes);
}

void SdlWindow::Pump() {
    const StageTimer timer(Stage::WakeAndPump);
    SDL_PumpEvents();
    lastPump_ = SDL_GetTicks64();
}

bool SdlWindow::NextEvent(Event& event) {
    SDL_Event sdlEvent;
    while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        if (Translate(&sdlEvent, event)) return true;
    return false;
}

bool SdlWindow::PaintNow(const Surface& presented, const Rect& part) {
    return window_ && window_->PaintNow(presented, part);
}

bool SdlWindow::PollEvent(Event& event) {
    if (!opened_) return false;
    if (NextEvent(event)) return true;
    // The loop pumps as it wakes from waiting; a loop too busy to wait still pumps this often.
    constexpr uint64_t busyPumpMs = 4;
    if (SDL_GetTicks64() - lastPump_ < busyPumpMs) return false;
    Pump();
    return NextEvent(event);
}

bool SdlWindow::WaitEvent(Event& event, int timeoutMs) {
    if (!opened_) return false;
    if (NextEvent(event)) return true;
    // On X the loop waits on the connection itself: SDL's own wait sends the window a wake-up
    // message that can outlive it (see x_server.cpp).
    bool waited;
    {
        const StageTimer timer(Stage::WakeAndPump);
        waited = window_ && WaitForXEvents(window_->Handle, std::max(0, timeoutMs));
    }
    if (waited) {
        Pump();
        return NextEvent(event);
    }
    SDL_Event sdlEvent;
    if (!SDL_WaitEventTimeout(&sdlEvent, std::max(0, timeoutMs))) return false;
    if (Translate(&sdlEvent, event)) return true;
    return PollEvent(event);
}

bool SdlWindow::Translate(const void* sdlEvent, Event& event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    event = Event{};
    switch (e.type) {
        case SDL_QUIT: event.Kind = Event::Quit; return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.Kind = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
            event.Key = VirtualKeyOf(e.key.keysym.sym);
            return true;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button == SDL_BUTTON_LEFT)
                event.Button = MouseButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                event.Button = MouseButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                event.Button = MouseButton::Middle;
            else
                return false;
            int windowW = Width, windowH = Height;
            if (window_) SDL_GetWindowSize(window_->Handle, &windowW, &windowH);
            int x = e.button.x, y = e.button.y;
            if (!WindowToDisplayPixel(windowW, windowH, x, y)) return false;
            event.Kind = Event::MouseDown;
            event.X = x;
            event.Y = y;
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    active_ = true;
                    event.Kind = Event::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    active_ = false;
                    event.Kind = Event::FocusLost;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The window lost its picture; an inactive game draws no frame to restore it.
                    // A new window of an active game (none of its format known yet: nothing was
                    // presented) is left to its first frame, which follows at once: presenting
                    // the black stand-in first would only hold that frame up.
                    if (window_ && display_.up_ && (!active_ || window_->Presented)) {
                        window_->NeedsPresent = true;
                        window_->Present(display_.presented_, display_.changes_);
                    }
                    event.Kind = Event::Exposed;
                    return true;
                case SDL_WINDOWEVENT_CLOSE: event.Kind = Event::Quit; return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace platform

namespace platform {

bool SdlWindow::WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const {
    if (window_ && window_->Shared) return window_->Shared->WindowPixels(rgb, width, height);
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_->Handle) : nullptr;
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    rgb.resize(static_cast<size_t>(width) * height);
    SDL_LockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* at = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bytes;
            Uint32 pixel = 0;
            std::memcpy(&pixel, at, std::min<size_t>(bytes, sizeof pixel));
            Uint8 r, g, b;
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            rgb[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(r) << 16 | g << 8 | b;
        }
    SDL_UnlockSurface(surface);
    return true;
}

}  // namespace platform
