// The capture: once a wall is finished, every region that holds no ball's top-left cell is
// filled and scored, 10 points for each whole 55 cells.
#include <array>
#include <vector>

#include "app/Form.h"
#include "game/Board.h"
#include "game/Motion.h"

namespace {

constexpr int CellsPerReward = 55;
constexpr int PointsPerReward = 10;

// Neighbour steps of the mark as grid index offsets: below, right, above, left.
constexpr std::array<int, 4> MarkSteps = {CellIndex(0, 1), CellIndex(1, 0), -CellIndex(0, 1), -CellIndex(1, 0)};

}  // namespace

void TCross::Mark(int32_t Col, int32_t Row) {
    // An explicit stack in place of recursion; a cell is marked when it is pushed, so each
    // is pushed at most once and the stack never holds more than the grid.
    std::array<uint16_t, GridColumns * GridRows> stack;
    size_t depth = 0;
    auto& grid = form_.Grid;
    const int start = CellIndex(Col, Row);
    grid[start] = cellReached;  // whatever the start cell held
    stack[depth++] = static_cast<uint16_t>(start);
    while (depth > 0) {
        const int cell = stack[--depth];
        for (int step : MarkSteps) {
            // No bounds test is needed: the border ring of walls keeps the mark inside.
            const int next = cell + step;
            if (grid[next] != cellEmpty) continue;
            grid[next] = cellReached;
            stack[depth++] = static_cast<uint16_t>(next);
        }
    }
}

void TCross::Capture() {
    const int32_t before = form_.FilledCells;

    // The code each cell gets back from the scan when it was reached: empty, except for a
    // ball's start cell that held something else (a wall just grown under the ball), which
    // must stay the painted, counted wall that it is.
    std::array<uint8_t, GridColumns * GridRows> restore{};
    const int count = BallCount(form_);
    for (int i = 0; i < count; ++i) {
        const TBall& ball = form_.Balls[i];
        const int32_t col = CellOfPixel(ball.X);
        const int32_t row = CellOfPixel(ball.Y);
        const uint8_t code = GridCell(form_, col, row);
        if (code != cellEmpty && code != cellReached) restore[CellIndex(col, row)] = code;
        Mark(col, row);
    }

    // The cells to fill are painted in blocks: a run of rows of a column, widened over the
    // next columns for as long as they hold the same run.
    struct Block {
        int FirstCol, LastCol, FirstRow, LastRow;
    };
    std::vector<Block> open, next;
    const auto paint = [this](const Block& b) {
        FillCells(form_, static_cast<uint8_t>(b.FirstCol), static_cast<uint8_t>(b.FirstRow),
                  static_cast<uint8_t>(b.LastCol), static_cast<uint8_t>(b.LastRow));
    };
    for (int col = FirstInteriorColumn; col <= LastInteriorColumn; ++col) {
        next.clear();
        int runStart = 0;
        for (int row = FirstInteriorRow; row <= LastInteriorRow + 1; ++row) {
            const uint8_t code = row <= LastInteriorRow ? GridCell(form_, col, row) : static_cast<uint8_t>(cellWall);
            if (code == cellEmpty) {
                if (runStart == 0) runStart = row;
                continue;
            }
            if (runStart != 0) {
                Block run{col, col, runStart, row - 1};
                for (Block& b : open)
                    if (b.FirstRow == run.FirstRow && b.LastRow == run.LastRow && b.LastCol == col - 1) {
                        run.FirstCol = b.FirstCol;
                        b.LastCol = -1;  // carried on in the run
                    }
                next.push_back(run);
                runStart = 0;
            }
            if (code == cellReached) GridCell(form_, col, row) = restore[CellIndex(col, row)];
        }
        for (const Block& b : open)
            if (b.LastCol == col - 1) paint(b);
        open.swap(next);
    }
    for (const Block& b : open) paint(b);

    Direction = dirNone;
    form_.Score += (form_.FilledCells - before) / CellsPerReward * PointsPerReward;
}
