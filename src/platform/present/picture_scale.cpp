// The picture's size and place in a target, and a new window's size on a scaled desktop.
#include <algorithm>
#include <charconv>

#include "PictureScale.h"
#include "Presenter.h"

namespace platform {

namespace {

// Works out scales and the picture's rectangle in integer arithmetic, keeping no state between
// calls. Desktop settings are parsed to plain numbers, 0 standing for unusable text, and
// AskedScale picks one scale from such numbers. FitPicture ignores them and looks only at the
// target's size; Presenter lays out its drawing by the result.
constexpr int W = ScreenWidth, H = ScreenHeight;
constexpr int MaxScale = 16;

}  // namespace

int AskedScale(const DesktopScale& desktop) {
    if (desktop.OutputScale > 0) return std::min(desktop.OutputScale, MaxScale);
    if (desktop.GdkScale > 0) return std::min(desktop.GdkScale, MaxScale);
    // Part steps are dropped: 191 gives 1, 192 gives 2, and anything under 96 is raised to 1.
    if (desktop.XftDpi > 0) return std::clamp(desktop.XftDpi / 96, 1, MaxScale);
    return 1;
}

PixelSize OpeningWindowSize(int asked, int workWidth, int workHeight) {
    int scale = std::max(asked, 1);
    if (workWidth > 0 && workHeight > 0)
        while (scale > 1 && (W * scale > workWidth || H * scale > workHeight)) --scale;
    return PixelSize{W * scale, H * scale};
}

PictureFit FitPicture(int targetWidth, int targetHeight) {
    // This is 0 when either side is smaller than the picture.
    const int scale = std::min(targetWidth / W, targetHeight / H);
    PictureFit fit;
    int w = W * scale, h = H * scale;
    fit.Scale = scale;
    // More than 1.25x of the picture fits, but not 2x: as large as fits (or a target smaller
    // than the picture, which a window's least size keeps to odd screens).
    if (scale == 0 || (scale == 1 && (targetWidth * 4 > W * 5 && targetHeight * 4 > H * 5))) {
        // Full width is tried first: 1366 x 768 gives a height of 1024, too tall, so the place
        // becomes 1024 x 768.
        w = targetWidth;
        h = targetWidth * H / W;
        if (h > targetHeight) {
            h = targetHeight;
            w = targetHeight * W / H;
        }
        // The divisions can truncate to 0 on a tiny or very narrow target.
        w = std::max(w, 1);
        h = std::max(h, 1);
        fit.Scale = 0;
        fit.Filter = PictureFilter::SharpBilinear;
    }
    // An odd leftover pixel goes to the right or bottom bar.
    const int left = (targetWidth - w) / 2, top = (targetHeight - h) / 2;
    fit.Place = Rect{left, top, left + w, top + h};
    return fit;
}

Rect PictureRect(int targetWidth, int targetHeight) { return FitPicture(targetWidth, targetHeight).Place; }

int XftDpiOf(std::string_view resources) {
    constexpr std::string_view key = "Xft.dpi:";
    for (size_t at = 0; at < resources.size();) {
        size_t end = resources.find('\n', at);
        if (end == std::string_view::npos) end = resources.size();
        std::string_view line = resources.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        int dpi = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), dpi);
        // A fraction ("144.5") is cut off.
        if (error == std::errc() && (rest == line.data() + line.size() || *rest == '.' || *rest == ' ')) {
            if (dpi >= 24 && dpi <= 96 * MaxScale) return dpi;
        }
        // The first Xft.dpi line decides: a bad value there ends the search, even if a later line
        // is valid.
        return 0;
    }
    return 0;
}

int ScaleNamed(const char* value) {
    if (!value || !*value) return 0;
    const std::string_view text(value);
    int scale = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The whole text must be the number, so "1.5" and "2x" give 0.
    if (error != std::errc() || rest != text.data() + text.size()) return 0;
    return scale >= 1 && scale <= MaxScale ? scale : 0;
}

}  // namespace platform
