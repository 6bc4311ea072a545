// The pause, about, game-over and level-transition screens: what they draw where, the
// wave copies' rows on the screen, their keys and the transition's timeline.
#include <gtest/gtest.h>

#include "assets/AssetTables.h"
#include "platform/window/Input.h"
#include "screens/TitleScreens.h"
#include "support/FormFixture.h"
#include "support/ScreenProbe.h"
#include "support/ScreenRoutes.h"

namespace {

// Drives a headless form through the game's own key methods and frame steps, then checks its state
// and the pixels it presented. The helpers bring a form to a known point or build the picture
// expected without text, so whatever differs from the screen is the text itself. Wave effects are
// measured by another route: a column pattern replaces the picture, and each screen row tells how
// far it was shifted. Frames advance the form's Counter, so the order and number of Frame calls
// before a check are part of what is tested.
constexpr uint16_t FlatBoard = 0x4545;  // outside the values of the column patterns

// A level being played, entered from the menu as the player does.
void StartGame(HeadlessForm& form) {
    // Entry 1 starts a game. The ASSERT below leaves only this helper when it fails, so the
    // calling test would still run on.
    form->MenuIndex = 1;
    form->MenuKey(platform::vkReturn);
    ASSERT_EQ(form->State, gsPlay);
}

// Follows the form's current PanelX and PanelY, so call it only after the screen under test has
// placed its panel.
platform::Rect PanelRect(TForm1& form) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    return platform::Rect{form.PanelX, form.PanelY, form.PanelX + info.Width(), form.PanelY + info.Height()};
}

// The board copied to the screen with the panel blended over it, as the text goes on it.
platform::Surface BoardWithPanel(TForm1& form, const platform::Surface& under) {
    // Starts from what the screen held before the frame under test, then repeats the drawing steps
    // up to the text. The order matters, because the panel blends with the board beneath it.
    platform::Surface expected = CopyOf(under);
    expected.Draw(0, 0, *form.BoardSurface, true);
    platform::AlphaCopy(expected, PanelRect(form), form.DXImageList1[imgInfo].Picture, 100);
    return expected;
}

// The leftmost pixel in rows top..bottom-1 that the text changed; -1 when none.
int TextLeft(const platform::Surface& expected, const platform::Surface& screen, int top, int bottom) {
    // Compares the full screen width, so stray drawing beside the text also moves the result. The
    // -1 for an empty band lies below every expected left edge, so missing text fails the callers'
    // lower bounds.
    const Box box = Difference(expected, screen, platform::Rect{0, top, 640, bottom});
    return box.Empty() ? -1 : box.Left;
}

// Only "play" operations count; another operation on the same sound index is ignored.
bool SoundPlayed(const std::vector<platform::SoundCall>& calls, int index) {
    for (const platform::SoundCall& call : calls)
        if (call.Op == "play" && call.Index == index) return true;
    return false;
}

// A level that has just ended, with a column pattern as its picture.
void EndLevelWithPattern(HeadlessForm& form) {
    // The pattern goes in after LevelDone and before the first transition frame. Taking the sounds
    // last discards those of the start and the level's end, so later checks see only what the
    // transition plays.
    StartGame(form);
    form->LevelDone();
    FillColumnPattern(*form->PictureSurface, 640, 480);
    form.TakeSounds();
}

// A game just lost, over a flat board, with a column pattern as the "Info" picture.
void LoseGameWithPattern(HeadlessForm& form) {
    // The flat colour occurs nowhere in the pattern, so board pixels cannot be mistaken for
    // shifted panel columns. The picture is overwritten at its own size, which leaves the panel's
    // centring unchanged.
    StartGame(form);
    form->BoardSurface->Fill(FlatBoard);
    platform::ImageItem& info = form->DXImageList1[imgInfo];
    FillColumnPattern(info.Picture, info.Width(), info.Height());
    form->GameOver();
}

}  // namespace

