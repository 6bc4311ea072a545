// The wall builder: launching, growing a tick at a time, ending at walls, breaking under
// a ball's hit, ending a wall in progress by a new launch, and the "Put" sound's pan.
#include <gtest/gtest.h>

#include <utility>

#include "assets/AssetTables.h"
#include "game/Board.h"
#include "support/FormFixture.h"
#include "support/PlayField.h"

namespace {

// A grid row or column drawn from runs of one character: {{1, '#'}, {9, '.'}, ...}.
std::string Runs(std::initializer_list<std::pair<int, char>> runs) {
    // Counts must not be negative, because std::string takes its count as an unsigned number. A
    // whole row adds up to 64 cells and a whole column to 43, borders included: {{1, '#'}, {62,
    // '.'}, {1, '#'}} is a row with nothing built in it.
    std::string out;
    for (auto [count, c] : runs) out += std::string(count, c);
    return out;
}

// GoogleTest builds a new fixture, and so a new form, for each test. A test that launches a wall
// per table entry stays on one form, though, and has to call SetUp() for each entry, or the wall
// of the entry before would still stand.
class Cross : public ::testing::Test {
protected:
    // One ball far below row 20 and right of column 40, so that it touches no wall here.
    void SetUp() override { SetUpLevel(*form, {BallAt(500, 350)}); }
    TCross& cross() { return *form->Cross; }
    HeadlessForm form;
};

}  // namespace

// The origin counts as filled from the launch on, and each tick adds one cell per living arm: 1 +
// 2 * 9 = 19 after tick 9. On tick 10 the minus arm meets column 0 and ends, so only the plus arm
// still adds cells: 62 after tick 52.
TEST_F(Cross, HorizontalWallFrom10By20GrowsTickByTickToItsCapture) {
    form->Cross->Launch(10, 20, dirHorizontal);
    EXPECT_EQ(RowText(*form, 20), Runs({{1, '#'}, {9, '.'}, {1, '+'}, {52, '.'}, {1, '#'}}));
    EXPECT_EQ(form->FilledCells, 1);

    struct Step {
        int tick;
        int32_t plus, minus;
        uint8_t direction;
        int32_t filled;
        std::string row20;
    };
    // The ticks lie around the moments when an arm ends. The 11 '#' at tick 10 are the border, the
    // nine cells of the minus arm and the origin, which turns to wall together with the first arm
    // that ends.
    const Step steps[] = {
        {1, 1, 1, dirHorizontal, 3, Runs({{1, '#'}, {8, '.'}, {1, '-'}, {2, '+'}, {51, '.'}, {1, '#'}})},
        {9, 9, 9, dirHorizontal, 19, Runs({{1, '#'}, {9, '-'}, {10, '+'}, {43, '.'}, {1, '#'}})},
        {10, 10, -1, dirHorizontal, 20, Runs({{11, '#'}, {10, '+'}, {42, '.'}, {1, '#'}})},
        {52, 52, -1, dirHorizontal, 62, Runs({{11, '#'}, {52, '+'}, {1, '#'}})},
        {53, -1, -1, dirNone, 62 + 19 * 62, Runs({{64, '#'}})},
    };
    int ticks = 0;
    for (const Step& s : steps) {
        // The table holds ticks since the launch while Tick takes the number still to run, so the
        // steps run 1, 8, 1, 42 and 1 ticks.
        form.Tick(s.tick - ticks);
        ticks = s.tick;
        EXPECT_EQ(cross().PlusLength, s.plus) << "tick " << s.tick;
        EXPECT_EQ(cross().MinusLength, s.minus) << "tick " << s.tick;
        EXPECT_EQ(cross().Direction, s.direction) << "tick " << s.tick;
        EXPECT_EQ(form->FilledCells, s.filled) << "tick " << s.tick;
        EXPECT_EQ(RowText(*form, 20), s.row20) << "tick " << s.tick;
        EXPECT_EQ(InvariantViolations(*form), "") << "tick " << s.tick;
    }
    // The capture on tick 53 filled rows 1..19, the side without the ball: 1178 cells, 210 points.
    EXPECT_EQ(RowText(*form, 1), Runs({{64, '#'}}));
    // The ball is in row 35, so the side below the wall stays open.
    EXPECT_EQ(RowText(*form, 21), Runs({{1, '#'}, {62, '.'}, {1, '#'}}));
    EXPECT_EQ(form->Score, 100 + 210);
}

