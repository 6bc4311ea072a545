// Presenting only what changed: after any sequence of frames the window holds exactly a
// full conversion of the game's screen, unscaled and scaled; on an X server of the test's
// own through memory shared with it, and without it where the server has no MIT-SHM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/present/PictureScale.h"
#include "platform/present/PixelFormat.h"
#include "platform/present/Presenter.h"
#include "platform/window/Display.h"

namespace {

using platform::Display;
using platform::Rect;
using platform::Surface;

uint32_t Rgb(uint16_t raw) {
    uint8_t r, g, b;
    platform::RawToRgb(raw, r, g, b);
    return static_cast<uint32_t>(r) << 16 | g << 8 | b;
}

// What a target of the given size shows of the screen: every pixel converted on its own,
// the picture placed and scaled by nearest pixel, black around it. A place of no whole
// scale (sharp bilinear) is drawn whole by a presenter of its own: what the changed parts
// drawn one by one must come to (SmoothPlacesBlendOnlyTheEdgesBetweenGamePixels checks the
// whole drawing).
std::vector<uint32_t> FullConversion(const Surface& screen, int width, int height) {
    const platform::PictureFit fit = platform::FitPicture(width, height);
    const Rect place = fit.Place;
    std::vector<uint32_t> expected(static_cast<size_t>(width) * height, Rgb(0));
    if (fit.Filter == platform::PictureFilter::SharpBilinear) {
        static const platform::ConversionTables tables = platform::TablesFor(16, 8, 0, 0);
        platform::Presenter whole(tables);
        std::vector<Rect> written;
        whole.Draw(screen, {}, platform::PixelTarget{expected.data(), width, width, height}, written);
        return expected;
    }
    for (int y = place.Top; y < place.Bottom; ++y)
        for (int x = place.Left; x < place.Right; ++x)
            expected[static_cast<size_t>(y) * width + x] = Rgb(screen.Pixel(
                (x - place.Left) * Display::Width / place.Width(), (y - place.Top) * Display::Height / place.Height()));
    return expected;
}

// The sequence of frames: each step changes the screen, then the frame is presented.
std::vector<std::pair<std::string, std::function<void(Surface&)>>> Frames() {
    auto random = std::make_shared<std::mt19937>(8);
    const auto pixel = [random] { return static_cast<uint16_t>((*random)() & 0xFFFF); };
    return {
        {"first frame", [pixel](Surface& s) { s.SetPixel(0, 0, pixel()); }},
        {"a full change",
         [pixel](Surface& s) {
             for (int y = 0; y < s.Height(); ++y)
                 for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, pixel());
         }},
        {"no change", [](Surface&) {}},
        {"random rectangles and pixels",
         [random, pixel](Surface& s) {
             for (int i = 0; i < 40; ++i) {
                 int x = (*random)() % 640, y = (*random)() % 480;
                 int w = 1 + (*random)() % 90, h = 1 + (*random)() % 70;
                 s.FillRect(Rect{x, y, x + w, y + h}, pixel());
                 s.SetPixel((*random)() % 640, (*random)() % 480, pixel());
             }
         }},
        {"the last row and the last column",
         [pixel](Surface& s) {
             s.FillRect(Rect{0, 479, 640, 480}, pixel());
             s.FillRect(Rect{639, 0, 640, 480}, pixel());
         }},
        {"the bottom-right pixel alone", [pixel](Surface& s) { s.SetPixel(639, 479, pixel()); }},
        {"no change again", [](Surface&) {}},
    };
}

TEST(Presenter, TablesGiveTheColoursOfAShot) {
    const platform::ConversionTables xrgb = platform::TablesFor(16, 8, 0, 0);
    const platform::ConversionTables abgr = platform::TablesFor(0, 8, 16, 0xFF000000);
    for (int raw = 0; raw < 65536; ++raw) {
        const uint32_t rgb = Rgb(static_cast<uint16_t>(raw));
        ASSERT_EQ(xrgb.Convert(static_cast<uint16_t>(raw)), rgb) << "raw " << raw;
        const uint32_t bgr = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
        ASSERT_EQ(abgr.Convert(static_cast<uint16_t>(raw)), bgr | 0xFF000000) << "raw " << raw;
    }
}

