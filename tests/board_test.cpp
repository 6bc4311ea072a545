// The board: grid codes and pixels after PrepareBoard, filled and emptied cells, the
// choice of the level picture.
#include "game/Board.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/StateReport.h"
#include "assets/AssetTables.h"
#include "platform/pictures/Jpeg.h"
#include "platform/system/Error.h"
#include "support/FormFixture.h"

namespace {

// Pixels are compared as raw 5-6-5 values. $808080 has 128 in each channel, which becomes 16, 32
// and 16 and so packs to 0x8410.
const uint16_t Green = 0x4545;  // raw 0x454545 kept to 16 bits: (66, 170, 41)
const uint16_t Grey = 0x8410;   // $808080
const uint16_t Underlay = 1;    // under a filled cell where the picture is pure black

// The value a filled cell is expected to show at a point: the picture's own pixel, except that a
// raw 0 comes out as 1. Comparing with the picture directly would fail wherever it is pure black.
uint16_t PictureOrUnderlay(const platform::Surface& picture, int x, int y) {
    const uint16_t p = picture.Pixel(x, y);
    return p == 0 ? Underlay : p;
}

// Builds 43 lines of 64 characters in the layout of GridText: rows 0 and 42 are all wall, and the
// 41 rows between have a wall at each end. That leaves 62 * 41 = 2542 empty cells.
std::string BorderOnlyGrid() {
    std::string row0(64, '#');
    std::string inner = "#" + std::string(62, '.') + "#";
    std::string out = row0 + "\n";
    for (int r = 1; r <= 41; ++r) out += inner + "\n";
    return out + row0 + "\n";
}

class Board : public ::testing::Test {
protected:
    // Level has to be set before the call, because PrepareBoard picks the picture by it and builds
    // nothing at level 0.
    void Prepare(uint8_t level) {
        form->Level = level;
        form->PrepareBoard();
    }
    HeadlessForm form;
};

}  // namespace

TEST_F(Board, PrepareBoardLeavesBorderWallsAndAnEmptyInterior) {
    Prepare(1);
    EXPECT_EQ(form->FilledCells, 0);
    EXPECT_EQ(GridText(*form), BorderOnlyGrid());
    // The text compared above ends with row 42, so row 43 has to be read cell by cell. It must be
    // empty, not wall.
    for (int c = 0; c < 64; ++c) EXPECT_EQ(GridCell(*form, c, 43), cellEmpty) << "row 43, column " << c;
}

TEST_F(Board, PrepareBoardPaintsBackgroundGridLinesAndThePictureInTheBorder) {
    Prepare(1);
    const platform::Surface& board = *form->BoardSurface;
    const platform::Surface& picture = *form->PictureSurface;
    ASSERT_EQ(board.Width(), 640);
    ASSERT_EQ(picture.Width(), 640);
    struct Point {
        const char* what;
        int x, y;
        uint16_t expected;
    };
    // Cells are 10 pixels wide and high, so (317, 204) falls in column 31, row 20. The grey lines
    // lie on the multiples of 10, which makes (20, 15) a vertical line and (310, 200) a crossing.
    const Point points[] = {
        {"inside cell (1, 1)", 15, 15, Green}, {"inside cell (31, 20)", 317, 204, Green},
        {"vertical grid line", 20, 15, Grey},  {"horizontal grid line", 15, 20, Grey},
        {"grid crossing", 310, 200, Grey},     {"grid line next to the right border", 620, 200, Grey},
    };
    for (const Point& p : points) EXPECT_EQ(board.Pixel(p.x, p.y), p.expected) << p.what;
    // The border cells show the picture, grid lines included.
    for (auto [x, y] : {std::pair{5, 5}, {0, 0}, {10, 3}, {634, 200}, {300, 425}, {639, 425}}) {
        // Points such as (0, 0), (10, 3) and (634, 200) lie on multiples of 10, where an interior
        // cell would show a grey line. In the border the picture has to cover it.
        EXPECT_EQ(board.Pixel(x, y), PictureOrUnderlay(picture, x, y)) << "border pixel " << x << "," << y;
    }
}

TEST_F(Board, FillThenClearLeavesTheCellAsItWas) {
    Prepare(1);
    const platform::Surface& board = *form->BoardSurface;
    // The sample runs from 100 to 110 inclusive, 11 by 11 pixels, so it also takes in the lines
    // the cell shares with its right and lower neighbours. A fill paints over those too, and
    // clearing has to restore them.
    std::vector<uint16_t> before;
    for (int y = 100; y <= 110; ++y)
        for (int x = 100; x <= 110; ++x) before.push_back(board.Pixel(x, y));

    form->FillCell(10, 10);
    EXPECT_EQ(GridCell(*form, 10, 10), cellWall);
    EXPECT_EQ(form->FilledCells, 1);
    EXPECT_EQ(board.Pixel(105, 105), PictureOrUnderlay(*form->PictureSurface, 105, 105));

    form->ClearCell(10, 10);
    EXPECT_EQ(GridCell(*form, 10, 10), cellEmpty);
    EXPECT_EQ(form->FilledCells, 0);
    std::vector<uint16_t> after;
    for (int y = 100; y <= 110; ++y)
        for (int x = 100; x <= 110; ++x) after.push_back(board.Pixel(x, y));
    EXPECT_EQ(after, before);
}

