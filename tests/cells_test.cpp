// The grid's geometry: the share of the interior in whole percent, and pixels to cells.
#include "game/Cells.h"

#include <gtest/gtest.h>

TEST(TextHelpers, PercentOfInteriorRoundsToTheNearestWholeNumber) {
    struct Case {
        int32_t cells;
        int32_t percent;
    };
    // The interior has 2542 cells, so 1542 is 60.66 percent and gives 61, where cutting off would
    // give 60. Negative counts round to the nearest too: -8 is -0.31 and gives 0, -33 is -1.30 and
    // gives -1.
    const Case cases[] = {{0, 0},  {2517, 99}, {2492, 98}, {1542, 61}, {42, 2},
                          {17, 1}, {-8, 0},    {-33, -1},  {2542, 100}};
    for (const Case& c : cases) EXPECT_EQ(PercentOfInterior(c.cells), c.percent) << c.cells << " cells";
}

TEST(Cells, BoardPixelsMapToCellsTenPixelsASide) {
    struct Case {
        int pixel, cell;
    };
    // Pixel 430 maps to 43, one past the last row of the board's border, since no limit is
    // applied.
    const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {215, 21}, {429, 42}, {430, 43}, {639, 63}};
    for (const Case& c : cases) EXPECT_EQ(CellOfPixel(c.pixel), c.cell) << "pixel " << c.pixel;
    EXPECT_EQ(PixelOfCell(63), 630);
    EXPECT_EQ(CellIndex(0, 1), 1) << "a column's cells lie side by side";
    EXPECT_EQ(CellIndex(1, 0), 44) << "columns follow each other, 44 cells each";
    EXPECT_EQ(CellIndex(LastColumn, LastRow), 63 * 44 + 42);
    EXPECT_EQ(InteriorCells, 62 * 41);
}
