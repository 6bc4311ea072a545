// Cell codes of the playfield grid and its geometry: its size, the border ring, the
// interior, a cell's place in the grid array and its pixels on the board.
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
inline constexpr int GridRows = 44;  // row 43 lies under the status bar and is never used

// The border ring of walls: columns 0 and LastColumn, rows 0 and LastRow.
inline constexpr int LastColumn = 63;
inline constexpr int LastRow = 42;
// The interior, inside the border ring.
inline constexpr int FirstInteriorColumn = 1;
inline constexpr int LastInteriorColumn = LastColumn - 1;
inline constexpr int FirstInteriorRow = 1;
inline constexpr int LastInteriorRow = LastRow - 1;
inline constexpr int InteriorCells =
    (LastInteriorColumn - FirstInteriorColumn + 1) * (LastInteriorRow - FirstInteriorRow + 1);

// A cell is CellSize pixels a side on the board; it is painted one pixel larger, so that
// it covers the grid lines on all four of its sides.
inline constexpr int CellSize = 10;
inline constexpr int PaintedCellSize = CellSize + 1;

// Cell (col, row) in the grid array: column after column, GridRows cells each.
constexpr int CellIndex(int col, int row) { return col * GridRows + row; }
// The column or row of a board pixel, and the first pixel of a column or row.
constexpr int CellOfPixel(int pixel) { return pixel / CellSize; }
constexpr int PixelOfCell(int cell) { return cell * CellSize; }

// The share of the interior that `cells` is, in whole percent: cells * 100 as a 32-bit
// integer, divided in floating point and rounded (no such quotient ends in a half).
inline int32_t PercentOfInterior(int32_t cells) {
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(cells) * 100u);
    return static_cast<int32_t>(std::lround(product / static_cast<double>(InteriorCells)));
}
