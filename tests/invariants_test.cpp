// A long seeded game with random clicks over many levels, checked after every click and
// every motion tick: the filled count matches the grid, no arm without a wall, no mark
// outside a capture, every ball inside the border.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/AssetTables.h"
#include "game/Motion.h"
#include "support/FormFixture.h"
#include "support/PlayField.h"

namespace {

struct Totals {
    int ticks = 0;
    int levels = 0;
    int games = 1;
    int launches = 0;
    int captures = 0;
    int hits = 0;
    int highestLevel = 0;
};

// The test's own generator (splitmix64), so that the clicks leave the game's sequence
// alone and are the same with every standard library.
class ClickSource {
public:
    explicit ClickSource(uint64_t seed) : state_(seed) {}
    // A number from 0 to n - 1.
    int Next(int n) {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int>(((z >> 32) * static_cast<uint64_t>(n)) >> 32);
    }

private:
    uint64_t state_;
};

// Plays as a careless player would: a click every few ticks, anywhere or right at a ball,
// with either button. In every other game it keeps going with the console's extra lives up
// to level 60; the other games are left to end.
class RandomPlayer {
public:
    RandomPlayer(HeadlessForm& form, uint64_t seed) : form_(form), clicks_(seed) {}

    // Motion ticks with the player's clicks between them. A level still running after
    // `levelTicks` ticks is ended as the console word "NEXT" ends it.
    void Play(int ticks, int levelTicks, int clickEvery, Totals& totals) {
        TForm1& form = *form_;
        for (int t = 0; t < ticks; ++t) {
            if (form.State == gsLevelDone) {
                form.NextLevel();
                ++totals.levels;
                ticksInLevel_ = 0;
            } else if (form.State == gsGameOver) {
                form.NewGame();
                ++totals.games;
                ticksInLevel_ = 0;
            }
            totals.highestLevel = std::max(totals.highestLevel, int(form.Level));
            if (form.Lives < 2 && totals.games % 2 == 0 && form.Level < 60) Type("LIFE");
            if (clicks_.Next(clickEvery) == 0) Click(totals);
            if (::testing::Test::HasFatalFailure()) return;

            const int32_t filledBefore = form.FilledCells;
            const bool wallBefore = form.Cross->Direction != dirNone;
            form.Timer2Timer();
            ++totals.ticks;
            if (wallBefore && form.Cross->Direction == dirNone && form.FilledCells > filledBefore + 2)
                ++totals.captures;
            for (const platform::SoundCall& call : form_.TakeSounds())
                totals.hits += call.Op == "play" && call.Index == sndBreak;
            // Explosions advance at the frame loop's pace, 60 frames to 100 ticks.
            if (t % 5 < 3) form.Explosions->DrawAndAdvance();
            Check("tick", totals);
            if (::testing::Test::HasFatalFailure()) return;
            if (++ticksInLevel_ >= levelTicks && form.State == gsPlay) form.LevelDone();
        }
    }

private:
    void Type(const std::string& word) {
        TForm1& form = *form_;
        form.DXDraw1KeyDown(platform::vkSpace);
        for (char letter : word) form.DXDraw1KeyDown(static_cast<uint16_t>(letter));
        form.DXDraw1KeyDown(platform::vkReturn);
        form.DXDraw1KeyDown(platform::vkSpace);
    }

    void Click(Totals& totals) {
        TForm1& form = *form_;
        int x = clicks_.Next(640), y = clicks_.Next(480);
        if (clicks_.Next(4) == 0 && BallCount(form) > 0) {
            // Walls started under a ball and next to one.
            const TBall& ball = form.Balls[clicks_.Next(BallCount(form))];
            x = ball.X + clicks_.Next(30) - 10;
            y = ball.Y + clicks_.Next(30) - 10;
        }
        const int button = clicks_.Next(3);
        form.DXDraw1MouseDown(button == 0   ? platform::MouseButton::Left
                              : button == 1 ? platform::MouseButton::Right
                                            : platform::MouseButton::Middle,
                              x, y);
        for (const platform::SoundCall& call : form_.TakeSounds())
            totals.launches += call.Op == "play" && call.Index == sndPut;
        Check("click", totals);
    }

    void Check(const char* after, const Totals& totals) {
        ASSERT_EQ(InvariantViolations(*form_), "") << "after the " << after << " before tick " << totals.ticks + 1
                                                   << ", level " << int(form_->Level) << ", game " << totals.games;
    }

    HeadlessForm& form_;
    ClickSource clicks_;
    int ticksInLevel_ = 0;
};

}  // namespace

TEST(Invariants, HoldThroughALongGameWithRandomClicks) {
    HeadlessForm form;
    form->NewGame();
    RandomPlayer player(form, 20240611);
    Totals totals;
    player.Play(60000, 700, 15, totals);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::printf("ticks %d, levels %d, games %d, launches %d, captures %d, hits %d, highest level %d\n", totals.ticks,
                totals.levels, totals.games, totals.launches, totals.captures, totals.hits, totals.highestLevel);
    // The run must have gone through what it checks.
    EXPECT_GE(totals.levels, 60);
    EXPECT_GE(totals.highestLevel, 50);
    EXPECT_GE(totals.games, 3);
    EXPECT_GE(totals.launches, 1000);
    EXPECT_GE(totals.captures, 100);
    EXPECT_GE(totals.hits, 300);
}

TEST(Invariants, HoldThroughTheLastLevelsAndBeyondLevel255) {
    HeadlessForm form;
    form->NewGame();
    form->Level = 240;
    form->Lives = 200;
    form->LevelDone();
    RandomPlayer player(form, 7);
    Totals totals;
    player.Play(60, 150, 4, totals);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(form->Level, 255);
    EXPECT_GE(totals.levels, 40);
}
