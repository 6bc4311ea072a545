// The one rule for the picture's size: from what the desktop says of its scale (a Wayland
// output's, Xft.dpi, GDK_SCALE) and the work area to a new window's size, and from a window
// or screen to the picture's scale and place.
#include <gtest/gtest.h>

#include <string>

#include "platform/present/PictureScale.h"

namespace {

using platform::PictureFilter;
using platform::Rect;

// A desktop and a work area, the window that opens there, and where the picture goes in it.
TEST(PictureScale, AWindowOpensAtTheDesktopsScaleThatTheWorkAreaHolds) {
    struct Case {
        const char* what;
        int outputScale, dpi, gdkScale, workW, workH;
        int windowW, windowH, scale;
    };
    const Case cases[] = {
        {"nothing said", 0, 0, 0, 1920, 1080, 640, 480, 1},
        {"96 dpi", 0, 96, 0, 1920, 1080, 640, 480, 1},
        {"Xft.dpi 192", 0, 192, 0, 3840, 2160, 1280, 960, 2},
        {"Xft.dpi 144: not yet 2", 0, 144, 0, 3840, 2160, 640, 480, 1},
        {"Xft.dpi 288", 0, 288, 0, 3840, 2160, 1920, 1440, 3},
        {"GDK_SCALE 2 over 96 dpi", 0, 96, 2, 3840, 2160, 1280, 960, 2},
        {"Wayland scale 2 over GDK_SCALE 3", 2, 0, 3, 3840, 2160, 1280, 960, 2},
        {"Xft.dpi 288 on a work area of 1920 x 1050", 0, 288, 0, 1920, 1050, 1280, 960, 2},
        {"Wayland scale 3 on 1366 x 740", 3, 0, 0, 1366, 740, 640, 480, 1},
        {"a work area smaller than the picture", 2, 0, 0, 600, 400, 640, 480, 1},
        {"no work area known", 0, 192, 0, 0, 0, 1280, 960, 2},
    };
    for (const Case& c : cases) {
        const int asked = platform::AskedScale({c.outputScale, c.dpi, c.gdkScale});
        const platform::PixelSize window = platform::OpeningWindowSize(asked, c.workW, c.workH);
        EXPECT_EQ(window, (platform::PixelSize{c.windowW, c.windowH})) << c.what;
        const platform::PictureFit fit = platform::FitPicture(window.Width, window.Height);
        EXPECT_EQ(fit, (platform::PictureFit{Rect{0, 0, c.windowW, c.windowH}, c.scale, PictureFilter::Nearest}))
            << c.what;
    }
}

// A window or screen of any size: the largest whole scale, centred between black bars; where
// that is 1x (or none) on one that holds more than 1.25x, as large as fits, sharp bilinear.
TEST(PictureScale, ThePictureTakesTheLargestWholeScaleElseASmoothFit) {
    struct Case {
        const char* what;
        int width, height;
        Rect place;
        int scale;
        PictureFilter filter;
    };
    const auto nearest = PictureFilter::Nearest, smooth = PictureFilter::SharpBilinear;
    const Case cases[] = {
        {"640 x 480", 640, 480, {0, 0, 640, 480}, 1, nearest},
        {"a window of 700 x 500", 700, 500, {30, 10, 670, 490}, 1, nearest},
        {"1.25x exactly", 800, 600, {80, 60, 720, 540}, 1, nearest},
        {"just over 1.25x", 801, 601, {0, 0, 801, 600}, 0, smooth},
        {"1280 x 800", 1280, 800, {107, 0, 1173, 800}, 0, smooth},
        {"1366 x 768", 1366, 768, {171, 0, 1195, 768}, 0, smooth},
        {"1024 x 768", 1024, 768, {0, 0, 1024, 768}, 0, smooth},
        {"a window of 1280 x 960", 1280, 960, {0, 0, 1280, 960}, 2, nearest},
        {"a window of 1500 x 1100", 1500, 1100, {110, 70, 1390, 1030}, 2, nearest},
        {"1920 x 1080", 1920, 1080, {320, 60, 1600, 1020}, 2, nearest},
        {"2560 x 1440", 2560, 1440, {320, 0, 2240, 1440}, 3, nearest},
        {"3840 x 2160", 3840, 2160, {640, 120, 3200, 2040}, 4, nearest},
        {"a wide one that is 1x tall", 2000, 500, {680, 10, 1320, 490}, 1, nearest},
        {"smaller than the picture", 320, 480, {0, 120, 320, 360}, 0, smooth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FitPicture(c.width, c.height), (platform::PictureFit{c.place, c.scale, c.filter}))
            << c.what;
}

TEST(PictureScale, XftDpiAndGdkScaleAreReadAsTheDesktopWritesThem) {
    struct Case {
        const char* resources;
        int dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi: 192.0\n", 192},
        {"Xft.dpi:192", 192},
        {"*.dpi:\t192\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t0\n", 0},
        {"Xft.dpi:\t99999\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::XftDpiOf(c.resources), c.dpi) << c.resources;
    struct Named {
        const char* value;
        int scale;
    };
    const Named named[] = {{nullptr, 0}, {"", 0},  {"1", 1},  {"2", 2}, {"16", 16},
                           {"17", 0},    {"0", 0}, {"2x", 0}, {"-2", 0}};
    for (const Named& n : named) EXPECT_EQ(platform::ScaleNamed(n.value), n.scale) << (n.value ? n.value : "(unset)");
}

}  // namespace
