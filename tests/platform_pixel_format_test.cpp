// The window's 32-bit pixel formats by their channel masks: every RGB565 colour reaches each
// format as the frame's shot holds it, and reads back the same.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/draw/Surface.h"
#include "platform/present/PixelFormat.h"

namespace {

using platform::ChannelMasks;

struct Format {
    const char* Name;
    ChannelMasks Masks;
    uint32_t Opaque;
};

// The X server's visuals of depth 24 and 32 (8 bits a channel, either order, an alpha above)
// and 30 (10 bits a channel, red on top, two spare bits above).
const Format Formats[] = {
    {"depth 24, RGB", {0xFF0000, 0x00FF00, 0x0000FF}, 0},
    {"depth 24, BGR", {0x0000FF, 0x00FF00, 0xFF0000}, 0},
    {"depth 32, alpha", {0xFF0000, 0x00FF00, 0x0000FF}, 0xFF000000},
    {"depth 30", {0x3FF00000, 0x000FFC00, 0x000003FF}, 0},
    {"depth 30, BGR", {0x000003FF, 0x000FFC00, 0x3FF00000}, 0},
};

TEST(PixelFormat, EveryColourReachesEachFormatAsTheShotHoldsIt) {
    for (const Format& f : Formats) {
        SCOPED_TRACE(f.Name);
        ASSERT_TRUE(platform::UsableMasks(f.Masks));
        const platform::ConversionTables tables = platform::TablesForMasks(f.Masks, f.Opaque);
        int wrong = 0;
        for (uint32_t raw = 0; raw < 0x10000; ++raw) {
            uint8_t r, g, b;
            platform::RawToRgb(static_cast<uint16_t>(raw), r, g, b);
            const uint32_t pixel = tables.Convert(static_cast<uint16_t>(raw));
            const uint32_t rgb = static_cast<uint32_t>(r) << 16 | g << 8 | b;
            if (platform::RgbOfPixel(pixel, f.Masks) != rgb || (pixel & f.Opaque) != f.Opaque) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PixelFormat, TenBitsRepeatTheColoursTopBitsBelowIt) {
    const platform::ConversionTables tables = platform::TablesForMasks(Formats[3].Masks, 0);
    // White fills every bit of the channels; pure red (0xF800) its channel alone; the
    // darkest blue (1, widened to 0x08) is 0x08 << 2 | 0x08 >> 6 in ten bits.
    EXPECT_EQ(tables.Convert(0xFFFF), 0x3FFFFFFFu);
    EXPECT_EQ(tables.Convert(0xF800), 0x3FF00000u);
    EXPECT_EQ(tables.Convert(0x0001), 0x00000020u);
    EXPECT_FALSE(tables.RedGreenBlue);  // the vector path is for 8 bits a channel alone
    EXPECT_TRUE(platform::TablesForMasks(Formats[0].Masks, 0).RedGreenBlue);
}

TEST(PixelFormat, MasksOfNoSingleRunOrThatOverlapAreRefused) {
    const ChannelMasks refused[] = {
        {0, 0x00FF00, 0x0000FF},         // no red
        {0xF0F000, 0x000F00, 0x0000FF},  // red in two runs
        {0xFF0000, 0x01FF00, 0x0000FF},  // red and green share a bit
        {0xFFFF8000, 0x00000F00, 0xFF},  // more than sixteen bits
    };
    for (const ChannelMasks& masks : refused) EXPECT_FALSE(platform::UsableMasks(masks)) << std::hex << masks.Red;
}

}  // namespace
