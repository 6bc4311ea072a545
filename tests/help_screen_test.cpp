// The help screen: F1 opens it from the title menu and, pausing first, from play and the
// pause dialog; any key goes back where it came from; its panel and lines as drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/AssetTables.h"
#include "platform/draw/Canvas.h"
#include "platform/window/Input.h"
#include "screens/Help.h"
#include "support/FormFixture.h"
#include "support/ScreenProbe.h"

namespace {

// Starts a game through the Enter key, as a player would. A failed ASSERT here returns only from
// this helper, so the calling test still runs on and reports its own failures as well.
void PlayFromTheMenu(HeadlessForm& form) {
    form->MenuIndex = 1;
    form->DXDraw1KeyDown(platform::vkReturn);
    ASSERT_EQ(form->State, gsPlay);
}

// Enter, Escape and F1 also act on other screens. Pressed on the help screen they must do nothing
// but close it: an Enter that also reached the menu would press the highlighted button, and the
// state would no longer be gsMenu.
const uint16_t LeavingKeys[] = {'Q', platform::vkReturn, platform::vkEscape, platform::vkF1, platform::vkShift};

}  // namespace

TEST(Help, F1OnTheTitleMenuAndAnyKeyBackToItAsItWas) {
    for (uint16_t key : LeavingKeys) {
        HeadlessForm form;
        form.Frame(10);
        form->DXDraw1KeyDown(platform::vkDown);
        form->DXDraw1KeyDown(platform::vkDown);  // "About" highlighted
        // Taken before F1, so the three frames drawn on the help screen would show up as a
        // difference if they advanced the menu's animation.
        const int32_t counter = form->Counter;
        form->DXDraw1KeyDown(platform::vkF1);
        EXPECT_EQ(form->State, gsHelp);
        form.Frame(3);
        form->DXDraw1KeyDown(key);
        EXPECT_EQ(form->State, gsMenu) << "key " << key;
        EXPECT_EQ(form->MenuIndex, 3) << "key " << key;
        EXPECT_EQ(form->Counter, counter) << "the animation waited; key " << key;
        form->DXDraw1KeyDown(platform::vkReturn);
        EXPECT_EQ(form->State, gsAbout) << "the menu's buttons work as before; key " << key;
    }
}

TEST(Help, F1InPlayPausesFirstAndLeavesThePlayerInThePauseDialog) {
    struct Case {
        const char* how;
        // When true, Escape comes before F1, so help opens from a game that is already paused.
        // Both ways must end in the same pause dialog.
        bool escapeFirst;  // F1 from the pause dialog rather than from play
        uint16_t leave;
    };
    const Case cases[] = {
        {"F1 in play, Escape", false, platform::vkEscape},
        {"F1 in play, Enter", false, platform::vkReturn},
        {"F1 in the pause dialog, a letter", true, 'A'},
        {"F1 in the pause dialog, Escape", true, platform::vkEscape},
    };
    for (const Case& c : cases) {
        HeadlessForm form;
        PlayFromTheMenu(form);
        form.Tick(20);
        if (c.escapeFirst) form->DXDraw1KeyDown(platform::vkEscape);
        form->DXDraw1KeyDown(platform::vkF1);
        EXPECT_EQ(form->State, gsHelp) << c.how;
        EXPECT_FALSE(form->Timer2.Enabled()) << c.how;
        // A copy, so that it keeps the positions from the moment help opened, whatever happens to
        // the form's own balls afterwards.
        const std::vector<TBall> balls = form->Balls;
        const int32_t score = form->Score;
        // Lets time pass with help open. The comparisons of balls and score at the end fail if any
        // of it reaches the game.
        form.Tick(20);
        form.Frame(5);
        form->DXDraw1KeyDown(c.leave);
        EXPECT_EQ(form->State, gsPause) << c.how << ": the game is neither resumed nor abandoned";
        EXPECT_FALSE(form->Timer2.Enabled()) << c.how;
        // The way back takes two keys. In the case that leaves help with Enter, the first Enter
        // must stop at the pause dialog and only this second one resumes play.
        form->DXDraw1KeyDown(platform::vkReturn);
        EXPECT_EQ(form->State, gsPlay) << c.how;
        EXPECT_TRUE(form->Timer2.Enabled()) << c.how;
        // Fatal, because the loop below indexes both vectors by the same i. No tick runs between
        // resuming and comparing, so the positions must match exactly.
        ASSERT_EQ(form->Balls.size(), balls.size()) << c.how;
        for (size_t i = 0; i < balls.size(); ++i) {
            EXPECT_EQ(form->Balls[i].X, balls[i].X) << c.how << ", ball " << i;
            EXPECT_EQ(form->Balls[i].Y, balls[i].Y) << c.how << ", ball " << i;
        }
        EXPECT_EQ(form->Score, score) << c.how;
    }
}