TEST(Pause, EscapeStopsTheMotionAndEnterGoesOnWhereItStopped) {
    HeadlessForm form;
    StartGame(form);
    form.Tick(20);
    // Moves the panel off its place first, so the centred position below can only come from the
    // pause.
    form->PanelX = form->PanelY = 0;
    form->PlayKey(platform::vkEscape);
    EXPECT_EQ(form->State, gsPause);
    EXPECT_FALSE(form->Timer2.Enabled());
    const platform::ImageItem& info = form->DXImageList1[imgInfo];
    EXPECT_EQ(form->PanelX, 320 - info.Width() / 2);
    EXPECT_EQ(form->PanelY, 240 - info.Height() / 2);
    // Snapshot taken once paused; the ticks and frames that follow must leave it unchanged.
    const std::vector<TBall> balls = form->Balls;
    const int32_t score = form->Score;
    form.Tick(20);
    form.Frame(5);
    form->PauseKey('A');
    EXPECT_EQ(form->State, gsPause) << "other keys do nothing";
    form->PauseKey(platform::vkReturn);
    EXPECT_EQ(form->State, gsPlay);
    EXPECT_TRUE(form->Timer2.Enabled());
    // Fatal on a mismatch, because the loop below indexes both lists by the same count.
    ASSERT_EQ(form->Balls.size(), balls.size());
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(form->Balls[i].X, balls[i].X) << "ball " << i;
        EXPECT_EQ(form->Balls[i].Y, balls[i].Y) << "ball " << i;
    }
    EXPECT_EQ(form->Score, score);
}

// The window lost or hidden: play pauses exactly as Escape pauses it, and Enter goes on;
// every other screen, reached as the player reaches it, stays as it was.
TEST(Pause, LookingAwayPausesPlayAsEscapeDoesAndNoOtherScreen) {
    int screens = 0;
    for (int state = 0; state <= LastScreen; ++state) {
        // A screen without a route is skipped; the count checked at the end keeps the test from
        // passing with too few screens visited.
        if (!ScreenRoutes()[state]) continue;
        ++screens;
        HeadlessForm form;
        Follow(*ScreenRoutes()[state], form);
        ASSERT_EQ(form->State, state);
        const int menuIndex = form->MenuIndex;
        const bool moving = form->Timer2.Enabled();
        form->PlayerLookedAway();
        if (state == gsPlay) {
            // A second form takes the same route and is paused by Escape, serving as the reference
            // for position and pixels. Each then draws exactly one frame, so the two pictures are
            // comparable.
            HeadlessForm byEscape;
            Follow(*ScreenRoutes()[state], byEscape);
            byEscape->PlayKey(platform::vkEscape);
            EXPECT_EQ(form->State, gsPause);
            EXPECT_FALSE(form->Timer2.Enabled());
            EXPECT_EQ(form->PanelX, byEscape->PanelX);
            EXPECT_EQ(form->PanelY, byEscape->PanelY);
            form.Frame(1);
            byEscape.Frame(1);
            EXPECT_EQ(CountDifferent(form->DXDraw1.Presented(), byEscape->DXDraw1.Presented(), {0, 0, 640, 480}), 0)
                << "the pause dialog as Escape shows it";
            form->PauseKey(platform::vkReturn);
            EXPECT_EQ(form->State, gsPlay);
            EXPECT_TRUE(form->Timer2.Enabled());
        } else {
            EXPECT_EQ(form->State, state) << "screen " << state;
            EXPECT_EQ(form->MenuIndex, menuIndex) << "screen " << state;
            EXPECT_EQ(form->Timer2.Enabled(), moving) << "screen " << state;
        }
    }
    EXPECT_GE(screens, 7) << "routes to the menu, options, about, play, pause, level transition and game over";
}

