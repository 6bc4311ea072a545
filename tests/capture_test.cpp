// The capture: the flood mark from every ball, the fill of every region without one, its
// score of 10 points per whole 55 cells, and a ball standing on a wall cell.
#include <gtest/gtest.h>

#include "game/Board.h"
#include "support/FormFixture.h"
#include "support/PlayField.h"

namespace {

class Capture : public ::testing::Test {
protected:
    // A finished wall whose capture is due, as Step finds it.
    void RunCapture() {
        form->Cross->Direction = dirVertical;
        form->Cross->Capture();
    }
    // Walls around the region of columns 1..width and rows 1..height, painted and counted.
    void CloseTopLeftRegion(int width, int height) {
        FillColumn(*form, width + 1, 1, height);
        if (height < 41) FillRow(*form, height + 1, 1, width + 1);
    }
    HeadlessForm form;
};

}  // namespace

TEST_F(Capture, ScoresTenPerWhole55Cells) {
    struct Case {
        int width, height;  // of the region without a ball
        int32_t points;
    };
    const Case cases[] = {{6, 9, 0}, {5, 11, 10}, {10, 11, 20}, {4, 41, 20}};
    for (const Case& c : cases) {
        SetUpLevel(*form, {BallAt(400, 300)}, 5, 100);
        CloseTopLeftRegion(c.width, c.height);
        const int32_t filled = form->FilledCells;
        RunCapture();
        const int cells = c.width * c.height;
        EXPECT_EQ(form->FilledCells - filled, cells) << cells << " cells";
        EXPECT_EQ(form->Score, 100 + c.points) << cells << " cells";
        EXPECT_EQ(form->Cross->Direction, dirNone) << cells << " cells";
        EXPECT_EQ(InvariantViolations(*form), "") << cells << " cells";
    }
}

TEST_F(Capture, WallInColumn31FillsTheSideWithoutTheBall) {
    SetUpLevel(*form, {BallAt(100, 100)}, 5, 0);
    FillColumn(*form, 31, 1, 41);
    RunCapture();
    EXPECT_EQ(form->FilledCells, 41 + 1271);
    EXPECT_EQ(form->Score, 230);
    for (int r = 1; r <= 41; ++r) {
        EXPECT_EQ(RowText(*form, r), "#" + std::string(30, '.') + std::string(33, '#')) << "row " << r;
    }
    // Filled cells show the level picture.
    const platform::Surface& board = *form->BoardSurface;
    const platform::Surface& picture = *form->PictureSurface;
    for (auto [x, y] : {std::pair{325, 105}, {455, 233}, {628, 418}}) {
        const uint16_t p = picture.Pixel(x, y);
        EXPECT_EQ(board.Pixel(x, y), p == 0 ? 1 : p) << "pixel " << x << "," << y;
    }
}

TEST_F(Capture, TwoBallsInOneRegionGiveTheSameFillAsOne) {
    SetUpLevel(*form, {BallAt(100, 100)});
    FillColumn(*form, 31, 1, 41);
    RunCapture();
    const std::string oneBall = GridText(*form);
    SetUpLevel(*form, {BallAt(100, 100), BallAt(200, 300)});
    FillColumn(*form, 31, 1, 41);
    RunCapture();
    EXPECT_EQ(GridText(*form), oneBall);
}

TEST_F(Capture, EveryRegionWithABallIsKept) {
    SetUpLevel(*form, {BallAt(100, 100), BallAt(500, 100)}, 5, 40);
    FillColumn(*form, 31, 1, 41);
    const int32_t filled = form->FilledCells;
    RunCapture();
    EXPECT_EQ(form->FilledCells, filled);
    EXPECT_EQ(form->Score, 40);
    EXPECT_EQ(form->Cross->Direction, dirNone);
    EXPECT_EQ(InvariantViolations(*form), "");
}

TEST_F(Capture, BallOnAWallCellSpreadsFromItAndTheWallStays) {
    // The ball's top-left cell (31, 10) is part of the wall in column 31; a second wall in
    // column 40 closes the region 41..62, which holds no ball.
    SetUpLevel(*form, {BallAt(310, 100)}, 5, 0);
    FillColumn(*form, 31, 1, 41);
    FillColumn(*form, 40, 1, 41);
    const int32_t filled = form->FilledCells;
    RunCapture();
    EXPECT_EQ(form->FilledCells - filled, 22 * 41);
    EXPECT_EQ(form->Score, 160);
    EXPECT_EQ(GridCell(*form, 31, 10), cellWall) << "the wall keeps its cell under the ball";
    EXPECT_EQ(ColumnText(*form, 31), std::string(43, '#'));
    EXPECT_EQ(RowText(*form, 10), "#" + std::string(30, '.') + "#" + std::string(8, '.') + std::string(24, '#'))
        << "both sides of column 31 were reached from the ball's cell";
    EXPECT_EQ(InvariantViolations(*form), "");
}

TEST_F(Capture, MarkReachesEveryEmptyCellThroughEmptyCellsOnly) {
    SetUpLevel(*form, {BallAt(100, 100)});
    form->Cross->Mark(1, 1);
    EXPECT_EQ(CountInterior(*form, {cellReached}), 2542) << "the whole interior, the explicit stack holds it";

    SetUpLevel(*form, {BallAt(100, 100)});
    FillColumn(*form, 7, 1, 9);
    FillRow(*form, 10, 1, 7);
    form->Cross->Mark(3, 4);
    EXPECT_EQ(CountInterior(*form, {cellReached}), 54);
    EXPECT_EQ(GridCell(*form, 8, 4), cellEmpty);
    EXPECT_EQ(GridCell(*form, 7, 4), cellWall);
}
