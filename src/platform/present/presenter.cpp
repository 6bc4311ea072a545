// Presenting only what changed: the frame is compared with the last presented one in
// tiles of 64 pixels a row, and only the changed spans are converted through two 256-entry
// tables into the window's pixels, scaled where the target is larger: by nearest pixel at a
// whole-number scale, else sharp bilinear (sharp_bilinear.cpp).
#include "Presenter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "PixelFormat.h"
#include "platform/draw/PixelRows.h"

namespace platform {

namespace {

// Narrow enough that two balls far apart on one row make two rectangles, wide enough that
// the comparison stays a handful of memcmp calls a row.
constexpr int TileWidth = 64;
constexpr int MaxTiles = 64;

// Each rectangle is one more request to the X server; neighbours merge into their bounding
// box when that adds no more than this many pixels. Kept small: measured, the X server's cost
// follows the pixels more than the requests, and in full screen at 3x every added pixel is nine.
constexpr int MergeSlack = 256;

int Area(const Rect& r) { return r.Width() * r.Height(); }

}  // namespace

void MergeNearbyChanges(std::vector<Rect>& changes) {
    size_t kept = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        const Rect r = changes[i];
        // Only the last few kept: rectangles come in order of place, and the search stays short.
        constexpr size_t searched = 8;
        size_t k = kept > searched ? kept - searched : 0;
        for (; k < kept; ++k) {
            const Rect both = Union(changes[k], r);
            if (Area(both) - Area(changes[k]) - Area(r) <= MergeSlack) break;
        }
        if (k < kept)
            changes[k] = Union(changes[k], r);
        else
            changes[kept++] = r;
    }
    changes.resize(kept);
}

namespace {

// The first target pixel showing source pixel `index` when `size` pixels are scaled to `scaled`.
int ScaledStart(int index, int scaled, int size) { return (index * scaled + size - 1) / size; }

// Within [left, right) of a row: copies into was the blocks of eight pixels of now that
// differ from it, hands each such block to onBlock (its first pixel and its length), and
// gives the first and the last pixel that differ; false when none does. One pass, eight
// pixels a step, over rows the frame has just drawn.
template <class OnBlock>
bool CopyRowChanges(const uint16_t* now, uint16_t* was, int left, int right, int& first, int& last,
                    const OnBlock& onBlock) {
    first = -1;
    int i = left;
#if defined(__SSE2__)
    // With the plain loop below instead the game takes 7 % more CPU on the title and the same
    // in play (bench/paired.sh, median ratios of 30 rounds of 10 s in three runs, 2026-12-30).
    // Written in the compiler's vector types it came within 1 % of the plain loop, so other
    // processors take that one.
    for (; i + 8 <= right; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(was + i));
        // Two bits a pixel, set where it is the same.
        const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(a, b)));
        if (same == 0xFFFF) continue;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(was + i), a);
        onBlock(i, 8);
        const unsigned differ = ~same & 0xFFFF;
        if (first < 0) first = i + std::countr_zero(differ) / 2;
        last = i + (31 - std::countl_zero(differ)) / 2;
    }
#endif
    for (; i + 8 <= right; i += 8) {
        if (std::memcmp(now + i, was + i, 8 * sizeof(uint16_t)) == 0) continue;
        int low = 0, high = 7;
        while (now[i + low] == was[i + low]) ++low;
        while (now[i + high] == was[i + high]) --high;
        std::memcpy(was + i, now + i, 8 * sizeof(uint16_t));
        onBlock(i, 8);
        if (first < 0) first = i + low;
        last = i + high;
    }
    for (; i < right; ++i) {
        if (now[i] == was[i]) continue;
        was[i] = now[i];
        onBlock(i, 1);
        if (first < 0) first = i;
        last = i;
    }
    return first >= 0;
}

// Eight pixels in the RedGreenBlue layout at once, in vector registers (little-endian only).
// With the tables alone the game takes 8 % more CPU on the title and 4 % more in play
// (bench/paired.sh, median ratios of 26 rounds of 10 s in three runs, 2026-12-30), and a
// title frame 14 % more instructions (bench/profile.sh).
[[gnu::always_inline]] inline void ConvertEight(const ConversionTables& t, const uint16_t* from, uint32_t* to) {
    const Pixels8 p = LoadPixels(from);
    // Each 5- or 6-bit channel widened to 8 bits by repeating its top bits below it.
    const Pixels8 red = ((p >> 8) & 0xF8) | (p >> 13);
    const Pixels8 green = ((p >> 3) & 0xFC) | ((p >> 9) & 0x03);
    const Pixels8 blue = ((p << 3) & 0xF8) | ((p >> 2) & 0x07);
    const Pixels8 low = (green << 8) | blue, high = red | t.OpaqueHigh;
    const Pixels8 first = __builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11);
    const Pixels8 second = __builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + 4, &second, sizeof second);
}

