// The display's SDL window (internal to the platform): the window's life and mode
// (sdl_window.cpp), its events (sdl_window_events.cpp), and the presenter that brings frames
// into it, one kind per display system (x11_presenter.cpp, wayland_shm_presenter.cpp,
// wayland_presenter.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Display.h"

struct SDL_Window;

namespace platform {

// How frames reach the window on one display system.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    // Converts one changed part of picture into the window's picture now, while its pixels
    // are in the cache; false when the presenter leaves it to Present.
    virtual bool PaintNow(const Surface& picture, const Rect& part) {
        (void)picture;
        (void)part;
        return false;
    }
    // WindowBackend::FindAndPaintChangesNow, for this presenter's window.
    virtual bool FindAndPaintChangesNow(const Surface& /*frame*/, Surface& /*presented*/, const Rect& /*area*/,
                                        std::vector<Rect>& /*changes*/) {
        return false;
    }
    // Brings the window up to date with picture: the changed parts (those PaintNow took
    // are in the window's picture already), or all of it after Invalidate.
    virtual void Present(Surface& picture, const std::vector<Rect>& changes) = 0;
    // For tests: how frames reach the window, and the rectangles sent to it so far.
    virtual const char* PresentPath() const = 0;
    virtual uint64_t RectanglesSent() const { return 0; }
    // The window lost its picture (exposed, resized, a new mode): the next Present draws
    // the whole, even of an unchanged frame.
    void Invalidate() { needsWhole_ = true; }
    bool NeedsWhole() const { return needsWhole_; }
    // A frame has reached the window since it was made.
    virtual bool HasPresented() const = 0;
    // Parts of frames presented already are still to be shown (the compositor was not
    // ready for them): the next Present shows them, even of an unchanged frame.
    virtual bool HasUnshown() const { return false; }
    // The window's pixels as $RRGGBB row by row, for tests.
    virtual bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const = 0;

protected:
    bool needsWhole_ = true;
};

// On X11 through a picture shared with the X server (x11_shm_image.cpp), else through the
// window's own surface, the changed parts only: X11, and SDL's invisible drivers. Null when
// the window has neither.
std::unique_ptr<WindowPresenter> MakeX11Presenter(SDL_Window* window);
// Through the shared picture alone; null where MIT-SHM cannot be used (a remote display).
std::unique_ptr<WindowPresenter> MakeX11SharedPresenter(SDL_Window* window);
// Wayland, which has no window framebuffer: through shared-memory buffers of the
// compositor's (wayland_shm_presenter.cpp), or through an SDL renderer's streaming texture
// (wayland_presenter.cpp). Null when they cannot be made.
std::unique_ptr<WindowPresenter> MakeWaylandShmPresenter(SDL_Window* window);
std::unique_ptr<WindowPresenter> MakeWaylandPresenter(SDL_Window* window);

// Gives the window the icon of a BMP, shrunk to what an icon needs (window_icon.cpp);
// none when the file is empty or unreadable, as the icon only decorates the window.
void SetWindowIcon(SDL_Window* window, const std::string& iconFile);

// The display's window over SDL, on the machine's video driver or on SDL's dummy one.
class SdlWindow final : public WindowBackend {
public:
    explicit SdlWindow(bool dummyDriver) : dummyDriver_(dummyDriver) {}
    ~SdlWindow() override;
    void Open() override;
    void BringUp(const WindowMode& mode) override;
    void TakeDown() override;
    bool PaintNow(const Surface& presented, const Rect& part) override;
    bool FindAndPaintChangesNow(const Surface& frame, Surface& presented, const Rect& area,
                                std::vector<Rect>& changes) override;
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

    struct Window {
        SDL_Window* Handle = nullptr;
        std::unique_ptr<WindowPresenter> Presenter;
        ~Window();
    };

    bool Translate(const void* sdlEvent, Event& event);
    // Reads what the display server sent; costs system calls, so done at most once a wake-up.
    void Pump();
    // The next event SDL already holds, without pumping.
    bool NextEvent(Event& event);
    // The first window, in the given mode; false when SDL cannot make it.
    bool MakeWindow(const WindowMode& mode);
    // The window that is there, into the given mode; false when SDL cannot change it.
    bool ChangeMode(const WindowMode& mode);
    // Border, size and place of the window before full screen.
    void RestoreWindowed();
    void FindRefreshRate();

    bool dummyDriver_;
    bool opened_ = false;
    bool wayland_ = false;  // SDL runs its Wayland driver: no window framebuffer
    uint64_t lastPump_ = 0;
    uint64_t lastLook_ = 0;  // the last pump, or the last wait that saw the X connection quiet
    bool active_ = true;
    int refreshRate_ = 60;
    std::unique_ptr<Window> window_;
    bool fullScreen_ = false;  // the window's mode
    std::string caption_;
    bool byHand_ = false;                // full screen without a window manager's help
    int windowedX_ = 0, windowedY_ = 0;  // where the window was before full screen
};

}  // namespace platform
