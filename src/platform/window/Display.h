// The display: a 640 x 480 picture in a window of any size or full screen (the desktop's
// own mode), scaled by one rule (platform/present/PictureScale.h), brought up and down on
// demand, and the window's events.
// The window is a backend's: an SDL window (sdl_window.cpp), or for a dummy display a
// stand-in (dummy_window.cpp) with only the screen surface and no events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Surface.h"
#include "platform/system/Devices.h"

namespace platform {

class DrawList;

enum class MouseButton { Left, Right, Middle };

struct Event {
    // Hidden: the window is minimised or hidden, or (Wayland) the compositor has shown none
    // of its frames for a while.
    enum Type { None, KeyDown, KeyUp, MouseDown, FocusGained, FocusLost, Exposed, Quit, Text, Hidden };
    Type Kind = None;
    int Key = 0;        // virtual-key code, for KeyDown and KeyUp (0: a key the game has no code for)
    std::string Typed;  // UTF-8, for Text: what the keyboard layout (or an input method) typed
    MouseButton Button = MouseButton::Left;
    int X = 0, Y = 0;  // display pixels, 0..639 and 0..479
};

// Maps a device pixel of a window of the given size to the 640 x 480 picture shown in it
// (placed by FitPicture: aspect kept, centred between black bars); false on a black bar.
bool WindowToDisplayPixel(int windowW, int windowH, int& x, int& y);

// Frames follow the display's refresh rate; where the display does not tell it (Xvfb, SDL's
// dummy driver, the script runner's stand-in), it is taken to be this.
inline constexpr int FallbackRefreshRate = 60;

// The error of a display that cannot be brought up in the mode asked for.
inline constexpr const char* DisplayModeError = "Display mode cannot be changed (640x480 16bit)";

// What a bring-up makes: the window in this mode, with this caption and icon.
struct WindowMode {
    bool FullScreen = false;
    std::string Caption;
    std::string IconFile;
    // The window's size in device pixels, as the player left it; 0: the desktop's scale.
    int Width = 0, Height = 0;
};

// The machine's half of a display: the window, its events and its focus.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual void Open() = 0;
    // Shows the window in the given mode. Error: DisplayModeError.
    virtual void BringUp(const WindowMode& mode) = 0;
    virtual void TakeDown() = 0;
    // Converts one changed part of presented into the window's picture now, while its pixels
    // are in the cache; false when the backend leaves it to Present.
    virtual bool PaintNow(const Surface& presented, const Rect& part) {
        (void)presented;
        (void)part;
        return false;
    }
    // Finds the changes of frame within area as FindChangesWithin does (Presenter.h) and
    // converts them into the window's picture in the same pass; false, with nothing done,
    // when the backend cannot (then the display finds them, and offers each to PaintNow).
    virtual bool FindAndPaintChangesNow(const Surface& /*frame*/, Surface& /*presented*/, const Rect& /*area*/,
                                        std::vector<Rect>& /*changes*/) {
        return false;
    }
    // Brings the window up to date with presented, given the parts changed since the last
    // Present (those PaintNow took are in the window's picture already).
    virtual void Present(Surface& presented, const std::vector<Rect>& changes) = 0;
    // For tests: how frames reach the window ("none" before the first), and the rectangles
    // sent to it so far.
    virtual const char* PresentPath() const { return "none"; }
    virtual uint64_t RectanglesSent() const { return 0; }
    virtual bool PollEvent(Event& event) = 0;
    virtual bool WaitEvent(Event& event, int timeoutMs) = 0;
    virtual bool IsActive() const = 0;
    virtual int RefreshRate() const = 0;
    virtual bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const = 0;
    // Text events on (while the player types a name) or off; off after every bring-up.
    virtual void TypeText(bool on) { (void)on; }
    // The window's size in device pixels when it was last a window (not full screen), 0 x 0
    // where that is the size the desktop's scale opens it at; false before it was a window.
    virtual bool WindowSize(int& width, int& height) const {
        (void)width;
        (void)height;
        return false;
    }

    // Set by the display: presents the last frame again (the window lost its picture).
    // Nothing while the display is down.
    std::function<void()> PresentAgain;
};