constexpr auto NothingMore = [](int, int) {};  // a block found is all there is to do

// FindChangesWithin, handing each changed block to onBlock (its row, first pixel, length).
template <class OnBlock>
void ChangesWithin(const Surface& frame, Surface& presented, const Rect& area, std::vector<Rect>& changes,
                   DrawingAccess key, const OnBlock& onBlock) {
    if (IsEmpty(area)) return;
    // The rows by pointer: the surfaces are the same size, their rows one after the other.
    const int width = frame.Width();
    const uint16_t* now = frame.Row(area.Top);
    uint16_t* was = presented.DrawingRow(area.Top, key);
    Rect changed, all;
    for (int y = area.Top; y < area.Bottom; ++y, now += width, was += width) {
        int first, last;
        if (!CopyRowChanges(now, was, area.Left, area.Right, first, last,
                            [&](int at, int count) { onBlock(y, now, at, count); })) {
            // An unchanged row ends a rectangle: a tall area holds balls far apart.
            if (!IsEmpty(changed)) {
                changes.push_back(changed);
                all = Union(all, changed);
                changed = Rect{};
            }
            continue;
        }
        if (IsEmpty(changed)) {
            changed = Rect{first, y, last + 1, y + 1};
        } else {
            changed.Left = std::min(changed.Left, first);
            changed.Right = std::max(changed.Right, last + 1);
            changed.Bottom = y + 1;
        }
    }
    if (!IsEmpty(changed)) changes.push_back(changed);
    all = Union(all, changed);
    if (!IsEmpty(all)) presented.Changed(all, key);
}

}  // namespace

void FindChanges(const Surface& frame, Surface& presented, std::vector<Rect>& changes) {
    const DrawingAccess key;
    changes.clear();
    const int width = frame.Width(), height = frame.Height();
    if (width <= 0 || height <= 0) return;
    if (presented.Width() != width || presented.Height() != height || width > TileWidth * MaxTiles) {
        presented.SetSize(width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(presented.DrawingRow(y, key), frame.Row(y), width * sizeof(uint16_t));
        changes.push_back(Rect{0, 0, width, height});
        return;
    }
    const int tiles = (width + TileWidth - 1) / TileWidth;
    int open[MaxTiles];  // per tile: the change rectangle reaching the row above, or -1
    std::fill(open, open + tiles, -1);
    for (int y = 0; y < height; ++y) {
        const uint16_t* now = frame.Row(y);
        uint16_t* was = presented.DrawingRow(y, key);
        if (std::memcmp(now, was, width * sizeof(uint16_t)) == 0) {
            std::fill(open, open + tiles, -1);
            continue;
        }
        for (int t = 0; t < tiles; ++t) {
            const int left = t * TileWidth, right = std::min(width, left + TileWidth);
            int first, last;
            if (!CopyRowChanges(now, was, left, right, first, last, NothingMore)) {
                open[t] = -1;
                continue;
            }
            if (open[t] >= 0) {
                Rect& rect = changes[open[t]];
                rect.Left = std::min(rect.Left, first);
                rect.Right = std::max(rect.Right, last + 1);
                rect.Bottom = y + 1;
            } else {
                open[t] = static_cast<int>(changes.size());
                changes.push_back(Rect{first, y, last + 1, y + 1});
            }
        }
    }
    if (!changes.empty()) presented.Changed(Rect{0, 0, width, height}, key);
    MergeNearbyChanges(changes);
}

void FindChangesWithin(const Surface& frame, Surface& presented, const Rect& area, std::vector<Rect>& changes) {
    ChangesWithin(frame, presented, area, changes, DrawingAccess(), [](int, const uint16_t*, int, int) {});
}

void ConversionTables::ConvertRow(const uint16_t* from, uint32_t* to, int count) const {
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (RedGreenBlue)
            for (; i + 8 <= count; i += 8) ConvertEight(*this, from + i, to + i);
    }
    for (; i < count; ++i) to[i] = Convert(from[i]);
}

ConversionTables TablesFor(int redShift, int greenShift, int blueShift, uint32_t opaque) {
    return TablesForMasks(ChannelMasks{0xFFu << redShift, 0xFFu << greenShift, 0xFFu << blueShift}, opaque);
}

void Presenter::Place(const PixelTarget& target) {
    placedFor_ = target;
    const PictureFit fit = FitPicture(target.Width, target.Height);
    place_ = fit.Place;
    scaled_ = place_.Width() != ScreenWidth || place_.Height() != ScreenHeight;
    smooth_ = fit.Filter == PictureFilter::SharpBilinear;
    if (smooth_) {
        PlaceSmooth();
        return;
    }
    converted_ = {};
    columnOf_.resize(place_.Width());
    for (int d = 0; d < place_.Width(); ++d) columnOf_[d] = d * ScreenWidth / place_.Width();
    rowOf_.resize(place_.Height());
    for (int d = 0; d < place_.Height(); ++d) rowOf_[d] = d * ScreenHeight / place_.Height();
}