// Rows converted at once give each pixel's own value, in the layout worked out in vector
// registers and in one left to the tables, at every length (the last few pixels of a row
// go one by one).
TEST(Presenter, RowsConvertAsTheirPixels) {
    for (const auto& [tables, vectored] :
         {std::pair{platform::TablesFor(16, 8, 0, 0xFF000000), true}, std::pair{platform::TablesFor(16, 8, 0, 0), true},
          std::pair{platform::TablesFor(0, 8, 16, 0xFF000000), false}}) {
        EXPECT_EQ(tables.RedGreenBlue, vectored);
        std::vector<uint16_t> raws(65536 + 13);
        for (size_t i = 0; i < raws.size(); ++i) raws[i] = static_cast<uint16_t>(i * 40503u);
        std::vector<uint32_t> row(raws.size());
        tables.ConvertRow(raws.data(), row.data(), static_cast<int>(raws.size()));
        for (size_t i = 0; i < raws.size(); ++i) ASSERT_EQ(row[i], tables.Convert(raws[i])) << "raw " << raws[i];
        for (int count = 0; count <= 17; ++count) {
            std::vector<uint32_t> part(count + 1, 0xDEADBEEF);
            tables.ConvertRow(raws.data() + 3, part.data(), count);
            for (int i = 0; i < count; ++i) ASSERT_EQ(part[i], tables.Convert(raws[3 + i])) << count;
            EXPECT_EQ(part[count], 0xDEADBEEF) << "written past the row, count " << count;
        }
    }
}

TEST(Presenter, AnUnchangedFrameWritesNothing) {
    Surface screen(640, 480), presented;
    std::vector<Rect> changes;
    platform::FindChanges(screen, presented, changes);
    EXPECT_EQ(changes.size(), 1u);  // the first frame is all new
    platform::FindChanges(screen, presented, changes);
    EXPECT_TRUE(changes.empty());
    screen.SetPixel(639, 479, 7);
    platform::FindChanges(screen, presented, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Left, 639);
    EXPECT_EQ(changes[0].Top, 479);
    EXPECT_EQ(changes[0].Width(), 1);
    EXPECT_EQ(changes[0].Height(), 1);
}

// Changes found and converted in one pass, area by area (edges on blocks of eight pixels and
// between them): the changes are those FindChangesWithin finds, the target holds a full
// conversion after every frame, and a scaled target is left to Draw.
TEST(Presenter, ChangesFoundAndConvertedInOnePassHoldAFullConversion) {
    const platform::ConversionTables tables = platform::TablesFor(16, 8, 0, 0);
    std::vector<uint32_t> pixels(640 * 480, 0x123456);
    const platform::PixelTarget target{pixels.data(), 640, 640, 480};
    platform::Presenter presenter(tables);
    Surface screen(640, 480), presented, reference;
    std::vector<Rect> changes, written, expected;
    platform::FindChanges(screen, presented, changes);
    platform::FindChanges(screen, reference, expected);
    presenter.Draw(presented, changes, target, written);  // the whole target, first
    ASSERT_TRUE(presenter.ReadyForParts(target));
    const Rect areas[] = {{0, 0, 640, 200}, {0, 200, 317, 480}, {317, 200, 640, 480}};
    for (auto& [name, change] : Frames()) {
        change(screen);
        changes.clear();
        written.clear();
        expected.clear();
        for (const Rect& area : areas) {
            ASSERT_TRUE(presenter.FindAndDrawChangesWithin(screen, presented, area, target, changes, written));
            platform::FindChangesWithin(screen, reference, area, expected);
        }
        EXPECT_EQ(changes, expected) << name;
        EXPECT_EQ(written, changes) << name;  // the picture fills the target
        ASSERT_EQ(pixels, FullConversion(screen, 640, 480)) << name;
    }

    std::vector<uint32_t> large(1024 * 768);
    const platform::PixelTarget scaled{large.data(), 1024, 1024, 768};
    platform::Presenter scaling(tables);
    scaling.Draw(presented, changes, scaled, written);
    screen.SetPixel(5, 5, 1234);
    changes.clear();
    EXPECT_FALSE(scaling.FindAndDrawChangesWithin(screen, presented, Rect{0, 0, 640, 480}, scaled, changes, written));
    EXPECT_TRUE(changes.empty());
    EXPECT_NE(presented.Pixel(5, 5), 1234) << "a scaled target found changes it left unconverted";
}