TEST(Pause, EscapeAbandonsTheGameAndStartBeginsANewOne) {
    HeadlessForm form;
    StartGame(form);
    form->PlayKey(platform::vkSpace);
    form->PlayKey('P');
    form->PlayKey('O');
    form->PlayKey('W');
    form->PlayKey(platform::vkReturn);
    form->PlayKey(platform::vkEscape);
    // Read after pausing, so the next check isolates what abandoning the game does to the score.
    const int32_t score = form->Score;
    form->PauseKey(platform::vkEscape);
    EXPECT_EQ(form->State, gsMenu);
    EXPECT_EQ(form->Score, score) << "the abandoned game's score stays until the next start";
    EXPECT_FALSE(form->Timer2.Enabled());
    // MenuIndex is not set again: Enter starts a game because the selection is still on the entry
    // StartGame chose.
    form->MenuKey(platform::vkReturn);
    EXPECT_EQ(form->Level, 1);
    EXPECT_EQ(form->Lives, 5);
    EXPECT_EQ(form->Score, 10);
}

TEST(PauseScreen, BoardWithoutBallsUnderThePanelAndTwoCentredLines) {
    HeadlessForm form;
    StartGame(form);
    form.Frame();
    form->PlayKey(platform::vkEscape);
    // Copied after Escape but before the pause draws its first frame, so it is the background that
    // frame starts from.
    const platform::Surface before = CopyOf(form->DXDraw1.Presented());
    form.Frame();
    const platform::Surface& screen = form->DXDraw1.Presented();
    const platform::Surface expected = BoardWithPanel(*form, before);
    const int y = form->PanelY;
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, 0, 640, y + 40}), 0) << "above the text: no balls";
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, y + 120, 640, 430}), 0) << "below the text";
    struct Line {
        const char* text;
        int top, left;
    };
    // The left edges fit 320 minus six pixels a character: 10 characters give 260, 14 give 236.
    for (const Line& line : {Line{"ESC - exit", y + 40, 260}, Line{"ENTER - return", y + 80, 236}}) {
        // The two bands, y+30 to y+65 and y+70 to y+105, do not overlap, so each box measures one
        // line alone.
        const Box box = Difference(expected, screen, platform::Rect{0, line.top - 10, 640, line.top + 25});
        EXPECT_GE(box.Left, line.left) << line.text;
        EXPECT_LE(box.Left, line.left + 3) << line.text;
        // Capitals of a 20-pixel em start a few pixels below the text's top.
        EXPECT_GE(box.Top, line.top) << line.text;
        EXPECT_LE(box.Top, line.top + 6) << line.text;
        // The difference box would be the same for text of any colour, so the black pixels are
        // counted separately.
        int black = 0;
        for (int py = line.top; py < line.top + 25; ++py)
            for (int px = line.left; px < 400; ++px) black += screen.Pixel(px, py) == 0;
        EXPECT_GT(black, 30) << line.text << " is black";
    }
}

TEST(About, EnteredFromTheMenuKeepsThePanelAndAnyKeyReturns) {
    for (uint16_t key : {uint16_t(platform::vkShift), uint16_t('Q'), uint16_t(platform::vkReturn), uint16_t(0)}) {
        HeadlessForm form;
        // An arbitrary value far from the centre: it must survive entering the screen, and be
        // replaced by the centred position on return.
        form->PanelX = 7;  // the menu's panel position is kept as it stands
        form->MenuIndex = 3;
        form->MenuKey(platform::vkReturn);
        EXPECT_EQ(form->State, gsAbout);
        EXPECT_EQ(form->PanelX, 7);
        form.Frame();
        // Goes through the form's general key handler, so the choice of handler by State is
        // covered too.
        form->DXDraw1KeyDown(key);
        EXPECT_EQ(form->State, gsMenu) << "key " << key;
        EXPECT_EQ(form->PanelX, 320 - form->DXImageList1[imgInfo].Width() / 2);
    }
}