TEST(HelpScreen, NamesTheButtonsAndKeysInLinesThatFitThePanel) {
    HeadlessForm form;
    const platform::Rect panel = HelpPanel(*form);
    const platform::ImageItem& info = form->DXImageList1[imgInfo];
    // The image's full width and height serve as half extents around the centre (320, 240), which
    // doubles its size. An image of 200 x 150 would give 120, 90, 520, 390. The limit of 430 below
    // therefore allows an image height of 190 at most.
    EXPECT_EQ(panel,
              (platform::Rect{320 - info.Width(), 240 - info.Height(), 320 + info.Width(), 240 + info.Height()}));
    EXPECT_LE(panel.Bottom, 430) << "above the status bar";
    const char* named[] = {"LEFT BUTTON", "OTHER BUTTONS", "SHIFT", "ESC", "ENTER", "ARROWS", "F1", "F2", "ball"};
    for (const char* words : named)
        EXPECT_TRUE(std::any_of(HelpLines.begin(), HelpLines.end(), [&](const PanelLine& line) {
            // The search is case-sensitive and looks at one line at a time, so a name broken
            // across two lines would not be found.
            return line.Text.find(words) != std::string::npos;
        })) << words;
    // Carried over from the heading to the lines, so the first help line must also start below the
    // heading. Like Top, it counts from the panel's top edge.
    int below = 0;
    for (const auto* lines : {&HelpHeading, &HelpLines}) {
        const PanelText& font = lines == &HelpHeading ? HelpHeadingFont : HelpFont;
        for (const PanelLine& line : *lines) {
            // Clear of the panel's 10-pixel frame on both sides (the drawing test sees the
            // bottom), and each below the last.
            const int left = 320 - font.HalfCharacter * static_cast<int>(line.Text.size());
            // The left margin is enough for both sides, since text and panel are both centred on
            // 320. With a half character of 4, a line of 30 letters would start at 200 and end at
            // 440.
            EXPECT_GE(left, panel.Left + 20) << line.Text;
            EXPECT_GE(line.Top, below) << line.Text;
            below = line.Top + font.Size;
        }
    }
}

TEST(HelpScreen, ThePanelAtTwiceItsSizeOverThePictureWithItsLines) {
    HeadlessForm form;
    form.Frame();
    form->DXDraw1KeyDown(platform::vkF1);
    // Copied before the next frame is drawn, so it still holds the title menu without the panel.
    const platform::Surface before = CopyOf(form->DXDraw1.Presented());
    form.Frame();
    const platform::Surface& screen = form->DXDraw1.Presented();
    const platform::Rect panel = HelpPanel(*form);

    platform::Surface expected = CopyOf(before);
    expected.Draw(0, 0, *form->BoardSurface, true);
    // The blend mixes the panel with what lies under it, so the board has to be drawn first.
    platform::AlphaCopy(expected, panel, form->DXImageList1[imgInfo].Picture, HelpOpacity);
    // This check and the next run while the expected picture has no text yet, so they test the
    // background apart from the lettering.
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, 0, 640, panel.Top + 10}), 0) << "above the lines";
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, panel.Bottom - 10, 640, 430}), 0)
        << "below them, the frame and the board";
    EXPECT_EQ(screen.Pixel(panel.Left + 1, panel.Top + 1), expected.Pixel(panel.Left + 1, panel.Top + 1));
    // Equality with the expected picture alone would also hold if blending changed nothing on
    // either side; this shows that the panel really altered the picture.
    EXPECT_NE(screen.Pixel(panel.Left + 1, panel.Top + 1), before.Pixel(panel.Left + 1, panel.Top + 1))
        << "the frame of Info blended there";

    // Each line is the text of the table, where the table places it: drawn on the expected
    // picture with the same letters, the two agree to the pixel.
    for (const auto* lines : {&HelpHeading, &HelpLines}) {
        const PanelText& font = lines == &HelpHeading ? HelpHeadingFont : HelpFont;
        platform::Canvas& canvas = expected.GetCanvas();
        canvas.Brush.Clear = true;
        canvas.Font.Name = FixedFont;
        canvas.Font.Size = font.Size;
        canvas.Font.Bold = font.Bold;
        canvas.Font.Color = 0;
        for (const PanelLine& line : *lines) {
            const int left = 320 - font.HalfCharacter * static_cast<int>(line.Text.size());
            canvas.TextOut(left, panel.Top + line.Top, line.Text);
        }
        canvas.Release();
    }
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, 0, 640, 430}), 0);
    // Black letters: a line's band holds black pixels where the panel alone has none.
    for (const PanelLine& line : HelpLines) {
        // The comparison above draws its text with the same canvas code as the screen, so it would
        // pass if neither side drew a letter. Counting black pixels rules that out.
        int black = 0;
        for (int y = panel.Top + line.Top; y < panel.Top + line.Top + 16; ++y)
            for (int x = panel.Left; x < panel.Right; ++x) black += screen.Pixel(x, y) == 0;
        EXPECT_GT(black, 10) << line.Text;
    }
}
