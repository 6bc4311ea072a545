// Helpers for the tests of the play rules: a level set up by hand, grid rows and columns
// as text, walls painted as the game paints them, and the checks that hold after every
// motion tick.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/Form.h"
#include "app/StateReport.h"
#include "game/Board.h"

// A level board with only its border walls and the given balls, no wall in progress, in
// gsPlay with the motion timer running and a target that is never reached.
inline void SetUpLevel(TForm1& form, const std::vector<TBall>& balls, uint8_t lives = 5, int32_t score = 100) {
    form.Level = 1;
    form.PrepareBoard();
    form.SetBallCount(static_cast<uint8_t>(balls.size()));
    for (size_t i = 0; i < balls.size(); ++i) form.Balls[i] = balls[i];
    form.Cross->Reset();
    form.Lives = lives;
    form.Score = score;
    form.TargetCells = 100000;
    form.State = gsPlay;
    form.Timer2.SetEnabled(true);
}

inline TBall BallAt(int32_t x, int32_t y, int32_t dx = 3, int32_t dy = 3) { return TBall{x, y, dx, dy, 0, 0}; }

// Row r of the grid in the alphabet of the script runner's `grid`, 64 characters.
inline std::string RowText(const TForm1& form, int row) {
    std::istringstream lines(GridText(form));
    std::string line;
    for (int r = 0; r <= row; ++r) std::getline(lines, line);
    return line;
}

// Column c of the grid, rows 0 to 42, 43 characters.
inline std::string ColumnText(const TForm1& form, int col) {
    std::istringstream lines(GridText(form));
    std::string line, out;
    while (std::getline(lines, line)) out += line.at(col);
    return out;
}

// Walls painted and counted as a capture paints them.
inline void FillColumn(TForm1& form, int col, int fromRow, int toRow) {
    for (int r = fromRow; r <= toRow; ++r) form.FillCell(col, r);
}
inline void FillRow(TForm1& form, int row, int fromCol, int toCol) {
    for (int c = fromCol; c <= toCol; ++c) form.FillCell(c, row);
}

// Interior cells holding one of the codes.
inline int CountInterior(const TForm1& form, std::initializer_list<uint8_t> codes) {
    int n = 0;
    for (int c = FirstInteriorColumn; c <= LastInteriorColumn; ++c)
        for (int r = FirstInteriorRow; r <= LastInteriorRow; ++r)
            for (uint8_t code : codes) n += GridCell(form, c, r) == code;
    return n;
}

// What must hold between motion ticks; an empty text when everything does.
inline std::string InvariantViolations(const TForm1& form) {
    std::ostringstream out;
    const int painted = CountInterior(form, {cellWall, cellArmPlus, cellArmMinus});
    if (form.FilledCells != painted)
        out << "FilledCells " << form.FilledCells << " but " << painted << " interior cells painted filled; ";
    const TCross& cross = *form.Cross;
    const int arms = CountInterior(form, {cellArmPlus, cellArmMinus});
    if (cross.Direction == dirNone && arms != 0) out << arms << " arm cells with no wall in progress; ";
    for (int i = 0; i < GridColumns * GridRows; ++i)
        if (form.Grid[i] == cellReached)
            out << "cellReached at column " << i / GridRows << " row " << i % GridRows << "; ";
    for (int c = 0; c < GridColumns; ++c) {
        if (GridCell(form, c, 0) != cellWall || GridCell(form, c, LastRow) != cellWall) out << "border broken; ";
        if (GridCell(form, c, LastRow + 1) != cellEmpty) out << "row 43 written; ";
    }
    if (cross.Direction != dirNone) {
        // Every growing arm holds its code from cell 1 to its tip.
        const bool horizontal = cross.Direction == dirHorizontal;
        auto code = [&](int k) {
            const int c = cross.OriginCol + (horizontal ? k : 0), r = cross.OriginRow + (horizontal ? 0 : k);
            return GridCell(form, c, r);
        };
        for (int k = 1; k <= cross.PlusLength; ++k)
            if (code(k) != cellArmPlus) out << "plus arm cell " << k << " lost its code; ";
        for (int k = 1; k <= cross.MinusLength; ++k)
            if (code(-k) != cellArmMinus) out << "minus arm cell " << k << " lost its code; ";
    }
    for (size_t i = 0; i < form.Balls.size(); ++i) {
        const TBall& b = form.Balls[i];
        // The ball's probes, one cell apart, stay on the interior's pixels.
        const int right = PixelOfCell(LastColumn) - 1, bottom = PixelOfCell(LastRow) - 1;
        if (b.X < CellSize || b.X + CellSize > right || b.Y < CellSize || b.Y + CellSize > bottom)
            out << "ball " << i << " at " << b.X << "," << b.Y << " outside the border; ";
    }
    return out.str();
}