// After two ticks the wall covers columns 18 to 22. The clicks hit its origin, its plus arm, the
// tip of its minus arm and the two side borders; a refused launch must leave the origin, direction
// and lengths of the growing wall alone.
TEST_F(Cross, ClickOnACellThatIsNotEmptyIsIgnored) {
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick(2);
    // Drops the sounds of the accepted launch, so that the check after the loop sees only what the
    // refused ones played.
    form.TakeSounds();
    for (auto [col, row] : {std::pair{20, 20}, {21, 20}, {18, 20}, {0, 5}, {63, 10}}) {
        form->Cross->Launch(col, row, dirVertical);
        EXPECT_EQ(cross().OriginCol, 20) << col << "," << row;
        EXPECT_EQ(cross().Direction, dirHorizontal) << col << "," << row;
    }
    EXPECT_TRUE(form.TakeSounds().empty());
    EXPECT_EQ(form->FilledCells, 5);
    form.Tick();
    EXPECT_EQ(cross().PlusLength, 3) << "the wall goes on growing";
}

// Three ticks make a wall of 7 cells, columns 17 to 23. A hit on the origin takes all of them
// back, so the count returns to its value before the launch, and both lengths go to -1.
TEST_F(Cross, HitOnTheOriginRemovesTheWholeWallWithoutCapture) {
    const int32_t before = form->FilledCells;
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick(3);
    form.TakeSounds();
    form->Cross->Hit(20, 20);
    EXPECT_EQ(RowText(*form, 20), Runs({{1, '#'}, {62, '.'}, {1, '#'}}));
    EXPECT_EQ(form->FilledCells, before);
    EXPECT_EQ(cross().Direction, dirNone);
    EXPECT_EQ(cross().PlusLength, -1);
    EXPECT_EQ(cross().MinusLength, -1);
    ASSERT_EQ(form->Explosions->Count, 1);
    EXPECT_EQ(form->Explosions->Slots[0].Col, 20);
    EXPECT_EQ(form->Explosions->Slots[0].Row, 20);
    const std::vector<platform::SoundCall> sounds = form.TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Op, "play");
    EXPECT_EQ(sounds[0].Index, sndBreak);
    // A capture runs inside a tick, so one more tick has to pass before its absence means
    // anything.
    form.Tick();
    EXPECT_EQ(form->FilledCells, before) << "nothing is captured";
}

// The cell that is hit is lost along with those beyond it, and the origin turns to wall with the
// kept part. A hit at column 23 leaves 20 to 22 as wall and empties 23 to 25. The vertical cases
// hit the tips, rows 25 and 15, so there only one cell is lost.
TEST_F(Cross, HitOnAnArmKeepsTheWallUpToTheHitAndClearsTheRest) {
    struct Case {
        const char* what;
        uint8_t direction;
        int hitCol, hitRow;
        int32_t plus, minus;  // after the hit
        std::string line;     // row 20 of a horizontal wall, column 20 of a vertical one
    };
    // Launched at (20, 20), hit after 5 ticks: each arm is 5 cells long.
    const Case cases[] = {
        {"plus arm of a horizontal wall", dirHorizontal, 23, 20, -1, 5,
         Runs({{1, '#'}, {14, '.'}, {5, '-'}, {3, '#'}, {40, '.'}, {1, '#'}})},
        {"minus arm of a horizontal wall", dirHorizontal, 16, 20, 5, -1,
         Runs({{1, '#'}, {16, '.'}, {4, '#'}, {5, '+'}, {37, '.'}, {1, '#'}})},
        {"plus arm of a vertical wall", dirVertical, 20, 25, -1, 5,
         Runs({{1, '#'}, {14, '.'}, {5, '-'}, {5, '#'}, {17, '.'}, {1, '#'}})},
        {"minus arm of a vertical wall", dirVertical, 20, 15, 5, -1,
         Runs({{1, '#'}, {15, '.'}, {5, '#'}, {5, '+'}, {16, '.'}, {1, '#'}})},
    };
    for (const Case& c : cases) {
        SetUp();
        form->Cross->Launch(20, 20, c.direction);
        form.Tick(5);
        form->Cross->Hit(c.hitCol, c.hitRow);
        const std::string line = c.direction == dirHorizontal ? RowText(*form, 20) : ColumnText(*form, 20);
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(cross().PlusLength, c.plus) << c.what;
        EXPECT_EQ(cross().MinusLength, c.minus) << c.what;
        EXPECT_EQ(cross().Direction, c.direction) << c.what << ": the other arm goes on";
        EXPECT_EQ(InvariantViolations(*form), "") << c.what;
        form.Tick();
        // The arm that was hit holds -1, so the larger length is that of the arm still growing: 5
        // + 1 = 6.
        EXPECT_EQ(std::max(cross().PlusLength, cross().MinusLength), 6) << c.what << ": the other arm grew";
    }
}

