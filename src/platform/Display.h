// The display: a 640 x 480 picture in a window or full screen (the desktop's own mode,
// scaled with its aspect kept), brought up and down on demand, and the window's events.
// Headless, it keeps only the screen surface: no window, no events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Surface.h"

namespace platform {

enum class MouseButton { Left, Right, Middle };

struct Event {
    enum Type { None, KeyDown, KeyUp, MouseDown, FocusGained, FocusLost, Exposed, Quit };
    Type Kind = None;
    int Key = 0;  // virtual-key code, for KeyDown and KeyUp (0: a key the game has no code for)
    MouseButton Button = MouseButton::Left;
    int X = 0, Y = 0;  // display pixels, 0..639 and 0..479
};

// Maps a pixel of a window of the given size to the 640 x 480 picture shown in it (as
// large as fits, aspect kept, centred between black bars); false on a black bar.
bool WindowToDisplayPixel(int windowW, int windowH, int& x, int& y);

class Display {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    explicit Display(bool headless);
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
    // A BMP (32 bits with alpha, or any SDL reads) that each window gets as its icon; none
    // when empty or unreadable, as the icon only decorates the window.
    std::string IconFile;
    // The window's caption, from the next Initialize on.
    std::string Caption;
    // Headless only: the next Initialize fails as a mode that cannot be set.
    bool FailNextInitialize = false;

    // The frame being drawn.
    Surface& Screen() { return screen_; }
    // Presents the frame being drawn; the drawing surface keeps its pixels. Only the parts
    // that differ from the frame presented last are sent to the window.
    void Flip();
    // The screen as the last Flip presented it.
    const Surface& Presented() const { return presented_; }
    // The display's refresh rate in Hz (60 where it is unknown).
    int RefreshRate() const { return refreshRate_; }

    // Events of the window; false when none is pending (always false headless).
    bool PollEvent(Event& event);
    // Waits at most timeoutMs for an event, without using the CPU.
    bool WaitEvent(Event& event, int timeoutMs);
    // The window has the keyboard focus (always true headless).
    bool IsActive() const { return active_; }

    // For tests of the window (the dummy video driver will do): its pixels as $RRGGBB row
    // by row. False without a window.
    bool WindowPixels(std::vector<uint32_t>& rgb, int& width, int& height) const;

    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;

private:
    bool Translate(const void* sdlEvent, Event& event);
    void CreateWindow();
    void DestroyWindow();

    bool headless_;
    bool opened_ = false;
    bool up_ = false;
    bool active_ = true;
    int refreshRate_ = 60;
    Surface screen_;
    Surface presented_;
    std::vector<Rect> changes_;
    struct Window;
    std::unique_ptr<Window> window_;
};

}  // namespace platform