TEST(AboutScreen, FiveLinesPlacedByTheirByteCount) {
    HeadlessForm form;
    form.Frame();
    form->MenuIndex = 3;
    form->MenuKey(platform::vkReturn);
    const platform::Surface before = CopyOf(form->DXDraw1.Presented());
    form.Frame();
    const platform::Surface& screen = form->DXDraw1.Presented();
    const platform::Surface expected = BoardWithPanel(*form, before);
    const int y = form->PanelY;
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, 0, 640, y + 20}), 0) << "above the lines";
    // Each left edge is 320 minus five pixels a byte: 11 bytes give 265, 9 give 275 and 14 give
    // 250. Changing a line's text therefore moves it and needs both tables updated.
    const int lefts[5] = {265, 275, 250, 250, 250};
    const size_t bytes[5] = {11, 9, 14, 14, 14};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(AboutLines[i - 1].size(), bytes[i - 1]) << "line " << i;
        // The caps and x-height band of the line, clear of its neighbours' descenders.
        const int left = TextLeft(expected, screen, y + 20 * i + 2, y + 20 * i + 16);
        EXPECT_GE(left, lefts[i - 1]) << "line " << i;
        EXPECT_LE(left, lefts[i - 1] + 3) << "line " << i;
    }
}

TEST(GameOverScreen, ThePanelSettlesOutOfTheWaveRowByRow) {
    HeadlessForm form;
    LoseGameWithPattern(form);
    const platform::ImageItem& info = form->DXImageList1[imgInfo];
    const int x = 320 - info.Width() / 2, y = 240 - info.Height() / 2;
    struct Case {
        int frame;
        std::vector<int> rowShifts;  // rows 0, 1, ... of the panel; one value: every row
    };
    // Keep the frames ascending, since one form plays through all cases. In the two annotated
    // cases amp is five times the Counter left and Len equals it: Counter 1 gives 5 and 1.
    const Case cases[] = {
        {1, {-189, -212, -244, -265}},
        {99, {-2}},  // amp 5, Len 1: every row alike
        {100, {0}},  // amp 0, Len 0: undistorted
    };
    int done = 0;
    for (const Case& c : cases) {
        // Plays only the frames still missing: 1, then 98, then 1.
        form.Frame(c.frame - done);
        done = c.frame;
        EXPECT_EQ(form->Counter, 100 - c.frame) << "frame " << c.frame;
        const platform::Surface& screen = form->DXDraw1.Presented();
        const int rows = c.rowShifts.size() == 1 ? info.Height() : static_cast<int>(c.rowShifts.size());
        for (int r = 0; r < rows; ++r) {
            const int want = c.rowShifts.size() == 1 ? c.rowShifts[0] : c.rowShifts[r];
            int shift = 0;
            // Fatal when the row does not hold the pattern, because shift would then mean nothing.
            ASSERT_TRUE(PatternShift(screen, y + r, x, info.Width(), shift)) << "frame " << c.frame << " row " << r;
            EXPECT_EQ(shift, want) << "frame " << c.frame << " row " << r;
        }
    }
}

TEST(GameOverScreen, AfterTheDistortionTheHalfTransparentPanelWithTwoLines) {
    HeadlessForm form;
    StartGame(form);
    form->GameOver();
    // Uses up the whole distortion, so the next frame is the first drawn entirely in the settled
    // state, with Counter staying at 0.
    form.Frame(100);
    const platform::Surface before = CopyOf(form->DXDraw1.Presented());
    form.Frame();
    EXPECT_EQ(form->Counter, 0);
    const platform::Surface& screen = form->DXDraw1.Presented();
    const platform::Surface expected = BoardWithPanel(*form, before);
    const int y = form->PanelY;
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, 0, 640, y + 20}), 0) << "above the text";
    EXPECT_EQ(CountDifferent(expected, screen, platform::Rect{0, y + 70, 640, 430}), 0) << "below the text";
    const int over = TextLeft(expected, screen, y + 20, y + 38);
    EXPECT_GE(over, 248);
    EXPECT_LE(over, 251);
    const int loser = TextLeft(expected, screen, y + 42, y + 58);
    EXPECT_GE(loser, 254);
    EXPECT_LE(loser, 257);
}

