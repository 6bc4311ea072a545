// Cell codes of the playfield grid and its size.
#pragma once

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
