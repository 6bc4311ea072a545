// The 32-bit pixel formats of the windows the frames are converted into, of any channel
// width the masks give: 8 bits at the X server's depths 24 and 32, 10 at depth 30.
#pragma once

#include <cstdint>

#include "Presenter.h"

namespace platform {

// A 32-bit format's channels, each a run of set bits.
struct ChannelMasks {
    uint32_t Red = 0, Green = 0, Blue = 0;
};

// Each channel is one run of 1 to 16 bits, and no two overlap.
bool UsableMasks(const ChannelMasks& masks);

// The tables giving RawToRgb's colours in that format, plus `opaque` (an alpha): a channel
// of fewer than 8 bits takes the colour's top bits, one of more repeats them below it, so
// that its top 8 bits are the colour.
ConversionTables TablesForMasks(const ChannelMasks& masks, uint32_t opaque);

// A pixel of that format as $RRGGBB, each channel's top 8 bits (or its bits repeated).
uint32_t RgbOfPixel(uint32_t pixel, const ChannelMasks& masks);

}  // namespace platform