TEST(GameOverScreen, AnyKeyEvenDuringTheDistortionGoesToTheMenu) {
    struct Case {
        int frames;
        uint16_t key;
    };
    // Covers a key in mid-distortion, one before any frame is drawn and one long after the panel
    // has settled.
    for (const Case& c : {Case{10, 'X'}, Case{0, platform::vkShift}, Case{150, platform::vkReturn}}) {
        HeadlessForm form;
        StartGame(form);
        form->GameOver();
        form.Frame(c.frames);
        form->DXDraw1KeyDown(c.key);
        EXPECT_EQ(form->State, gsMenu) << c.frames << " frames, key " << c.key;
        form.Frame();
        // Shows that the menu sets its own Counter: ten frames of game over would have left 90,
        // and 150 leave 0.
        EXPECT_EQ(form->Counter, 5) << "the menu's first frame; " << c.frames << " frames, key " << c.key;
    }
}

TEST(LevelTransition, PlainPictureThenLevelSoundOnFrame33ThenWaveUntilFrame94) {
    HeadlessForm form;
    EndLevelWithPattern(form);
    form.Frame(32);
    // Counter gains three a frame: 32 frames make 96, and frame 33 makes 99.
    EXPECT_EQ(form->Counter, 96);
    EXPECT_FALSE(SoundPlayed(form.TakeSounds(), sndLevel)) << "frames 1 to 32";
    int shift = 0;
    ASSERT_TRUE(PatternShift(form->DXDraw1.Presented(), 0, 0, 640, shift));
    EXPECT_EQ(shift, 0) << "the plain picture";
    EXPECT_EQ(CountDifferent(*form->PictureSurface, form->DXDraw1.Presented(), platform::Rect{0, 0, 640, 430}), 0);

    form.Frame();
    EXPECT_EQ(form->Counter, 99);
    const std::vector<platform::SoundCall> sounds = form.TakeSounds();
    // The sounds were taken after frame 32, so this list holds frame 33 alone.
    ASSERT_EQ(sounds.size(), 1u) << "frame 33";
    EXPECT_EQ(sounds[0].Op, "play");
    EXPECT_EQ(sounds[0].Index, sndLevel);

    // At three a frame Counter reaches 102 here, and amp 2 and Len 198 fit Counter - 100 and 300 -
    // Counter. Frame 93 fits likewise: 279 gives 179 and 21.
    form.Frame();  // frame 34: amp 2, Len 198
    for (int r = 0; r < 10; ++r) {
        ASSERT_TRUE(PatternShift(form->DXDraw1.Presented(), r, 0, 640, shift)) << "frame 34 row " << r;
        EXPECT_EQ(shift, -1) << "frame 34 row " << r;
    }
    form.Frame(59);  // frame 93: amp 179, Len 21
    EXPECT_EQ(form->State, gsLevelDone);
    for (int r = 0; r < 8; ++r) {
        ASSERT_TRUE(PatternShift(form->DXDraw1.Presented(), r, 0, 640, shift)) << "frame 93 row " << r;
        // The expected shift comes from WaveShift itself, so this checks the amp and Len in use on
        // that frame, not the wave formula; the literal -1 of frame 34 does not depend on it.
        EXPECT_EQ(shift, platform::WaveShift(r, 179, 21, 400)) << "frame 93 row " << r;
    }
    EXPECT_FALSE(SoundPlayed(form.TakeSounds(), sndLevel)) << "the sound plays once";

    form.Frame();
    EXPECT_EQ(form->State, gsPlay) << "frame 94 ends the transition";
    EXPECT_EQ(form->Level, 2);
    EXPECT_TRUE(form->Timer2.Enabled());
}

TEST(LevelTransition, AKeyBeforeFrame33StartsTheNextLevelWithoutTheSound) {
    HeadlessForm form;
    EndLevelWithPattern(form);
    form.Frame(10);
    form->DXDraw1KeyDown(platform::vkShift);
    EXPECT_EQ(form->State, gsLevelDone) << "Shift does not cut the transition short";
    form->DXDraw1KeyDown(platform::vkEscape);
    EXPECT_EQ(form->State, gsPlay);
    EXPECT_EQ(form->Level, 2);
    // Brings the total to 50 frames, past frame 33, so a transition still running underneath would
    // have played its sound by now.
    form.Frame(40);
    EXPECT_FALSE(SoundPlayed(form.TakeSounds(), sndLevel));
}