TEST_F(Board, NeighbouringFilledCellsShowOneContinuousPiece) {
    Prepare(1);
    form->FillCell(10, 10);
    form->FillCell(11, 10);
    form->FillCell(12, 10);
    const platform::Surface& board = *form->BoardSurface;
    // Row 104 lies between the horizontal lines at 100 and 110, so only vertical lines could
    // interrupt it. Those at 110 and 120 between the cells, and the outer ones at 100 and 130,
    // must all show the picture.
    for (int x = 100; x <= 130; ++x)
        EXPECT_EQ(board.Pixel(x, 104), PictureOrUnderlay(*form->PictureSurface, x, 104)) << "x " << x;
    // Emptying the middle cell brings back its grey outline over both shared lines.
    form->ClearCell(11, 10);
    EXPECT_EQ(board.Pixel(110, 104), Grey);
    EXPECT_EQ(board.Pixel(120, 104), Grey);
    EXPECT_EQ(board.Pixel(115, 104), Green);
    EXPECT_EQ(form->FilledCells, 2);
}

TEST(BoardPicture, AMissingLevelPictureFallsBackToARandomOneOfTheTheme) {
    // The test deletes a picture, so it works on a copy of the asset tree.
    AssetTreeCopy tree;
    HeadlessForm form(tree.Path());
    const std::string theme = form->Themes->GetCurrent();
    std::filesystem::remove(tree.File(LevelPicturePath(theme, 3)));

    // A copy of the generator, taken before PrepareBoard, predicts the draw without advancing the
    // form's own. The 1 added turns the zero-based result into a level number.
    RandomGenerator expected = form->Rng;
    const int fallback = static_cast<int>(expected.Next(22)) + 1;
    form->Level = 3;
    form->PrepareBoard();
    EXPECT_EQ(form->Rng.Seed, expected.Seed) << "exactly one draw";

    platform::Surface picture;
    picture.TakePicture(platform::LoadJpeg(LevelPicturePath(theme, fallback)));
    for (auto [x, y] : {std::pair{7, 9}, {320, 240}, {600, 400}})
        EXPECT_EQ(form->PictureSurface->Pixel(x, y), picture.Pixel(x, y))
            << "Level" << fallback << " at " << x << "," << y;

    // The level's own picture takes no draw.
    const uint32_t seed = form->Rng.Seed;
    form->Level = 4;
    form->PrepareBoard();
    EXPECT_EQ(form->Rng.Seed, seed);
}

TEST(BoardPicture, WithNoSelectedThemeThePathHasAnEmptyThemePart) {
    AssetTreeCopy tree;
    HeadlessForm form(tree.Path());
    // The level's picture cannot be found under an empty theme, so the random fallback is tried as
    // well. Its file is missing too, and the error therefore names the fallback's number and not
    // level 2. The double slash marks where the theme would stand.
    form->Themes->CurrentIndex = form->Themes->Count();  // outside the list: the empty text
    form->Level = 2;
    RandomGenerator expected = form->Rng;
    const int fallback = static_cast<int>(expected.Next(22)) + 1;
    try {
        form->PrepareBoard();
        FAIL() << "no picture exists without a theme";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file graph/background//Level" + std::to_string(fallback) + ".jpg");
    }
}

TEST_F(Board, AFailingPictureLeavesTheBoardAsItWas) {
    Prepare(1);
    // The filled cell is a marker: a board rebuilt before the picture had loaded would lose it.
    // The new picture therefore has to be loaded before the grid, the count or the pixels are
    // touched. Pixel (205, 205) is the middle of this cell.
    form->FillCell(20, 20);
    const std::string grid = GridText(*form);
    const uint16_t pixel = form->BoardSurface->Pixel(205, 205);
    form->Themes->CurrentIndex = -1;
    form->Level = 2;
    EXPECT_THROW(form->PrepareBoard(), platform::Error);
    EXPECT_EQ(GridText(*form), grid);
    EXPECT_EQ(form->FilledCells, 1);
    EXPECT_EQ(form->BoardSurface->Pixel(205, 205), pixel);
}

TEST_F(Board, LevelZeroBuildsNoBoard) {
    Prepare(1);
    form->FillCell(20, 20);
    const std::string grid = GridText(*form);
    // An unchanged seed shows that level 0 does not reach the random fallback for a missing
    // picture either.
    const uint32_t seed = form->Rng.Seed;
    Prepare(0);
    EXPECT_EQ(GridText(*form), grid);
    EXPECT_EQ(form->FilledCells, 1);
    EXPECT_EQ(form->Rng.Seed, seed);
}