// An arm that cannot take its first cell still ends properly: its length becomes -1, not 0, and
// the origin turns to wall while the plus arm goes on from column 21.
TEST_F(Cross, HorizontalWallWithAWallLeftOfItEndsItsMinusArmOnTheFirstTick) {
    form->FillCell(19, 20);
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick();
    EXPECT_EQ(cross().MinusLength, -1);
    EXPECT_EQ(cross().PlusLength, 1);
    EXPECT_EQ(GridCell(*form, 20, 20), cellWall);
    EXPECT_EQ(GridCell(*form, 21, 20), cellArmPlus);
    EXPECT_EQ(InvariantViolations(*form), "");
}

// Both arms end in the same tick, and the end of the last one starts the capture. Three cells in a
// row do not divide the field, so nothing is added to the two filled by hand and the origin.
TEST_F(Cross, HorizontalWallBetweenTwoWallsIsCapturedOnTheFirstTick) {
    form->FillCell(19, 20);
    form->FillCell(21, 20);
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick();
    EXPECT_EQ(GridCell(*form, 20, 20), cellWall);
    EXPECT_EQ(cross().Direction, dirNone) << "the capture ran in that tick";
    EXPECT_EQ(form->FilledCells, 3);
}

// The old wall covers columns 17 to 23. Its tips, 17 and 23, are emptied and 18 to 22 become wall,
// origin included, which leaves 5 cells plus the new origin.
TEST_F(Cross, LaunchOverAGrowingWallKeepsItAndClearsBothTips) {
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick(3);
    ASSERT_EQ(form->FilledCells, 7);
    form->Cross->Launch(40, 30, dirHorizontal);
    EXPECT_EQ(RowText(*form, 20), Runs({{1, '#'}, {17, '.'}, {5, '#'}, {40, '.'}, {1, '#'}}));
    EXPECT_EQ(form->FilledCells, 7 - 2 + 1);
    EXPECT_EQ(cross().OriginCol, 40);
    EXPECT_EQ(cross().OriginRow, 30);
    EXPECT_EQ(cross().PlusLength, 0);
    EXPECT_EQ(cross().MinusLength, 0);
    EXPECT_EQ(GridCell(*form, 40, 30), cellArmPlus);
    form.Tick();
    EXPECT_EQ(form->FilledCells, 6 + 2) << "the old wall got no capture";
    EXPECT_EQ(InvariantViolations(*form), "");
}

