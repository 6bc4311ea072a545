// The display's SDL window (internal to the platform): the window's life and mode
// (sdl_window.cpp) and its events (sdl_window_events.cpp). Frames reach it through the
// presenter of its display system (platform/present/WindowPresenter.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Display.h"
#include "platform/present/WindowPresenter.h"

struct SDL_Window;

namespace platform {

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
    void TypeText(bool on) override;
    bool WindowSize(int& width, int& height) const override;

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
    // A new window's size at the desktop's scale, or the one asked for, its least size, and
    // the window shown (it is made hidden, as its size is known only once it is there).
    void SizeNewWindow(const WindowMode& mode);
    // Device pixels a unit of SDL's window size (the Wayland output's scale; 1 on X11).
    int PixelRatio() const;
    // The window's size kept for the settings, while it is a window.
    void NoteWindowedSize();
    void FindRefreshRate();

    bool dummyDriver_;
    bool opened_ = false;
    bool wayland_ = false;         // SDL runs its Wayland driver: no window framebuffer
    bool windowGoneSaid_ = false;  // the window's destruction by another program is a Quit given
    uint64_t lastPump_ = 0;
    uint64_t lastLook_ = 0;  // the last pump, or the last wait that saw the X connection quiet
    bool active_ = true;
    bool unseenTold_ = false;  // the presenter's Unseen, as last told
    int refreshRate_ = FallbackRefreshRate;
    std::unique_ptr<Window> window_;
    bool fullScreen_ = false;  // the window's mode
    std::string caption_;
    bool byHand_ = false;                // full screen without a window manager's help
    int windowedX_ = 0, windowedY_ = 0;  // where the window was before full screen
    // Its size then, in SDL's units, and in device pixels as the settings keep it.
    int restoreWidth_ = Width, restoreHeight_ = Height;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    int desktopWidth_ = 0, desktopHeight_ = 0;  // the size at the desktop's scale
};

}  // namespace platform