// The scaled path at full-screen and window sizes: whole-number scales (2 and 3), smooth
// ones (1.6x and 1.25x and a bit), and 1x between bars.
TEST(Presenter, ScaledTargetsHoldAFullConversionAfterEveryFrame) {
    const platform::ConversionTables tables = platform::TablesFor(16, 8, 0, 0);
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{2560, 1440}, std::pair{1024, 768},
                                 std::pair{1366, 768}, std::pair{801, 601}, std::pair{700, 500}}) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x123456);
        const platform::PixelTarget target{pixels.data(), width, width, height};
        platform::Presenter presenter(tables);
        Surface screen(640, 480), presented;
        std::vector<Rect> changes, written;
        for (auto& [name, change] : Frames()) {
            change(screen);
            platform::FindChanges(screen, presented, changes);
            presenter.Draw(presented, changes, target, written);
            if (name.starts_with("no change")) {
                EXPECT_TRUE(written.empty()) << name;
            }
            ASSERT_EQ(pixels, FullConversion(screen, width, height)) << width << "x" << height << ", " << name;
        }
    }
}

// Sharp bilinear at 1366 x 768 (1.6x), into 8-bit channels and into the 10-bit ones of an
// X server's depth 30: each target pixel is the picture scaled by nearest to 2x and then
// smoothly down, within two steps of a float reckoning of that; one-pixel strokes all keep
// one width, and the bars stay black.
TEST(Presenter, SmoothPlacesBlendOnlyTheEdgesBetweenGamePixels) {
    constexpr int width = 1366, height = 768;
    const platform::PictureFit fit = platform::FitPicture(width, height);
    ASSERT_EQ(fit.Filter, platform::PictureFilter::SharpBilinear);
    Surface screen(640, 480);
    std::mt19937 random(3);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen.SetPixel(x, y, static_cast<uint16_t>(random()));
    screen.FillRect(Rect{0, 0, 640, 40}, 0);
    for (int x = 1; x < 640; x += 3) screen.FillRect(Rect{x, 0, x + 1, 40}, 0xFFFF);  // strokes, 2 apart
    const Rect place = fit.Place;
    const auto axis = [](double d, int size, int scaled, int& a, double& w) {
        const double at = (d + 0.5) * size * 2 / scaled - 0.5;  // in the 2x picture
        const int texel = static_cast<int>(std::floor(at));
        a = std::clamp(texel, 0, size * 2 - 1) / 2;
        const int b = std::clamp(texel + 1, 0, size * 2 - 1) / 2;
        w = a == b ? 0 : at - texel;
    };
    const platform::ChannelMasks eight{0xFF0000, 0xFF00, 0xFF}, ten{0x3FF00000, 0xFFC00, 0x3FF};
    for (const platform::ChannelMasks& masks : {eight, ten}) {
        const platform::ConversionTables tables = platform::TablesForMasks(masks, 0);
        const std::string format = masks.Red == ten.Red ? "10-bit channels" : "8-bit channels";
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        platform::Presenter presenter(tables);
        std::vector<Rect> written;
        presenter.Draw(screen, {}, platform::PixelTarget{pixels.data(), width, width, height}, written);
        const auto rgb = [&](int x, int y) {
            return platform::RgbOfPixel(pixels[static_cast<size_t>(place.Top + y) * width + place.Left + x], masks);
        };
        for (int y = 40; y < place.Height(); y += 7)
            for (int x = 0; x < place.Width(); x += 5) {
                int sx, sy;
                double wx, wy;
                axis(x, 640, place.Width(), sx, wx);
                axis(y, 480, place.Height(), sy, wy);
                const uint32_t got = rgb(x, y);
                for (int shift : {0, 8, 16}) {
                    const auto channel = [&](int px, int py) {
                        return (Rgb(screen.Pixel(std::min(px, 639), std::min(py, 479))) >> shift) & 0xFF;
                    };
                    const double top = channel(sx, sy) * (1 - wx) + channel(sx + 1, sy) * wx;
                    const double bottom = channel(sx, sy + 1) * (1 - wx) + channel(sx + 1, sy + 1) * wx;
                    const double want = top * (1 - wy) + bottom * wy;
                    ASSERT_NEAR(static_cast<double>((got >> shift) & 0xFF), want, 2.0)
                        << format << " " << x << "," << y;
                }
            }
        // Each stroke about as much light as 1.6 pixels (within an eighth), wherever it falls:
        // nearest pixels would give some 1 and some 2.
        int strokes = 0;
        for (int x = 0; x < place.Width();) {
            if (rgb(x, 20) == 0) {
                ++x;
                continue;
            }
            double light = 0;
            for (; x < place.Width() && rgb(x, 20) != 0; ++x) light += (rgb(x, 20) & 0xFF) / 255.0;
            EXPECT_NEAR(light, 1.6, 0.2) << format << ", stroke " << strokes << " ending at " << x;
            ++strokes;
        }
        EXPECT_EQ(strokes, 213) << format;
        for (int x = 0; x < place.Left; ++x) ASSERT_EQ(pixels[x], 0u) << format << ", the bar left of the picture";
    }
}

