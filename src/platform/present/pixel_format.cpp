// The window's 32-bit pixel formats by their channel masks: the conversion tables and the
// way back to $RRGGBB.
#include <bit>

#include "PixelFormat.h"
#include "platform/draw/Surface.h"

namespace platform {

namespace {

struct Channel {
    int Shift = 0, Width = 0;
};

Channel ChannelOf(uint32_t mask) {
    if (mask == 0) return {};
    const int shift = std::countr_zero(mask);
    return Channel{shift, std::countr_one(mask >> shift)};
}

bool OneRun(uint32_t mask) {
    const Channel c = ChannelOf(mask);
    return c.Width >= 1 && c.Width <= 16 && (mask >> c.Shift) == (1u << c.Width) - 1;
}

// An 8-bit value in a channel of the given width: its top bits, or its bits repeated below it.
uint32_t Widened(uint32_t value, int width) {
    if (width <= 8) return value >> (8 - width);
    return (value << (width - 8) | value >> (16 - width)) & ((1u << width) - 1);
}

// A channel's value as 8 bits: its top 8, or its bits repeated below them.
uint32_t EightBits(uint32_t value, int width) {
    if (width >= 8) return value >> (width - 8);
    uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += width) out = out << width | value;
    return (out >> ((8 + width - 1) / width * width - 8)) & 0xFF;
}

}  // namespace

bool UsableMasks(const ChannelMasks& masks) {
    return OneRun(masks.Red) && OneRun(masks.Green) && OneRun(masks.Blue) && (masks.Red & masks.Green) == 0 &&
           (masks.Red & masks.Blue) == 0 && (masks.Green & masks.Blue) == 0;
}

ConversionTables TablesForMasks(const ChannelMasks& masks, uint32_t opaque) {
    const Channel red = ChannelOf(masks.Red), green = ChannelOf(masks.Green), blue = ChannelOf(masks.Blue);
    ConversionTables tables;
    tables.RedGreenBlue =
        masks.Red == 0xFF0000 && masks.Green == 0xFF00 && masks.Blue == 0xFF && (opaque & 0xFFFFFF) == 0;
    tables.OpaqueHigh = static_cast<uint16_t>(opaque >> 16);
    // Each bit of a channel comes from one bit of the RGB565 pixel, so a pixel is the OR of
    // what its low and its high byte give.
    const auto pack = [&](uint16_t raw) {
        uint8_t r, g, b;
        RawToRgb(raw, r, g, b);
        return Widened(r, red.Width) << red.Shift | Widened(g, green.Width) << green.Shift |
               Widened(b, blue.Width) << blue.Shift | opaque;
    };
    for (int i = 0; i < 256; ++i) {
        tables.Low[i] = pack(static_cast<uint16_t>(i));
        tables.High[i] = pack(static_cast<uint16_t>(i << 8));
    }
    return tables;
}

uint32_t RgbOfPixel(uint32_t pixel, const ChannelMasks& masks) {
    const auto eight = [&](uint32_t mask) {
        const Channel c = ChannelOf(mask);
        return c.Width == 0 ? 0 : EightBits((pixel & mask) >> c.Shift, c.Width);
    };
    return eight(masks.Red) << 16 | eight(masks.Green) << 8 | eight(masks.Blue);
}

}  // namespace platform
