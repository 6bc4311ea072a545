// The dummy display: up and down with its handlers, the mode error, and the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/Error.h"
#include "platform/system/SdlDrivers.h"
#include "platform/window/Display.h"

namespace {

using platform::Display;

// Keeps the handler calls in order, each with the answer CanDraw gave at that moment. The handlers
// write to this object through its address, so it must stay where it is while they can be called.
struct Recorded {
    std::vector<std::string> calls;
    void Attach(Display& display) {
        display.OnInitialize = [this, &display] {
            calls.push_back(display.CanDraw() ? "initialize (can draw)" : "initialize");
        };
        display.OnFinalize = [this, &display] {
            calls.push_back(display.CanDraw() ? "finalize (can draw)" : "finalize");
        };
    }
};

// Open alone leaves the display down; Initialize brings it up with a 640 x 480 screen. Both
// handlers must find that drawing is possible, so the one for Finalize has to run before the
// screen is given up.
TEST(HeadlessDisplay, InitializeAndFinalizeCallTheirHandlers) {
    Display display(platform::Devices::Dummy);
    Recorded recorded;
    recorded.Attach(display);
    display.Open();
    EXPECT_FALSE(display.IsUp());
    display.Initialize();
    EXPECT_TRUE(display.IsUp());
    EXPECT_EQ(display.Screen().Width(), 640);
    EXPECT_EQ(display.Screen().Height(), 480);
    display.Finalize();
    EXPECT_FALSE(display.IsUp());
    display.Finalize();  // already down: nothing
    // The whole list is compared, so a handler called again by the second Finalize would show up
    // as a third entry.
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"initialize (can draw)", "finalize (can draw)"}));
}

// A bring-up that fails must throw, leave IsUp false and call no handler.
TEST(HeadlessDisplay, AFailedModeChangeGivesTheErrorAndStaysDown) {
    Display display(platform::Devices::Dummy);
    Recorded recorded;
    recorded.Attach(display);
    display.Open();
    // The flag is used up by one Initialize: the second call below succeeds without its being
    // reset.
    display.Dummy()->FailNextInitialize = true;
    try {
        display.Initialize();
        // Reached only when nothing was thrown; FAIL also returns from the test, so the checks
        // below do not run on a display that came up.
        FAIL() << "Initialize did not fail";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "Display mode cannot be changed (640x480 16bit)");
    }
    EXPECT_FALSE(display.IsUp());
    EXPECT_TRUE(recorded.calls.empty());
    // Only the next one fails.
    display.Initialize();
    EXPECT_TRUE(display.IsUp());
}

// The settings are plain fields that are read at Initialize. Shown on the dummy device holds what
// the latest bring-up was given.
TEST(HeadlessDisplay, EachBringUpGetsTheModeCaptionAndIconOfItsTime) {
    Display display(platform::Devices::Dummy);
    display.Open();
    display.Caption = "Ardisle";
    display.IconFile = "Icon.bmp";
    display.Initialize();
    EXPECT_FALSE(display.Dummy()->Shown.FullScreen);
    EXPECT_EQ(display.Dummy()->Shown.Caption, "Ardisle");
    EXPECT_EQ(display.Dummy()->Shown.IconFile, "Icon.bmp");
    display.Finalize();
    // Set while the display is down, so the next Initialize picks it up.
    display.FullScreen = true;
    display.Initialize();
    EXPECT_TRUE(display.Dummy()->Shown.FullScreen);
}

// The drawing surface and the presented frame are separate pixels: Flip copies the first to the
// second and leaves the first as it was, so a later Fill(0) does not reach the 0x1234 already
// presented.
TEST(HeadlessDisplay, FlipPresentsTheFrameAndKeepsIt) {
    Display display(platform::Devices::Dummy);
    display.Open();
    display.Initialize();
    display.Screen().SetPixel(3, 4, 0x1234);
    display.Flip();
    EXPECT_EQ(display.Presented().Pixel(3, 4), 0x1234);
    EXPECT_EQ(display.Screen().Pixel(3, 4), 0x1234);
    display.Screen().Fill(0);
    EXPECT_EQ(display.Presented().Pixel(3, 4), 0x1234);
    platform::Event event;
    EXPECT_FALSE(display.PollEvent(event));
    // The dummy display has no events to give, so even a wait ends with false.
    EXPECT_FALSE(display.WaitEvent(event, 1000));
    EXPECT_TRUE(display.IsActive());
    EXPECT_EQ(display.RefreshRate(), platform::FallbackRefreshRate);
}

// Only the last character decides: the dot inside "Put.wav" does not count, so a full stop is
// added, while "Done." is left alone.
TEST(ErrorBox, AFullStopIsAddedUnlessTheTextEndsInOne) {
    EXPECT_EQ(platform::ErrorBoxText("Cannot open file Sound\\Put.wav"), "Cannot open file Sound\\Put.wav.");
    EXPECT_EQ(platform::ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(platform::Format("I/O error %d", 5), "I/O error 5");
}

}  // namespace