// The old wall has to be ended by its own direction, not by that of the new launch. Taking the new
// one would change cells of row 20 and leave arm cells behind in column 20.
TEST_F(Cross, VerticalWallEndedByALeftClickEndsAlongItsOwnColumn) {
    form->Cross->Launch(20, 20, dirVertical);
    form.Tick(3);
    form->Cross->Launch(40, 30, dirHorizontal);
    EXPECT_EQ(ColumnText(*form, 20), Runs({{1, '#'}, {17, '.'}, {5, '#'}, {19, '.'}, {1, '#'}}));
    EXPECT_EQ(RowText(*form, 20), Runs({{1, '#'}, {19, '.'}, {1, '#'}, {42, '.'}, {1, '#'}}))
        << "the row of the origin is not touched";
    EXPECT_EQ(form->FilledCells, 7 - 2 + 1);
    EXPECT_EQ(cross().Direction, dirHorizontal);
    EXPECT_EQ(InvariantViolations(*form), "");
}

TEST_F(Cross, HorizontalWallEndedByARightClickEndsAlongItsOwnRow) {
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick(3);
    form->Cross->Launch(40, 30, dirVertical);
    EXPECT_EQ(RowText(*form, 20), Runs({{1, '#'}, {17, '.'}, {5, '#'}, {40, '.'}, {1, '#'}}));
    EXPECT_EQ(ColumnText(*form, 20), Runs({{1, '#'}, {19, '.'}, {1, '#'}, {21, '.'}, {1, '#'}}));
    EXPECT_EQ(InvariantViolations(*form), "");
}

// The arm that has ended holds -1, which must not be used as a distance: 20 - (-1) is column 21, a
// cell of the wall to be kept. Only the tip at column 23 is emptied, so 19 to 22 remain.
TEST_F(Cross, LaunchOverAWallWithOneArmLeftEndsThatArm) {
    form->FillCell(19, 20);
    form->Cross->Launch(20, 20, dirHorizontal);
    form.Tick(3);  // the minus arm ended on the first tick; the plus arm is 3 long
    form->Cross->Launch(40, 30, dirVertical);
    EXPECT_EQ(RowText(*form, 20), Runs({{1, '#'}, {18, '.'}, {4, '#'}, {40, '.'}, {1, '#'}}));
    EXPECT_EQ(InvariantViolations(*form), "");
}

// With both lengths at 0 the two tips are the same cell, the origin. It must be emptied and taken
// off the count once only, so that FilledCells ends at 1 for the second wall.
TEST_F(Cross, TwoLaunchesBeforeATickLeaveOnlyTheSecondWall) {
    form->Cross->Launch(20, 20, dirHorizontal);
    form->Cross->Launch(30, 30, dirVertical);
    EXPECT_EQ(GridCell(*form, 20, 20), cellEmpty);
    EXPECT_EQ(GridCell(*form, 30, 30), cellArmPlus);
    EXPECT_EQ(form->FilledCells, 1);
    form.Tick();
    EXPECT_EQ(GridCell(*form, 30, 29), cellArmMinus);
    EXPECT_EQ(GridCell(*form, 30, 31), cellArmPlus);
    EXPECT_EQ(InvariantViolations(*form), "");
}

// The expected pans follow (column - 32) * 150: column 1 gives -31 * 150 = -4650 and column 62
// gives 30 * 150 = 4500. The pan has to be set before the sound starts.
TEST_F(Cross, PutSoundIsPannedByTheColumn) {
    struct Case {
        int col;
        int pan;
    };
    for (const Case c : {Case{1, -4650}, Case{32, 0}, Case{62, 4500}}) {
        SetUp();
        form.TakeSounds();
        form->Cross->Launch(c.col, 10, dirVertical);
        const std::vector<platform::SoundCall> sounds = form.TakeSounds();
        ASSERT_EQ(sounds.size(), 2u) << "column " << c.col;
        EXPECT_EQ(sounds[0].Op, "pan") << "column " << c.col;
        EXPECT_EQ(sounds[0].Index, sndPut) << "column " << c.col;
        // A call without a value becomes 99999, which matches no expected pan, so the check fails
        // instead of reading an empty optional.
        EXPECT_EQ(sounds[0].Value.value_or(99999), c.pan) << "column " << c.col;
        EXPECT_EQ(sounds[1].Op, "play") << "column " << c.col;
        EXPECT_EQ(sounds[1].Index, sndPut) << "column " << c.col;
    }
}
