// The display's SDL window (internal to the platform): the window's life and mode
// (sdl_window.cpp), its events (sdl_window_events.cpp), and the presenter that brings frames
// into it, one kind per display system (x11_presenter.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Display.h"

struct SDL_Window;

namespace platform {

// How frames reach the window on one display system.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;
    // Brings the window up to date with picture: the changed parts, or all of it after
    // Invalidate.
    virtual void Present(Surface& picture, const std::vector<Rect>& changes) = 0;
    // The window lost its picture (exposed, resized, a new mode): the next Present draws
    // the whole, even of an unchanged frame.
    void Invalidate() { needsWhole_ = true; }
    bool NeedsWhole() const { return needsWhole_; }
    // A frame has reached the window since it was made.
    virtual bool HasPresented() const = 0;
    // The window's pixels as $RRGGBB row by row, for tests.
    virtual bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const = 0;

protected:
    bool needsWhole_ = true;
};

// Through the window's own surface, the changed parts only: X11, and SDL's invisible drivers.
std::unique_ptr<WindowPresenter> MakeX11Presenter(SDL_Window* window);

// The display's window over SDL, on the machine's video driver or on SDL's dummy one.
class SdlWindow final : public WindowBackend {
public:
    explicit SdlWindow(bool dummyDriver) : dummyDriver_(dummyDriver) {}
    ~SdlWindow() override;
    void Open() override;
    void BringUp(const WindowMode& mode) override;
    void TakeDown() override { DestroyWindow(); }
    void Present(Surface& presented, const std::vector<Rect>& changes) override;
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
    // Reads what the display server sent; costs system calls, so done once a wake-up.
    void Pump();
    // The next event SDL already holds, without pumping.
    bool NextEvent(Event& event);
    void CreateWindow(const WindowMode& mode);
    void DestroyWindow();

    bool dummyDriver_;
    bool opened_ = false;
    uint64_t lastPump_ = 0;
    bool active_ = true;
    int refreshRate_ = 60;
    std::unique_ptr<Window> window_;
};

}  // namespace platform
