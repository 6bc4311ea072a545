// The picture at a place of no whole-number scale (a 1366 x 768 screen, a 1000 x 750
// window): as if scaled by nearest pixel to the next whole scale, then smoothly down to the
// place. Every stroke keeps one width; only the edges between game pixels are blended.
#include <algorithm>
#include <bit>
#include <cmath>

#include "Presenter.h"

namespace platform {

namespace {

// For each of `scaled` target pixels along one axis, the first of the two source pixels it
// blends and the weight of the second, out of 256.
void SharpAxis(int size, int scaled, std::vector<int>& first, std::vector<uint16_t>& weight) {
    const int prescale = std::max(1, (scaled + size - 1) / size);
    first.resize(scaled);
    weight.resize(scaled);
    for (int d = 0; d < scaled; ++d) {
        // The target pixel's centre in pixels of the picture scaled by nearest to prescale,
        // and the two of those it falls between.
        const double at = (d + 0.5) * size * prescale / scaled - 0.5;
        const int texel = static_cast<int>(std::floor(at));
        const int a = std::clamp(texel, 0, size * prescale - 1) / prescale;
        const int b = std::clamp(texel + 1, 0, size * prescale - 1) / prescale;
        first[d] = a;
        weight[d] = a == b ? 0 : static_cast<uint16_t>(std::lround((at - texel) * 256));
        if (weight[d] == 256) {  // all of the second
            first[d] = b;
            weight[d] = 0;
        }
    }
}

// Channel by channel, (256 - w) parts of a and w of b, in the target's format (channels
// of any width up to 16 bits; the other bits, an alpha, as a has them).
struct Channels {
    uint32_t Mask[3] = {};
    int Shift[3] = {};
    uint32_t Rest = 0;
};

inline uint32_t Blend(const Channels& c, uint32_t a, uint32_t b, uint32_t w) {
    if (w == 0 || a == b) return a;
    const uint32_t keep = 256 - w;
    uint32_t out = a & c.Rest;
    for (int i = 0; i < 3; ++i) {
        const uint32_t mix = (((a & c.Mask[i]) >> c.Shift[i]) * keep + ((b & c.Mask[i]) >> c.Shift[i]) * w) >> 8;
        out |= (mix << c.Shift[i]) & c.Mask[i];
    }
    return out;
}

// The channels of the tables' format, from the values of pure red, green and blue.
Channels ChannelsOf(const ConversionTables& tables) {
    Channels c;
    const uint32_t black = tables.Convert(0);
    const uint16_t pure[3] = {0xF800, 0x07E0, 0x001F};
    uint32_t all = 0;
    for (int i = 0; i < 3; ++i) {
        c.Mask[i] = tables.Convert(pure[i]) & ~black;
        c.Shift[i] = c.Mask[i] ? std::countr_zero(c.Mask[i]) : 0;
        all |= c.Mask[i];
    }
    c.Rest = ~all;
    return c;
}

// The target pixels [begin, end) whose two source pixels include one of [low, high).
void TouchedRange(const std::vector<int>& first, int low, int high, int& begin, int& end) {
    begin = static_cast<int>(std::lower_bound(first.begin(), first.end(), low - 1) - first.begin());
    end = static_cast<int>(std::lower_bound(first.begin(), first.end(), high) - first.begin());
}

}  // namespace

void Presenter::PlaceSmooth() {
    SharpAxis(ScreenWidth, place_.Width(), smoothColumn_, columnWeight_);
    SharpAxis(ScreenHeight, place_.Height(), smoothRow_, rowWeight_);
    converted_.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight, 0);
}

void Presenter::DrawSmoothPart(const Surface& picture, const Rect& part, const PixelTarget& target,
                               std::vector<Rect>& written) {
    for (int y = part.Top; y < part.Bottom; ++y)
        tables_.ConvertRow(picture.Row(y) + part.Left,
                           converted_.data() + static_cast<size_t>(y) * ScreenWidth + part.Left, part.Width());
    int left, right, top, bottom;
    TouchedRange(smoothColumn_, part.Left, part.Right, left, right);
    TouchedRange(smoothRow_, part.Top, part.Bottom, top, bottom);
    if (left >= right || top >= bottom) return;
    const int lastRow = ScreenHeight - 1, lastColumn = ScreenWidth - 1;
    const Channels channels = ChannelsOf(tables_);
    for (int d = top; d < bottom; ++d) {
        const int row = smoothRow_[d];
        const uint32_t* upper = converted_.data() + static_cast<size_t>(row) * ScreenWidth;
        const uint32_t* lower = converted_.data() + static_cast<size_t>(std::min(row + 1, lastRow)) * ScreenWidth;
        const uint32_t down = rowWeight_[d];
        uint32_t* to = target.Pixels + static_cast<size_t>(place_.Top + d) * target.Pitch + place_.Left;
        for (int i = left; i < right; ++i) {
            const int column = smoothColumn_[i], next = std::min(column + 1, lastColumn);
            const uint32_t across = columnWeight_[i];
            const uint32_t above = Blend(channels, upper[column], upper[next], across);
            to[i] =
                down == 0 ? above : Blend(channels, above, Blend(channels, lower[column], lower[next], across), down);
        }
    }
    written.push_back(Rect{place_.Left + left, place_.Top + top, place_.Left + right, place_.Top + bottom});
}

}  // namespace platform
