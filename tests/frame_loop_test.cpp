// The frame loop: the status bar's texts, the play view, and key and mouse routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/StateReport.h"
#include "assets/AssetTables.h"
#include "game/Board.h"
#include "support/FormFixture.h"

namespace {

// A box with inclusive edges. It starts inside out, with left and top beyond the screen and right
// and bottom at -1, so the first pixel added sets all four edges. Empty needs to look at one edge
// only, since any pixel makes right at least 0.
struct ChangedArea {
    int left = 10000, top = 10000, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The bounding box of the pixels that differ between two frames.
ChangedArea Difference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    // Both frames must hold 640 * 480 values, row after row, as Pixels returns them for a full
    // screen. If only (52, 450) and (60, 455) differ, the box is 52..60 by 450..455.
    ChangedArea box;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (a[y * 640 + x] != b[y * 640 + x]) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Takes a copy, so a frame can still be compared after the next one has been drawn. Going row by
// row gives a packed result without assuming that the surface's rows adjoin in memory.
std::vector<uint16_t> Pixels(const platform::Surface& s) {
    std::vector<uint16_t> out;
    for (int y = 0; y < s.Height(); ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.Width());
    return out;
}

// A level board with one ball, set up by hand so that only the frame loop is exercised.
void SetUpPlay(TForm1& form) {
    // The order matters: PrepareBoard reads Level, and the ball count has to be set before
    // Balls[0] is written. The ball's first two values are its top left pixel.
    form.Level = 1;
    form.PrepareBoard();
    form.SetBallCount(1);
    form.Balls[0] = TBall{100, 100, 3, 3, 0, 0};
    form.Cross->Reset();
    form.State = gsPlay;
}

}  // namespace

TEST(StatusBar, EachNumberIsDrawnAtItsPlace) {
    struct Case {
        const char* item;
        int left;
        std::function<void(TForm1&)> change;
    };
    // Each change touches one number only, so the box of changed pixels shows where that number is
    // drawn. 2542 is the whole interior, 62 * 41 cells.
    const Case cases[] = {
        {"area", 50, [](TForm1& f) { f.FilledCells = 2542; }},
        {"lives", 180, [](TForm1& f) { f.Lives = 88; }},
        {"level", 335, [](TForm1& f) { f.Level = 88; }},
        {"score", 450, [](TForm1& f) { f.Score = -8888; }},
    };
    for (const Case& c : cases) {
        HeadlessForm form;
        form.Frame();
        const std::vector<uint16_t> before = Pixels(form->DXDraw1.Presented());
        c.change(*form);
        form->Counter = 0;  // the menu animation redraws the same picture
        form.Frame();
        const ChangedArea box = Difference(before, Pixels(form->DXDraw1.Presented()));
        ASSERT_FALSE(box.Empty()) << c.item;
        EXPECT_GE(box.left, c.left) << c.item;
        // The 4 pixels of slack allow for blank columns at the left of a character and for columns
        // that happen to look the same in the old and the new text.
        EXPECT_LE(box.left, c.left + 4) << c.item;
        EXPECT_GE(box.top, 445) << c.item;
        EXPECT_LE(box.bottom, 445 + 20) << c.item << ": 12-point text is about 16 pixels high";
    }
}

TEST(StatusBar, FrameRateIsCountedOverEachSecond) {
    HeadlessForm form;
    // There is no rate to report until a full second has been counted.
    EXPECT_EQ(form->Timer1.FrameRate(), 0);
    // The integer division gives 16666, so 70 steps come to 1166620 microseconds: one full second
    // and part of the next. Sixty steps make only 999960, just short of a second, so the count can
    // be off by one.
    for (int i = 0; i < 70; ++i) {
        form.Frame();
        form.Clock.Advance(1000000 / 60);
    }
    EXPECT_GE(form->Timer1.FrameRate(), 59);
    EXPECT_LE(form->Timer1.FrameRate(), 61);
}

TEST(PlayView, BoardBallsAndConsoleLineAreDrawnInOrder) {
    HeadlessForm form;
    SetUpPlay(*form);
    form.Frame();
    const platform::Surface& screen = form->DXDraw1.Presented();
    const platform::ImageItem& ball = form->DXImageList1[imgBall];
    const int cx = ball.Width() / 2, cy = ball.Height() / 2;
    // Raw 0 is the transparent value in the ball's image. With such a pixel at the centre, the
    // next comparison would be looking for something that is never drawn.
    ASSERT_NE(ball.Picture.Pixel(cx, cy), 0) << "the ball's centre is not transparent";
    EXPECT_EQ(screen.Pixel(100 + cx, 100 + cy), ball.Picture.Pixel(cx, cy));
    EXPECT_EQ(screen.Pixel(315, 205), form->BoardSurface->Pixel(315, 205)) << "the board elsewhere";

    // Kept as a copy, because the next frame changes what is presented.
    const std::vector<uint16_t> without = Pixels(screen);
    form->ConsoleOn = true;
    form->ConsoleText = "LIFE";
    form.Frame();
    const ChangedArea box = Difference(without, Pixels(form->DXDraw1.Presented()));
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.left, 20);
    // The ball is at y 100, so this also shows that it was drawn in the same place in both frames.
    // Had it moved, the box would reach up to it.
    EXPECT_GE(box.top, 300);
    EXPECT_LE(box.bottom, 320);
    // The console line is blue.
    bool blue = false;
    const platform::Surface& after = form->DXDraw1.Presented();
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            uint8_t r, g, b;
            platform::RawToRgb(after.Pixel(x, y), r, g, b);
            // One clearly blue pixel is enough. The wide limits allow for the rounding of 16-bit
            // colour.
            blue = blue || (b > 200 && r < 60 && g < 60);
        }
    EXPECT_TRUE(blue);
}

