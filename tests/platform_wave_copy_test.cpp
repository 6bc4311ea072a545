// The wave copy's row shifts for the screens' wave settings, the copy's pixels, and
// the alpha copy's blend.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/Surface.h"

namespace {

using platform::Rect;
using platform::Surface;
using platform::WaveShift;

TEST(WaveShift, RowShiftsOfTheScreensWaveSettings) {
    struct Case {
        const char* name;
        int amp, len, ph;
        std::vector<int> shifts;  // rows 0, 1, 2, ...
    } cases[] = {
        {"first transition frame", 2, 198, 400, {-1, -1, -1, -1, -1, -1}},
        {"last transition frame", 182, 18, 400, {-70, -122, -161, -180, -179, -154, -112, -57}},
        {"first game-over frame", 495, 99, 400, {-189, -212, -244, -265}},
        {"Len 0: every row alike", 10, 0, 400, {-4, -4, -4, -4}},
        {"Len 1: whole periods", 5, 1, 400, {-2, -2, -2, -2}},
        {"Len 2 alternates", 10, 2, 400, {-4, 4, -4, 4, -4, 4}},
        {"no amplitude", 0, 0, 400, {0, 0, 0}},
    };
    for (const Case& c : cases)
        for (int row = 0; row < static_cast<int>(c.shifts.size()); ++row)
            EXPECT_EQ(WaveShift(row, c.amp, c.len, c.ph), c.shifts[row]) << "case: " << c.name << ", row " << row;
}

TEST(WaveShift, PhaseWrapsLikeA32BitIntegerAndTruncatesTowardZero) {
    // Row 500 of Len 3 takes ph 400's phase past 2^31: it wraps to -1472550396, whose
    // quotient -22469 has the low byte 59 (64-bit arithmetic or flooring would give 58, 989).
    EXPECT_EQ(WaveShift(500, 1000, 3, 400), 992);
}

// A 4 x 2 source whose pixel values name their position: 10 * (row + 1) + column + 1.
void MakeNumberedSource(Surface& source) {
    source.SetSize(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, static_cast<uint16_t>(10 * (y + 1) + x + 1));
}

TEST(WaveCopy, ShiftsScalesAndClipsRows) {
    Surface source;
    MakeNumberedSource(source);
    source.SetPixel(1, 1, 0);  // a key pixel
    Surface dest(6, 5);
    // Len 2 amp 10 shifts rows -4, 4, ...; scaled to 8 x 4 each source pixel is 2 x 2.
    platform::WaveCopy(dest, 1, 0, 8, 4, source, Rect{0, 0, 4, 2}, true, 10, 2, 400);
    std::vector<std::vector<int>> expected = {
        {12, 13, 13, 14, 14, 0},                      // row 0 from x = -3: pixels 3.. of 11 11 12 12 13 13 14 14
        {0, 0, 0, 0, 0, 11},                          // row 1 from x = 5
        {0, 23, 23, 24, 24, 0},                       // row 2: source row 1, its key pixel skipped
        {0, 0, 0, 0, 0, 21},     {0, 0, 0, 0, 0, 0},  // below the copy
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.Pixel(x, y), expected[y][x]) << "pixel (" << x << ", " << y << ")";
}

TEST(WaveCopy, NothingIsDrawnForAnEmptySize) {
    Surface source;
    MakeNumberedSource(source);
    Surface dest(4, 4);
    platform::WaveCopy(dest, 0, 0, 0, 4, source, Rect{0, 0, 4, 2}, false, 0, 0, 0);
    platform::WaveCopy(dest, 0, 0, 4, 0, source, Rect{0, 0, 4, 2}, false, 0, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Pixel(x, y), 0);
}

TEST(AlphaCopy, BlendsEachChannelByTheOpacity) {
    Surface source(2, 1);
    source.Fill(0xFFFF);  // white
    Surface dest(3, 1);
    dest.Fill(0);
    platform::AlphaCopy(dest, Rect{1, 0, 3, 1}, source, 100);
    // White over black at 100/255: red and blue 31 * 100 / 255 = 12, green 63 * 100 / 255 = 24.
    uint16_t blended = static_cast<uint16_t>((12 << 11) | (24 << 5) | 12);
    EXPECT_EQ(dest.Pixel(0, 0), 0);
    EXPECT_EQ(dest.Pixel(1, 0), blended);
    EXPECT_EQ(dest.Pixel(2, 0), blended);
    platform::AlphaCopy(dest, Rect{0, 0, 1, 1}, source, 255);
    EXPECT_EQ(dest.Pixel(0, 0), 0xFFFF);
}

}  // namespace
