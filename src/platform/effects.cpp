// The two drawing effects of the screens: the alpha copy (a blend at an opacity) and
// the wave copy (rows shifted sideways by a sine of the row number).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Surface.h"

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
    int a = std::clamp(opacity, 0, 255);
    int destW = destRect.Width(), destH = destRect.Height();
    if (destW <= 0 || destH <= 0 || source.Width() <= 0 || source.Height() <= 0 || a == 0) return;
    int left = std::max(destRect.Left, 0), right = std::min(destRect.Right, destination.Width());
    int top = std::max(destRect.Top, 0), bottom = std::min(destRect.Bottom, destination.Height());
    if (left >= right) return;
    // The source column of each destination column, worked out once for all rows.
    std::vector<int> columns(right - left);
    for (int x = left; x < right; ++x)
        columns[x - left] = static_cast<int>(int64_t{x - destRect.Left} * source.Width() / destW);
    const int* column = columns.data() - left;
    for (int y = top; y < bottom; ++y) {
        int sy = static_cast<int>(int64_t{y - destRect.Top} * source.Height() / destH);
        const uint16_t* from = source.Row(sy);
        uint16_t* to = destination.Row(y);
        for (int x = left; x < right; ++x) to[x] = Blend(from[column[x]], to[x], a);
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
    int64_t rowStep = (int64_t{sourceRect.Height()} * 65536) / height;
    int64_t columnStep = (int64_t{sourceRect.Width()} * 65536) / width;
    // The source column of each copied column (-1 outside the source), the same on every row.
    std::vector<int> columns(width);
    for (int j = 0; j < width; ++j) {
        int sx = static_cast<int>((int64_t{sourceRect.Left} * 65536 + j * columnStep) / 65536);
        columns[j] = sx < 0 || sx >= source.Width() ? -1 : sx;
    }
    for (int r = 0; r < height; ++r) {
        int destY = y + r;
        if (destY < 0 || destY >= destination.Height()) continue;
        int sy = static_cast<int>((int64_t{sourceRect.Top} * 65536 + r * rowStep) / 65536);
        if (sy < 0 || sy >= source.Height()) continue;
        int rowLeft = x + WaveShift(r, amp, len, ph);
        int first = std::max(0, -rowLeft);
        int last = std::min(width, destination.Width() - rowLeft);  // exclusive
        const uint16_t* from = source.Row(sy);
        uint16_t* to = destination.Row(destY);
        for (int j = first; j < last; ++j) {
            const int sx = columns[j];
            if (sx < 0) continue;
            const uint16_t pixel = from[sx];
            if (transparent && pixel == 0) continue;
            to[rowLeft + j] = pixel;
        }
    }
}

}  // namespace platform
