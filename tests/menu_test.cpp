// The title menu: the ball columns' animation read from the screen, the buttons, the
// keys with their sounds, and program end on "Exit".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "assets/AssetTables.h"
#include "platform/system/Error.h"
#include "platform/window/Input.h"
#include "screens/TitleScreens.h"
#include "support/FormFixture.h"
#include "support/ScreenProbe.h"

namespace {

// Drives a headless form frame by frame and key by key, then compares its state, sounds and
// presented picture with places and counts written in the tests. The ball animation is checked
// from three sides: its numbers alone, a search of the presented screen for the ball sprite, and
// the same search in shots saved by a separate runner process. Calls to form.Frame(n) add up, so a
// test's frame numbers follow from the order of its calls. TakeSounds hands over the sounds logged
// so far and empties the log, so it is called once before the action to be judged and once after.
bool Contains(const std::vector<Point>& points, Point p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

// Where the ball sprite stands on the left part of the screen above the status bar.
std::vector<Point> BallsOnScreen(const platform::Surface& screen, const platform::Surface& ball) {
    return FindSprite(screen, ball, platform::Rect{0, 0, 260, 430});
}

// One expected pair of balls: a and b are the places of ball A and ball B, and when goes only into
// the failure message.
struct BallCase {
    const char* when;
    int pair;
    Point a, b;
};

}  // namespace

// The sum a + b loses limit at most once, and only when it exceeds limit. 345 + 20 = 365 gives 5,
// 340 + 20 = 360 stays 360, and 360 + 480 = 840 gives 480, still above the limit. A modulo would
// turn the last two into 0 and 120.
TEST(WrapAngle, ReducesOnceOnlyAndOnlyAboveTheLimit) {
    struct Case {
        int a, b, limit, result;
    };
    const Case cases[] = {{360, 480, 360, 480}, {340, 20, 360, 360}, {345, 20, 360, 5}, {0, 20, 360, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(WrapAngle(c.a, c.b, c.limit), c.result)
            << "WrapAngle(" << c.a << ", " << c.b << ", " << c.limit << ")";
}

// Both values move by 5 a frame. The counter turns round at 360 and at 0, so it repeats after 144
// frames; the wave angle jumps from 360 to 5 and repeats after 72. It never shows 0 in place of
// 360, since only a sum above the limit is reduced.
TEST(MenuAnimation, CounterIsATriangleWaveAndTheWaveAngleASawtooth) {
    HeadlessForm form;
    struct Case {
        int frame;  // frames since the menu was entered
        int counter, waveAngle, step;
    };
    // The rows must stay in rising frame order, because the loop runs only the difference to the
    // row before: 1, 1, 70, 1, 71 and 1 frames.
    const Case cases[] = {{1, 5, 5, 5},     {2, 10, 10, 5},    {72, 360, 360, 5},
                          {73, 355, 5, -5}, {144, 0, 360, -5}, {145, 5, 5, 5}};
    int done = 0;
    for (const Case& c : cases) {
        form.Frame(c.frame - done);
        done = c.frame;
        EXPECT_EQ(form->Counter, c.counter) << "frame " << c.frame;
        EXPECT_EQ(MenuWaveAngle, c.waveAngle) << "frame " << c.frame;
        EXPECT_EQ(MenuAngleStep, c.step) << "frame " << c.frame;
    }
}

// Calls MenuBallPosition directly, without a form, because pair 24 stands at y 490, below the 480
// rows of the screen, where no search could find it. The counter and angle values are those of
// frames 1 and 72: 5 and 5, 360 and 360.
TEST(MenuAnimation, BallPairsOfTheEdgeCasesIncludingThoseBelowTheScreen) {
    struct Case {
        const char* when;
        int counter, waveAngle;
        BallCase pair;
    };
    // In these rows a pair stands at y = 10 + 20 * pair, so pair 18 is at 370. Pair 2 at frame 1
    // is the crossing, where both balls share one place. The theta of 480 is the unreduced
    // remainder that WrapAngle(360, 480, 360) returns.
    const Case cases[] = {
        {"frame 1", 5, 5, {"", 1, {117, 30}, {136, 30}}},
        {"frame 1", 5, 5, {"", 2, {128, 50}, {128, 50}}},
        {"frame 1", 5, 5, {"", 24, {133, 490}, {77, 490}}},
        {"frame 72, theta 360 not reduced", 360, 360, {"", 18, {100, 370}, {140, 370}}},
        {"frame 72, theta 480", 360, 360, {"", 24, {135, 490}, {80, 490}}},
    };
    for (const Case& c : cases) {
        const MenuBallPair p = MenuBallPosition(c.pair.pair, c.counter, c.waveAngle);
        EXPECT_EQ((Point{p.AX, p.AY}), c.pair.a) << c.when << ", pair " << c.pair.pair << " ball A";
        EXPECT_EQ((Point{p.BX, p.BY}), c.pair.b) << c.when << ", pair " << c.pair.pair << " ball B";
    }
}

TEST(MenuScreen, BallsStandWhereTheAnimationPutsThemOnFramesOneAndSeventyTwo) {
    HeadlessForm form;
    const platform::Surface& ball = form->DXImageList1[imgBall].Picture;
    const BallCase frame1[] = {{"frame 1", 1, {117, 30}, {136, 30}}, {"frame 1", 2, {128, 50}, {128, 50}}};
    const BallCase frame72[] = {{"frame 72", 18, {100, 370}, {140, 370}}};

    form.Frame();
    std::vector<Point> found = BallsOnScreen(form->DXDraw1.Presented(), ball);
    for (const BallCase& c : frame1) {
        EXPECT_TRUE(Contains(found, c.a)) << c.when << " pair " << c.pair << " A; found " << Describe(found);
        EXPECT_TRUE(Contains(found, c.b)) << c.when << " pair " << c.pair << " B; found " << Describe(found);
    }
    EXPECT_FALSE(Contains(found, Point{117, 29})) << "the column bobs by whole pixels";

    // One frame has run already, so 71 more make frame 72, where counter and wave angle both stand
    // at 360.
    form.Frame(71);
    found = BallsOnScreen(form->DXDraw1.Presented(), ball);
    for (const BallCase& c : frame72) {
        EXPECT_TRUE(Contains(found, c.a)) << c.when << " pair " << c.pair << " A; found " << Describe(found);
        EXPECT_TRUE(Contains(found, c.b)) << c.when << " pair " << c.pair << " B; found " << Describe(found);
    }
}

// Frame 73 has the same wave angle as frame 1, 5, but the counter is at 355 on its way down
// instead of 5 on its way up. The picture must come out the same for both.
TEST(MenuScreen, ThePictureRepeatsEverySeventyTwoFrames) {
    HeadlessForm form;
    form.Frame();
    // A copy is kept because the frames that follow present new pictures.
    const platform::Surface first = CopyOf(form->DXDraw1.Presented());
    form.Frame(71);
    // Without a difference at frame 72 the equality below would prove nothing, as a picture that
    // stands still would pass too. The status bar is left out here, so the change has to come from
    // the rows above it.
    EXPECT_GT(CountDifferent(first, form->DXDraw1.Presented(), platform::Rect{0, 0, 640, 430}), 0) << "frame 72";
    form.Frame();
    EXPECT_EQ(CountDifferent(first, form->DXDraw1.Presented(), platform::Rect{0, 0, 640, 480}), 0) << "frame 73";
}

TEST(MenuScreen, ReturningShowsStartHighlightedAndTheFirstPicture) {
    HeadlessForm form;
    form.Frame();
    const platform::Surface first = CopyOf(form->DXDraw1.Presented());
    // This is frame 101: the counter has turned at 360 and is down to 360 - 29 * 5 = 215. Leaving
    // at such a point shows whether the return really starts the animation over.
    form.Frame(100);  // mid-cycle, falling
    form->MenuKey(platform::vkDown);
    form->MenuKey(platform::vkDown);
    form->MenuKey(platform::vkReturn);  // about
    ASSERT_EQ(form->State, gsAbout);
    form.Frame(3);
    // Empties the log, so that the two calls counted below can only come from leaving the about
    // screen.
    form.TakeSounds();
    form->AboutKey('A');
    EXPECT_EQ(form->State, gsMenu);
    EXPECT_EQ(form->MenuIndex, 1);
    EXPECT_EQ(form->Counter, 0);
    const std::vector<platform::SoundCall> sounds = form.TakeSounds();
    ASSERT_EQ(sounds.size(), 2u) << "the music and HELILOOP are stopped";
    EXPECT_EQ(sounds[0].Op, "stop");
    EXPECT_EQ(sounds[0].Index, sndMusic);
    EXPECT_EQ(sounds[1].Op, "stop");
    EXPECT_EQ(sounds[1].Index, sndHeliLoop);
    // Counter is already known to be 0, but the picture also depends on the wave angle. Only if
    // that starts over as well does the next frame equal the very first one.
    form.Frame();
    EXPECT_EQ(CountDifferent(first, form->DXDraw1.Presented(), platform::Rect{0, 0, 640, 480}), 0);
}

TEST(MenuScreen, EachButtonIsCentredByItsOwnImage) {
    HeadlessForm form;
    for (int selected = 1; selected <= 4; ++selected) {
        form->MenuIndex = static_cast<uint8_t>(selected);
        form.Frame();
        const platform::Surface& screen = form->DXDraw1.Presented();
        for (int i = 1; i <= 4; ++i) {
            // The images lie in pairs, normal first and highlighted second: button 3 uses item 4,
            // or item 5 when selected. Each x is taken from the width of the image in use, so the
            // two looks of a button may differ in width.
            const platform::ImageItem& image = form->DXImageList2[i == selected ? 2 * i - 1 : 2 * i - 2];
            const int x = 320 - image.Width() / 2, y = form->PanelY + 25 * i;
            EXPECT_TRUE(SpriteAt(screen, image.Picture, x, y))
                << "button " << i << (i == selected ? " highlighted" : " normal") << " at (" << x << ", " << y << ")";
        }
    }
}

TEST(MenuScreen, InfoFramesABlackBoxAndAPictureTooSmallLeavesBlack) {
    HeadlessForm form;
    const platform::ImageItem& info = form->DXImageList1[imgInfo];
    EXPECT_EQ(form->PanelX, 320 - info.Width() / 2);
    EXPECT_EQ(form->PanelY, 240 - info.Height() / 2);
    // A title picture of 50 x 50 covers only the top left corner, so a pixel far outside it tells
    // whether the rest of the screen is cleared to black.
    form->BoardSurface->SetSize(50, 50);
    form->BoardSurface->Fill(0x1234);
    form.Frame();
    const platform::Surface& screen = form->DXDraw1.Presented();
    const int x = form->PanelX, y = form->PanelY;
    EXPECT_EQ(screen.Pixel(10, 10), 0x1234) << "the small title picture";
    EXPECT_EQ(screen.Pixel(630, 420), 0) << "outside the picture";
    EXPECT_EQ(screen.Pixel(x + 2, y + 2), info.Picture.Pixel(2, 2)) << "the frame of Info";
    // The mirror image of the point (2, 2): the last column is Width() - 1, so two columns further
    // in is Width() - 3. In the same way Width() - 6 below mirrors 5. The frame thus shows at
    // depth 2 and the black box at depth 5, on both corners.
    EXPECT_EQ(screen.Pixel(x + info.Width() - 3, y + info.Height() - 3),
              info.Picture.Pixel(info.Width() - 3, info.Height() - 3))
        << "the frame of Info";
    EXPECT_EQ(screen.Pixel(x + 5, y + 5), 0) << "the black box";
    EXPECT_EQ(screen.Pixel(x + info.Width() - 6, y + info.Height() - 6), 0) << "the black box";
}

TEST(MenuScreen, ALineUnderThePanelNamesTheHelpAndTableKeysClearOfTheBalls) {
    HeadlessForm form;
    const platform::ImageItem& info = form->DXImageList1[imgInfo];
    const int panelBottom = form->PanelY + info.Height();
    // Right of the ball columns: their sprites stand at x = 60..140 and are 11 wide.
    constexpr int ColumnsRight = 151;
    for (int frames : {1, 36}) {
        // The form lives on between the passes, so the second look is at frame 37, with the balls
        // about half a wave further on.
        form.Frame(frames);
        const platform::Surface& screen = form->DXDraw1.Presented();
        // Whatever differs from the title picture was drawn over it. The search starts right of
        // the ball columns, as the balls would otherwise stretch the box. An empty box has no
        // usable edges, hence the ASSERT before they are read.
        const Box drawn = Difference(*form->BoardSurface, screen, platform::Rect{ColumnsRight + 1, 0, 640, 430});
        ASSERT_FALSE(drawn.Empty()) << "after " << frames << " frames";
        EXPECT_GE(drawn.Top, form->PanelY) << "the logo above the panel is the picture's";
        const Box text =
            Difference(*form->BoardSurface, screen, platform::Rect{ColumnsRight + 1, panelBottom, 640, 430});
        ASSERT_FALSE(text.Empty()) << "a line under the panel; after " << frames << " frames";
        EXPECT_GT(text.Top, panelBottom + 4) << "clear of the panel's frame";
        EXPECT_LT(text.Bottom, 430 - 40) << "well above the status bar";
        // Right is the last column inside the box, so the right half is Right + 1 - 320. A text
        // from 200 to 439 gives 120 on both sides.
        EXPECT_LE(std::abs((320 - text.Left) - (text.Right + 1 - 320)), 3) << "centred";
        EXPECT_LE(text.Right, 455) << "clear of the island";
        int black = 0;
        for (int y = text.Top; y <= text.Bottom; ++y)
            for (int x = text.Left; x <= text.Right; ++x) black += screen.Pixel(x, y) == 0;
        EXPECT_GT(black, 100) << "black letters";
    }
}

TEST(MenuKeys, UpAndDownWrapAndPlaySelect) {
    struct Case {
        int from;
        uint16_t key;
        int to;
    };
    // The first two rows are the wrap at both ends of the four entries. The last two are keys the
    // menu ignores: the index stays and nothing is played.
    const Case cases[] = {{1, platform::vkUp, 4},   {4, platform::vkDown, 1}, {2, platform::vkUp, 1},
                          {3, platform::vkDown, 4}, {2, platform::vkLeft, 2}, {2, 'A', 2}};
    HeadlessForm form;
    for (const Case& c : cases) {
        form->MenuIndex = static_cast<uint8_t>(c.from);
        form.TakeSounds();
        form->MenuKey(c.key);
        EXPECT_EQ(form->MenuIndex, c.to) << "key " << c.key << " from " << c.from;
        const std::vector<platform::SoundCall> sounds = form.TakeSounds();
        const bool moves = c.key == platform::vkUp || c.key == platform::vkDown;
        ASSERT_EQ(sounds.size(), moves ? 1u : 0u) << "key " << c.key << " from " << c.from;
        if (moves) {
            EXPECT_EQ(sounds[0].Op, "play");
            EXPECT_EQ(sounds[0].Index, sndSelect);
        }
    }
}

TEST(MenuKeys, EnterRunsTheHighlightedEntryWithoutASound) {
    struct Case {
        int index;
        uint8_t state;
    };
    const Case cases[] = {{1, gsPlay}, {2, gsOptions}, {3, gsAbout}};
    for (const Case& c : cases) {
        // A new form for each entry, because Enter leaves the menu and the next entry has to be
        // chosen from there again.
        HeadlessForm form;
        form->MenuIndex = static_cast<uint8_t>(c.index);
        form.TakeSounds();
        form->MenuKey(platform::vkReturn);
        EXPECT_EQ(form->State, c.state) << "entry " << c.index;
        // The screen entered may start sounds of its own, so only Select is ruled out rather than
        // any sound at all.
        for (const platform::SoundCall& call : form.TakeSounds())
            EXPECT_NE(call.Index, sndSelect) << "entry " << c.index << ": Enter plays no Select";
    }
}

// Up from the first entry wraps to "Exit". The end of the program arrives as an exception, which
// lets the test look at the form afterwards: the timer is already off and the state is still the
// menu.
TEST(MenuKeys, EnterOnExitEndsTheProgramAtOnce) {
    HeadlessForm form;
    form->MenuKey(platform::vkUp);
    ASSERT_EQ(form->MenuIndex, 4);
    EXPECT_THROW(form->MenuKey(platform::vkReturn), platform::ProgramEnd);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->State, gsMenu) << "no other screen on the way";
}

// The same two frames through the script runner, read back from its shots.
TEST(MenuScreen, ShotsOfTheScriptRunnerShowTheBallsOfFramesOneAndSeventyTwo) {
    const std::string dir = testing::TempDir();
    const std::string script = dir + "menu_shots.script";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the runner opens it. A named stream still open here could leave the runner an
    // incomplete script.
    std::ofstream(script) << "frame\nshot " << dir << "menu1.bmp\nframe 71\nshot " << dir << "menu72.bmp\n";
    const std::string command = std::string(ARDISLE_SCRIPT_RUNNER) + " " + script + " >/dev/null";
    // An ASSERT, since after a failed run the shots read below may not exist or may be left from
    // an earlier run.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    HeadlessForm form;  // for the ball sprite
    const platform::Surface& ball = form->DXImageList1[imgBall].Picture;
    std::vector<Point> found = BallsOnScreen(LoadShot(dir + "menu1.bmp"), ball);
    EXPECT_TRUE(Contains(found, Point{117, 30})) << "frame 1 pair 1 A; found " << Describe(found);
    EXPECT_TRUE(Contains(found, Point{136, 30})) << "frame 1 pair 1 B; found " << Describe(found);
    EXPECT_TRUE(Contains(found, Point{128, 50})) << "frame 1 pair 2; found " << Describe(found);
    found = BallsOnScreen(LoadShot(dir + "menu72.bmp"), ball);
    EXPECT_TRUE(Contains(found, Point{100, 370})) << "frame 72 pair 18 A; found " << Describe(found);
    EXPECT_TRUE(Contains(found, Point{140, 370})) << "frame 72 pair 18 B; found " << Describe(found);
}