TEST(Routing, FramesDoNothingWhileTheDisplayIsDown) {
    HeadlessForm form;
    // One frame with the display up comes first, so that taking it down is the only thing that
    // changes. The timer routine is then called directly.
    form.Frame();
    form->DXDraw1.Finalize();
    const int32_t counter = form->Counter;
    form->Timer1Timer();
    EXPECT_EQ(form->Counter, counter) << "the menu animation does not advance";
}

TEST(Routing, ClicksOutsideThePlayfieldOrOutsidePlayStartNothing) {
    struct Case {
        const char* what;
        platform::MouseButton button;
        int x, y;
        GameState state;
        bool starts;
        uint8_t direction;
    };
    const auto L = platform::MouseButton::Left, R = platform::MouseButton::Right, M = platform::MouseButton::Middle;
    // Pixels divide by 10 into cells: (215, 133) is column 21, row 13, while x 639 is border
    // column 63 and y 430 is row 43, below the bottom border. The left button builds horizontally,
    // the right and middle ones vertically.
    const Case cases[] = {
        {"left click at (215, 133)", L, 215, 133, gsPlay, true, dirHorizontal},
        {"right button", R, 215, 133, gsPlay, true, dirVertical},
        {"middle button", M, 215, 133, gsPlay, true, dirVertical},
        {"right border column 63", L, 639, 100, gsPlay, false, dirNone},
        {"left border column 0", L, 5, 100, gsPlay, false, dirNone},
        {"status bar y 430", L, 215, 430, gsPlay, false, dirNone},
        {"top border row 0", L, 215, 5, gsPlay, false, dirNone},
        {"in the pause dialog", L, 215, 133, gsPause, false, dirNone},
        {"in the menu", L, 215, 133, gsMenu, false, dirNone},
    };
    for (const Case& c : cases) {
        HeadlessForm form;
        SetUpPlay(*form);
        // Set after SetUpPlay, which leaves the form in play. The board, ball and cross are then
        // ready in the pause and menu cases too, and only the state can stop the click.
        form->State = c.state;
        form->DXDraw1MouseDown(c.button, c.x, c.y);
        EXPECT_EQ(form->Cross->Direction, c.direction) << c.what;
        EXPECT_EQ(GridCell(*form, 21, 13) == cellArmPlus, c.starts) << c.what;
    }
}

TEST(Routing, ShiftDoesNotCutTheLevelTransitionShort) {
    HeadlessForm form;
    SetUpPlay(*form);
    form->State = gsLevelDone;
    // Shift alone must be ignored, although other keys end the transition. Escape then shows that
    // the transition was still open to a key, and leads to level 2.
    form->DXDraw1KeyDown(platform::vkShift);
    EXPECT_EQ(form->State, gsLevelDone);
    EXPECT_EQ(form->Level, 1);
    form->DXDraw1KeyDown(platform::vkEscape);
    EXPECT_EQ(form->State, gsPlay);
    EXPECT_EQ(form->Level, 2);
}

TEST(Routing, AStateWithoutRoutinesIgnoresKeysAndDrawsOnlyTheStatusBar) {
    HeadlessForm form;
    form.Frame();
    const std::vector<uint16_t> before = Pixels(form->DXDraw1.Presented());
    // A value past the last screen, so that no routines belong to it.
    const auto unknown = static_cast<GameState>(LastScreen + 2);
    form->State = unknown;
    form->DXDraw1KeyDown(platform::vkReturn);
    EXPECT_EQ(form->State, unknown);
    form->Lives = 77;
    form.Frame();
    const ChangedArea box = Difference(before, Pixels(form->DXDraw1.Presented()));
    ASSERT_FALSE(box.Empty()) << "the status bar shows the new lives";
    // The board's 43 rows of 10 pixels end at y 429, so a box starting at 430 or lower lies wholly
    // in the status bar.
    EXPECT_GE(box.top, 430) << "nothing above the status bar is redrawn";
}