// The stand-in window of a dummy display: nothing shown, no events, always the focus.
class DummyWindow final : public WindowBackend {
public:
    void Open() override {}
    void BringUp(const WindowMode& mode) override;
    void TakeDown() override {}
    void Present(Surface&, const std::vector<Rect>&) override {}
    bool PollEvent(Event&) override { return false; }
    bool WaitEvent(Event&, int) override { return false; }
    bool IsActive() const override { return true; }
    int RefreshRate() const override { return FallbackRefreshRate; }
    bool WindowPixels(std::vector<uint32_t>&, int&, int&) const override { return false; }

    // For tests: the next bring-up fails as a mode that cannot be set.
    bool FailNextInitialize = false;
    // For tests: the mode of the last bring-up.
    WindowMode Shown;
};

class Display {
public:
    static constexpr int Width = ScreenWidth;
    static constexpr int Height = ScreenHeight;

    // Devices::Dummy: the stand-in window; otherwise an SDL window.
    explicit Display(Devices devices);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Connects to the machine's video system. Error when there is none (no X server).
    void Open();

    // Brings the display up in the mode of FullScreen, then calls OnInitialize.
    // Error: "Display mode cannot be changed (640x480 16bit)"; the display stays down.
    void Initialize();
    // Calls OnFinalize, then takes the display down. Nothing when it is down.
    void Finalize();
    bool IsUp() const { return up_; }
    // Up, with its surfaces usable.
    bool CanDraw() const { return up_; }

    // The mode the next Initialize brings up.
    bool FullScreen = false;
    // The size in device pixels the window opens at, as the player left it; 0: the
    // desktop's scale decides (PictureScale.h). Read at the window's first bring-up.
    int WindowWidth = 0, WindowHeight = 0;
    // The window's size now, or when it was last a window: 0 x 0 where the desktop's scale
    // gives it. The size asked for before the window opens.
    void WindowSize(int& width, int& height) const;
    // A BMP (32 bits with alpha, or any SDL reads) that each window gets as its icon; none
    // when empty or unreadable, as the icon only decorates the window.
    std::string IconFile;
    // The window's caption, from the next Initialize on.
    std::string Caption;
    // The stand-in window of a dummy display, for tests; null for an SDL window.
    DummyWindow* Dummy() { return dynamic_cast<DummyWindow*>(window_.get()); }

    // The frame being drawn.
    Surface& Screen() { return screen_; }
    // Presents the frame being drawn; the drawing surface keeps its pixels. Only the parts
    // that differ from the frame presented last are sent to the window.
    void Flip();
    // For tests: false draws every call on the screen as it comes, as a reference for
    // drawing only where a frame's calls differ from the last frame's.
    void KeepDrawingCalls(bool keep);
    // The screen as the last Flip presented it.
    const Surface& Presented() const { return presented_; }
    // The display's refresh rate in Hz (FallbackRefreshRate where it is unknown).
    int RefreshRate() const { return window_->RefreshRate(); }

    // Events of the window; false when none is pending (always false for a dummy).
    bool PollEvent(Event& event);
    // Waits at most timeoutMs for an event, without using the CPU.
    bool WaitEvent(Event& event, int timeoutMs);
    // The window has the keyboard focus (always true for a dummy).
    bool IsActive() const { return window_->IsActive(); }
    // Whether the window sends Text events, with what the player's keyboard layout types:
    // on only while text is asked for, so that no input method is in the way of the keys.
    void TypeText(bool on) { window_->TypeText(on); }

    // For tests of the window (an Invisible display will do): its pixels as $RRGGBB row
    // by row. False without a window.
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const;
    // For tests: how frames reach the window, and the rectangles sent to it so far.
    const char* PresentPath() const { return window_->PresentPath(); }
    uint64_t RectanglesSent() const { return window_->RectanglesSent(); }

    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;

private:
    bool up_ = false;
    Surface screen_;
    // The frame's drawing calls, drawn at Flip where they differ from the last frame's.
    // (Behind a pointer, so that the game's files, which see this header, never see the
    // pipeline's own types.)
    std::unique_ptr<DrawList> drawList_;
    std::vector<Rect> areas_;
    Surface presented_;
    std::vector<Rect> changes_;
    std::unique_ptr<WindowBackend> window_;
};

}  // namespace platform
