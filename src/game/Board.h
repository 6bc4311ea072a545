// The board's own helpers beside the form's board operations (game/board.cpp): a grid cell
// by column and row, and a block of cells filled at once.
#pragma once

#include <cstdint>

#include "app/Form.h"

inline uint8_t& GridCell(TForm1& form, int col, int row) { return form.Grid[CellIndex(col, row)]; }
inline uint8_t GridCell(const TForm1& form, int col, int row) { return form.Grid[CellIndex(col, row)]; }

// FillCell for every cell of a block of columns and rows, painted at once.
void FillCells(TForm1& form, uint8_t firstCol, uint8_t firstRow, uint8_t lastCol, uint8_t lastRow);
