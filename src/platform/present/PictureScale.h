// One rule for the size of the 640 x 480 picture, in a window and in full screen, on X11 and
// on Wayland, and the size a new window opens at on a desktop of a given scale.
#pragma once

#include <string_view>

#include "platform/draw/Surface.h"

namespace platform {

// What a desktop says of its scale; 0 where it says nothing.
struct DesktopScale {
    int OutputScale = 0;  // the Wayland output's (the surface's buffer scale)
    int XftDpi = 0;       // X11's Xft.dpi resource: 96 dots per inch a step
    int GdkScale = 0;     // GDK_SCALE
};

// The whole-number scale a desktop asks for: the Wayland output's where there is one, else
// GDK_SCALE, else Xft.dpi in whole steps of 96 (144 is still 1); 1 where none says more.
int AskedScale(const DesktopScale& desktop);

struct PixelSize {
    int Width = 0, Height = 0;
    bool operator==(const PixelSize&) const = default;
};

// A new window in device pixels: the picture at the largest whole-number scale up to
// `asked` that a work area of the given size holds; the picture's own size where it holds
// none (or is unknown: 0).
PixelSize OpeningWindowSize(int asked, int workWidth, int workHeight);

enum class PictureFilter {
    Nearest,        // each game pixel an exact square of scale x scale device pixels
    SharpBilinear,  // nearest to the next whole scale, then a smooth step down to the place
};

struct PictureFit {
    Rect Place;     // in the target, centred between black bars
    int Scale = 1;  // the whole-number scale; 0 for a place of another size
    PictureFilter Filter = PictureFilter::Nearest;
    bool operator==(const PictureFit&) const = default;
};

// Where the picture goes in a target (a window or a screen) of the given device pixels: the
// largest whole-number scale that fits, centred; where that leaves 1x (or less) on a target
// that holds more than 1.25x, as large as fits with its aspect kept, sharp bilinear, so that
// no stroke comes out one pixel wide here and two there.
PictureFit FitPicture(int targetWidth, int targetHeight);

// The dots per inch an X resource string (RESOURCE_MANAGER, as xrdb sets it) gives as
// Xft.dpi; 0 where it gives none or a value out of reason.
int XftDpiOf(std::string_view resources);
// A whole number of 1 to 16 (GDK_SCALE's value); 0 for anything else, or null.
int ScaleNamed(const char* value);

}  // namespace platform