void Presenter::Draw(const Surface& picture, const std::vector<Rect>& changes, const PixelTarget& target,
                     std::vector<Rect>& written) {
    written.clear();
    if (!target.Pixels || target.Width <= 0 || target.Height <= 0) return;
    if (picture.Width() != ScreenWidth || picture.Height() != ScreenHeight) return;
    if (!SamePlace(target)) {
        Place(target);
        whole_ = true;
    }
    if (whole_) {
        // The black bars are painted here only: later frames never touch them.
        const uint32_t black = tables_.Convert(0);
        for (int y = 0; y < target.Height; ++y) {
            uint32_t* row = target.Pixels + static_cast<size_t>(y) * target.Pitch;
            if (y < place_.Top || y >= place_.Bottom) {
                std::fill(row, row + target.Width, black);
                continue;
            }
            std::fill(row, row + place_.Left, black);
            std::fill(row + place_.Right, row + target.Width, black);
        }
        DrawPart(picture, Rect{0, 0, ScreenWidth, ScreenHeight}, target, written);
        written.assign(1, Rect{0, 0, target.Width, target.Height});
        whole_ = false;
        return;
    }
    for (const Rect& part : changes) DrawPart(picture, part, target, written);
}

bool Presenter::FindAndDrawChangesWithin(const Surface& frame, Surface& presented, const Rect& area,
                                         const PixelTarget& target, std::vector<Rect>& changes,
                                         std::vector<Rect>& written) {
    if (scaled_) return false;
    const auto targetRow = [&](int y) {
        return target.Pixels + static_cast<size_t>(place_.Top + y) * target.Pitch + place_.Left;
    };
    const size_t known = changes.size();
    const bool eightAtOnce = tables_.RedGreenBlue && std::endian::native == std::endian::little;
    ChangesWithin(frame, presented, area, changes, DrawingAccess(), [&](int y, const uint16_t* now, int at, int count) {
        if (count == 8 && eightAtOnce)
            ConvertEight(tables_, now + at, targetRow(y) + at);
        else
            tables_.ConvertRow(now + at, targetRow(y) + at, count);
    });
    for (size_t i = known; i < changes.size(); ++i) {
        const Rect& r = changes[i];
        written.push_back(Rect{place_.Left + r.Left, place_.Top + r.Top, place_.Left + r.Right, place_.Top + r.Bottom});
    }
    return true;
}

void Presenter::DrawPart(const Surface& picture, const Rect& part, const PixelTarget& target,
                         std::vector<Rect>& written) {
    const ConversionTables& t = tables_;
    if (!scaled_) {
        for (int y = part.Top; y < part.Bottom; ++y) {
            const uint16_t* from = picture.Row(y) + part.Left;
            uint32_t* to = target.Pixels + static_cast<size_t>(place_.Top + y) * target.Pitch + place_.Left + part.Left;
            t.ConvertRow(from, to, part.Width());
        }
        written.push_back(
            Rect{place_.Left + part.Left, place_.Top + part.Top, place_.Left + part.Right, place_.Top + part.Bottom});
        return;
    }
    if (smooth_) {
        DrawSmoothPart(picture, part, target, written);
        return;
    }
    const int w = place_.Width(), h = place_.Height();
    const int left = ScaledStart(part.Left, w, ScreenWidth), right = ScaledStart(part.Right, w, ScreenWidth);
    const int top = ScaledStart(part.Top, h, ScreenHeight), bottom = ScaledStart(part.Bottom, h, ScreenHeight);
    if (left >= right || top >= bottom) return;
    line_.resize(ScreenWidth);
    const int* columnOf = columnOf_.data();
    const uint32_t* line = line_.data();
    const uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int d = top; d < bottom; ++d) {
        uint32_t* to = target.Pixels + static_cast<size_t>(place_.Top + d) * target.Pitch + place_.Left;
        const int row = rowOf_[d];
        if (row == previousRow) {  // the same source row as the target row above
            std::memcpy(to + left, previous + left, (right - left) * sizeof(uint32_t));
        } else {
            const uint16_t* from = picture.Row(row);
            t.ConvertRow(from + part.Left, line_.data() + part.Left, part.Width());
            for (int i = left; i < right; ++i) to[i] = line[columnOf[i]];
            previousRow = row;
        }
        previous = to;
    }
    written.push_back(Rect{place_.Left + left, place_.Top + top, place_.Left + right, place_.Top + bottom});
}

}  // namespace platform