// At 1920 x 1080 the largest whole scale is 2, as 1080 / 480 is under 3. The picture is then 1280
// x 960, with bars of (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60. At 1366 x 768 twice the
// size does not fit, so the scale is 768 / 480 = 1.6: the picture is 1024 wide and begins at
// column 171.
TEST(WindowPixels, MapToThePictureAtItsLargestWholeScaleOrAsLargeAsFitsBetweenBlackBars) {
    struct Case {
        const char* what;
        int windowW, windowH, x, y;
        bool onPicture;
        // Compared only when onPicture is true; the zeros in the other rows are fillers.
        int displayX, displayY;
    };
    const Case cases[] = {
        {"the window's own size", 640, 480, 215, 133, true, 215, 133},
        {"its last pixel", 640, 480, 639, 479, true, 639, 479},
        {"twice the size", 1280, 960, 431, 267, true, 215, 133},
        {"twice the size, last pixel", 1280, 960, 1279, 959, true, 639, 479},
        {"wide screen, twice the size: first pixel right of the bar", 1920, 1080, 320, 60, true, 0, 0},
        {"wide screen, twice the size: on the left bar", 1920, 1080, 319, 500, false, 0, 0},
        {"wide screen, twice the size: above the picture", 1920, 1080, 500, 59, false, 0, 0},
        {"wide screen, twice the size: last pixel", 1920, 1080, 1599, 1019, true, 639, 479},
        {"wide screen, twice the size: on the right bar", 1920, 1080, 1600, 500, false, 0, 0},
        {"wide screen under twice: first pixel right of the bar", 1366, 768, 171, 0, true, 0, 0},
        {"wide screen under twice: on the left bar", 1366, 768, 170, 500, false, 0, 0},
        {"wide screen under twice: last pixel", 1366, 768, 1194, 767, true, 639, 479},
        {"tall window: above the picture", 640, 600, 100, 59, false, 0, 0},
        {"tall window: first row of the picture", 640, 600, 100, 60, true, 100, 0},
    };
    for (const Case& c : cases) {
        // The function takes the window pixel in these two variables and replaces it with the
        // display pixel, so each case works on copies.
        int x = c.x, y = c.y;
        ASSERT_EQ(platform::WindowToDisplayPixel(c.windowW, c.windowH, x, y), c.onPicture) << c.what;
        if (!c.onPicture) continue;
        EXPECT_EQ(x, c.displayX) << c.what;
        EXPECT_EQ(y, c.displayY) << c.what;
    }
}

// The drivers SDL tries, from (SDL_VIDEODRIVER, WAYLAND_DISPLAY, DISPLAY): the player's list
// as it is; a Wayland session (which names an X display too) native first, X11 when Wayland
// cannot connect; else SDL's own order. And whether X11 is the one tried first.
TEST(SdlDrivers, WaylandFirstWhereItIsNamedUnlessThePlayerNamesTheDrivers) {
    // An empty variable counts as an unset one: "" for the request still gives "wayland,x11", and
    // "" for Wayland falls through to SDL's own order. The x11 answer looks at the first name of a
    // list only, in either case of letters, so "x11,wayland" is true and "wayland,x11" false. With
    // no request and no Wayland it is true only where an X display is named.
    struct Case {
        const char* requested;  // SDL_VIDEODRIVER, null when unset
        const char* wayland;    // WAYLAND_DISPLAY, null when unset
        const char* display;    // DISPLAY, null when unset
        const char* tried;      // "": SDL's own order
        bool x11;
    };
    const Case cases[] = {
        {nullptr, "wayland-0", ":0", "wayland,x11", false},
        {nullptr, "wayland-0", nullptr, "wayland,x11", false},
        {"", "wayland-0", ":0", "wayland,x11", false},
        {nullptr, "", ":0", "", true},
        {nullptr, nullptr, ":0", "", true},
        {nullptr, nullptr, nullptr, "", false},
        {nullptr, nullptr, "", "", false},
        {"x11", "wayland-0", ":0", "x11", true},
        {"X11", nullptr, nullptr, "X11", true},
        {"wayland", nullptr, ":0", "wayland", false},
        {"wayland,x11", nullptr, ":0", "wayland,x11", false},
        {"x11,wayland", "wayland-0", nullptr, "x11,wayland", true},
        {"dummy", "wayland-0", ":0", "dummy", false},
    };
    for (const Case& c : cases) {
        // A null pointer cannot go into a std::string, so it is written as "(unset)", which also
        // tells it from an empty value in the message.
        const std::string named = std::string("SDL_VIDEODRIVER=") + (c.requested ? c.requested : "(unset)") +
                                  " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)") +
                                  " DISPLAY=" + (c.display ? c.display : "(unset)");
        EXPECT_EQ(platform::VideoDriversToTry(c.requested, c.wayland, c.display), c.tried) << named;
        EXPECT_EQ(platform::X11DriverWillRun(c.requested, c.wayland, c.display), c.x11) << named;
    }
}

// The dot counts only after the display number, so the colons of "[::1]:3.1" do no harm and the
// screen is 1. Whatever is not wholly a number gives 0: ":0." and ":0.x", but also ":0.1x", which
// is not read as 1. An unset name gives 0 too.
TEST(SdlDrivers, TheScreenOfAnXDisplayNameIsItsNumberAfterTheDot) {
    struct Case {
        const char* display;
        int screen;
    };
    const Case cases[] = {
        {nullptr, 0}, {":0", 0},   {":0.1", 1},      {":71.2", 2},    {"host:5.1", 1},
        {":0.", 0},   {":0.x", 0}, {"[::1]:3.1", 1}, {"unix:7.0", 0}, {":0.1x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::XScreenOf(c.display), c.screen) << (c.display ? c.display : "(unset)");
}