// The real window on SDL's dummy video driver, in a window and in full screen.
TEST(WindowPresenter, TheWindowHoldsAFullConversionAfterEveryFrame) {
    Display display(platform::Devices::Invisible);
    display.Open();
    for (bool fullScreen : {false, true}) {
        display.FullScreen = fullScreen;
        display.Initialize();
        for (auto& [name, change] : Frames()) {
            change(display.Screen());
            display.Flip();
            std::vector<uint32_t> window;
            int width = 0, height = 0;
            ASSERT_TRUE(display.WindowPixels(window, width, height));
            if (!fullScreen) {
                ASSERT_EQ(width * 10000 + height, 640 * 10000 + 480);
            }
            ASSERT_EQ(window, FullConversion(display.Screen(), width, height))
                << (fullScreen ? "full screen " : "window ") << width << "x" << height << ", " << name;
        }
        display.Finalize();
    }
}

// An Xvfb of the test's own, on a display number it picks itself; DISPLAY names it while
// it runs.
class OwnXServer {
public:
    explicit OwnXServer(bool sharedMemory) {
        int numberPipe[2];
        if (pipe(numberPipe) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(numberPipe[0]);
            const std::string fd = std::to_string(numberPipe[1]);
            std::vector<const char*> args = {"Xvfb", "-displayfd",  fd.c_str(),  "-screen",
                                             "0",    "1024x768x24", "-nolisten", "tcp"};
            if (!sharedMemory) args.insert(args.end(), {"-extension", "MIT-SHM"});
            args.push_back(nullptr);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            execvp("Xvfb", const_cast<char* const*>(args.data()));
            _exit(127);
        }
        close(numberPipe[1]);
        std::string number;
        pollfd readable{numberPipe[0], POLLIN, 0};
        char c;
        while (pid_ > 0 && poll(&readable, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
        close(numberPipe[0]);
        if (number.empty()) return;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        started_ = true;
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    bool Started() const { return started_; }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

// Waits for the window to be shown (its first exposure), so that its pixels can be read.
void AwaitExposure(Display& display) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    platform::Event event;
    while (std::chrono::steady_clock::now() < end)
        if (display.WaitEvent(event, 50) && event.Kind == platform::Event::Exposed) return;
}

// The real window on X11: the frames reach it through memory shared with the server, only
// the changed rectangles put and none for an unchanged frame; where the server has no MIT-SHM,
// through SDL's window surface, with the same pixels.
TEST(X11Presenter, TheWindowHoldsEveryFrameAndAnUnchangedFramePutsNothing) {
    for (const bool sharedMemory : {true, false}) {
        SCOPED_TRACE(sharedMemory ? "MIT-SHM" : "no MIT-SHM");
        OwnXServer server(sharedMemory);
        ASSERT_TRUE(server.Started()) << "Xvfb did not start";
        Display display(platform::Devices::Real);
        display.Open();
        for (bool fullScreen : {false, true}) {
            display.FullScreen = fullScreen;
            display.Initialize();
            AwaitExposure(display);
            for (auto& [name, change] : Frames()) {
                change(display.Screen());
                const uint64_t sentBefore = display.RectanglesSent();
                display.Flip();
                if (name.starts_with("no change")) {
                    EXPECT_EQ(display.RectanglesSent(), sentBefore) << name;
                } else {
                    EXPECT_GT(display.RectanglesSent(), sentBefore) << name;
                }
                std::vector<uint32_t> window;
                int width = 0, height = 0;
                ASSERT_TRUE(display.WindowPixels(window, width, height));
                ASSERT_EQ(window, FullConversion(display.Screen(), width, height))
                    << (fullScreen ? "full screen " : "window ") << width << "x" << height << ", " << name;
            }
            EXPECT_STREQ(display.PresentPath(), sharedMemory ? "MIT-SHM" : "window surface");
            display.Finalize();
        }
    }
}

}  // namespace
