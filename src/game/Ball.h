// One ball: its top-left pixel, its step per tick and the cell of its last corner probe.
#pragma once

#include <cstdint>

struct TBall {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t DX = 0;
    int32_t DY = 0;
    uint8_t Col = 0;
    uint8_t Row = 0;
};
