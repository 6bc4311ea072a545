// The two drawing effects of the screens: the alpha copy (a blend at an opacity) and
// the wave copy (rows shifted sideways by a sine of the row number).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "DrawList.h"

namespace platform {
namespace {

// Blends one RGB565 pixel over another, channel by channel in their own bit widths.
inline uint16_t Blend(uint16_t src, uint16_t dst, int a) {
    int b = 255 - a;
    int r = (((src >> 11) & 0x1F) * a + ((dst >> 11) & 0x1F) * b) / 255;
    int g = (((src >> 5) & 0x3F) * a + ((dst >> 5) & 0x3F) * b) / 255;
    int bl = ((src & 0x1F) * a + (dst & 0x1F) * b) / 255;
    return static_cast<uint16_t>((r << 11) | (g << 5) | bl);
}

}  // namespace

void AlphaCopy(Surface& destination, const Rect& destRect, const Surface& source, int opacity) {
    DrawCall call;
    call.Kind = DrawKind::Alpha;
    DrawArgs& args = call.Args;
    args.Source = &source;
    args.Place = destRect;
    args.Opacity = std::clamp(opacity, 0, 255);
    if (destRect.Width() <= 0 || destRect.Height() <= 0 || source.Width() <= 0 || source.Height() <= 0 ||
        args.Opacity == 0)
        return;
    args.Bounds = Intersection(destRect, Rect{0, 0, destination.Width(), destination.Height()});
    destination.Perform(call, DrawingAccess{});
}

void AlphaArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key) {
    const Surface& source = *call.Source;
    const Rect& destRect = call.Place;
    const int a = call.Opacity, destW = destRect.Width(), destH = destRect.Height();
    // The source column of each destination column, worked out once for all rows.
    std::vector<int> columns(area.Width());
    for (int x = area.Left; x < area.Right; ++x)
        columns[x - area.Left] = static_cast<int>(int64_t{x - destRect.Left} * source.Width() / destW);
    const int* column = columns.data() - area.Left;
    for (int y = area.Top; y < area.Bottom; ++y) {
        int sy = static_cast<int>(int64_t{y - destRect.Top} * source.Height() / destH);
        const uint16_t* from = source.Row(sy);
        uint16_t* to = target.DrawingRow(y, key);
        for (int x = area.Left; x < area.Right; ++x) to[x] = Blend(from[column[x]], to[x], a);
    }
}

int WaveShift(int row, int amp, int len, int ph) {
    // The phase is 16.16 fixed point in 256ths of a period and wraps like a 32-bit integer.
    uint32_t step = len != 0 ? static_cast<uint32_t>(int32_t{256 * 65536} / len) : 0u;
    uint32_t phase = static_cast<uint32_t>(ph) * 65536u + static_cast<uint32_t>(row) * step;
    int32_t k = static_cast<int32_t>(phase) / 65536;
    int angle = k & 0xFF;
    constexpr double pi = 3.14159265358979323846;
    return static_cast<int>(std::lround(amp * std::sin(2.0 * pi * angle / 256.0)));
}

void WaveCopy(Surface& destination, int x, int y, int width, int height, const Surface& source, const Rect& sourceRect,
              bool transparent, int amp, int len, int ph) {
    if (width <= 0 || height <= 0) return;
    DrawCall call;
    call.Kind = DrawKind::Wave;
    DrawArgs& args = call.Args;
    args.Source = &source;
    args.SourceRect = sourceRect;
    args.Place = Rect{x, y, x + width, y + height};
    args.Transparent = transparent;
    args.Amp = amp;
    args.Len = len;
    args.Ph = ph;
    // A row moves sideways by at most the amplitude.
    const int64_t reach = std::abs(int64_t{amp}) + 1;
    const auto within = [](int64_t value, int limit) { return static_cast<int>(std::clamp<int64_t>(value, 0, limit)); };
    args.Bounds = Rect{within(x - reach, destination.Width()), within(y, destination.Height()),
                       within(int64_t{x} + width + reach, destination.Width()),
                       within(int64_t{y} + height, destination.Height())};
    destination.Perform(call, DrawingAccess{});
}

void WaveArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key) {
    const Surface& source = *call.Source;
    const Rect& sourceRect = call.SourceRect;
    const int x = call.Place.Left, y = call.Place.Top, width = call.Place.Width(), height = call.Place.Height();
    int64_t rowStep = (int64_t{sourceRect.Height()} * 65536) / height;
    int64_t columnStep = (int64_t{sourceRect.Width()} * 65536) / width;
    // The source column of each copied column (-1 outside the source), the same on every row.
    std::vector<int> columns(width);
    for (int j = 0; j < width; ++j) {
        int sx = static_cast<int>((int64_t{sourceRect.Left} * 65536 + j * columnStep) / 65536);
        columns[j] = sx < 0 || sx >= source.Width() ? -1 : sx;
    }
    for (int destY = area.Top; destY < area.Bottom; ++destY) {
        const int r = destY - y;
        int sy = static_cast<int>((int64_t{sourceRect.Top} * 65536 + r * rowStep) / 65536);
        if (sy < 0 || sy >= source.Height()) continue;
        int rowLeft = x + WaveShift(r, call.Amp, call.Len, call.Ph);
        int first = std::max(0, area.Left - rowLeft);
        int last = std::min(width, area.Right - rowLeft);  // exclusive
        const uint16_t* from = source.Row(sy);
        uint16_t* to = target.DrawingRow(destY, key);
        for (int j = first; j < last; ++j) {
            const int sx = columns[j];
            if (sx < 0) continue;
            const uint16_t pixel = from[sx];
            if (call.Transparent && pixel == 0) continue;
            to[rowLeft + j] = pixel;
        }
    }
}

}  // namespace platform
