// Cell codes of the playfield grid and its size.
#pragma once

#include <cmath>
#include <cstdint>

enum CellCode : uint8_t {
    cellEmpty = 0,
    cellWall = 1,
    cellArmPlus = 2,
    cellArmMinus = 3,
    cellReached = 99,
};

inline constexpr int GridColumns = 64;
inline constexpr int GridRows = 44;
inline constexpr int InteriorCells = 62 * 41;

// The share of the interior that `cells` is, in whole percent: cells * 100 as a 32-bit
// integer, divided in floating point and rounded (no such quotient ends in a half).
inline int32_t PercentOfInterior(int32_t cells) {
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(cells) * 100u);
    return static_cast<int32_t>(std::lround(product / static_cast<double>(InteriorCells)));
}
