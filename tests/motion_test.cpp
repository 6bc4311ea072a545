// The balls and the motion tick: placement, bouncing, arm hits and what they cost, slow
// motion, the score drain, the background sounds and the end of the game or the level.
#include "game/Motion.h"

#include <gtest/gtest.h>

#include "assets/AssetTables.h"
#include "game/Board.h"
#include "support/FormFixture.h"
#include "support/PlayField.h"

namespace {

// The seed that makes the next draw of Random(n) return r: the draw's seed is the
// smallest whose product with n reaches r * 2^32, taken back one step of the generator.
uint32_t SeedGiving(uint32_t n, uint32_t r) {
    // Random(n) takes the high 32 bits of seed times n, so r first comes out at the seed r * 2^32
    // / n, rounded up. For n 700 and r 10 that is 61356676, whose product with 700 passes 10 *
    // 2^32 by 240. The sum is formed in 64 bits because r is shifted by 32, and r must be below n
    // or the result no longer fits a 32-bit seed.
    const uint64_t next = ((static_cast<uint64_t>(r) << 32) + n - 1) / n;
    uint32_t inverse = 134775813u;  // Newton's iteration for the inverse modulo 2^32
    // An odd number is its own inverse modulo 8, so the start value has 3 right bits and each
    // round doubles them: 6, 12, 24, 48. The unsigned products wrap at 2^32, which is the modulus
    // wanted.
    for (int i = 0; i < 5; ++i) inverse *= 2u - 134775813u * inverse;
    // One step of the generator is seed * 134775813 + 1, so going back subtracts 1 first and
    // multiplies by the inverse afterwards. For r 0, next is 0 and the subtraction wraps to 2^32 -
    // 1.
    return (static_cast<uint32_t>(next) - 1u) * inverse;
}

class Motion : public ::testing::Test {
protected:
    // Built anew for each test, but shared by the cases that a test loops over, so those must
    // reset whatever an earlier case changed.
    HeadlessForm form;
};

}  // namespace

TEST_F(Motion, FirstBallOfTheFirstGameStartsAt30By20GoingUpRight) {
    form->NewGame();
    // Fatal on failure, because Balls[0] below would be out of range without a ball.
    ASSERT_EQ(BallCount(*form), 1);
    const TBall& ball = form->Balls[0];
    EXPECT_EQ(ball.X, 30);
    EXPECT_EQ(ball.Y, 20);
    EXPECT_EQ(ball.DX, 3);
    EXPECT_EQ(ball.DY, -3);
}

TEST_F(Motion, PlaceBallsMakesFourDrawsPerBallOnCellCorners) {
    form->SetBallCount(40);
    // A copy taken before the placement and stepped 4 * 40 = 160 times must end on the same seed.
    // The bound passed to Next shapes the result but not the seed, so 2 serves for each of the
    // draws.
    RandomGenerator expected = form->Rng;
    form->PlaceBalls();
    for (int i = 0; i < 4 * 40; ++i) expected.Next(2);
    EXPECT_EQ(form->Rng.Seed, expected.Seed);
    for (int i = 0; i < 40; ++i) {
        const TBall& b = form->Balls[i];
        EXPECT_TRUE(b.X >= 20 && b.X <= 610 && b.X % 10 == 0) << "ball " << i << " X " << b.X;
        EXPECT_TRUE(b.Y >= 20 && b.Y <= 400 && b.Y % 10 == 0) << "ball " << i << " Y " << b.Y;
        EXPECT_TRUE(b.DX == 3 || b.DX == -3) << "ball " << i;
        EXPECT_TRUE(b.DY == 3 || b.DY == -3) << "ball " << i;
    }
}

TEST_F(Motion, BallsBounceOffTheBorderOnEachAxisAndStillMoveOnTheOther) {
    struct Case {
        const char* what;
        TBall start;
        int32_t x, y, dx, dy;  // after one tick
    };
    // A blocked axis spends the tick on turning: the coordinate stays and only its speed changes
    // sign. At the right border 617 would become 620, so X stays 617 with DX -3 while Y still goes
    // from 200 to 203. In the corner both axes are blocked and the ball stands still for one tick.
    const Case cases[] = {
        {"right border", BallAt(617, 200, 3, 3), 617, 203, -3, 3},
        {"left border", BallAt(12, 200, -3, -3), 12, 197, 3, -3},
        {"bottom border", BallAt(300, 407, -3, 3), 297, 407, -3, -3},
        {"top border", BallAt(300, 12, 3, -3), 303, 12, 3, 3},
        {"corner", BallAt(617, 407, 3, 3), 617, 407, -3, -3},
        {"free", BallAt(300, 200, 3, -3), 303, 197, 3, -3},
    };
    for (const Case& c : cases) {
        SetUpLevel(*form, {c.start});
        form->Timer2Timer();
        const TBall& b = form->Balls[0];
        EXPECT_EQ(b.X, c.x) << c.what;
        EXPECT_EQ(b.Y, c.y) << c.what;
        EXPECT_EQ(b.DX, c.dx) << c.what;
        EXPECT_EQ(b.DY, c.dy) << c.what;
    }
}

TEST_F(Motion, BallBouncesOffAWallInsideThePlayfield) {
    SetUpLevel(*form, {BallAt(187, 100, 3, 3)});
    // After the move to x 190 the bottom-right corner (200, 110) lies on the wall.
    form->FillCell(20, 11);
    // The horizontal pass tries x 190 with y still 100, touches the wall and goes back to 187. The
    // vertical pass works from there: at y 103 the corner is (197, 113), in the free column 19, so
    // Y moves on.
    form->Timer2Timer();
    const TBall& b = form->Balls[0];
    EXPECT_EQ(b.X, 187);
    EXPECT_EQ(b.DX, -3);
    EXPECT_EQ(b.Y, 103);
}

TEST_F(Motion, ArmHitCostsALifeOrAHundredPointsInTheHorizontalPassOnly) {
    struct Case {
        const char* what;
        TBall ball;  // meets the origin (20, 20) of a fresh wall in the pass named
        uint8_t lives;
        int32_t score;
        uint8_t livesAfter;
        int32_t scoreAfter;
    };
    // From (187, 195) the first pass brings the right edge to 200, into column 20. From (195, 187)
    // the first pass stays above row 20, and only the second brings the bottom edge to 200. A life
    // is lost in either pass, the hundred points only in the first: 500 - 100 - 1 = 399 against
    // 500 - 1 = 499.
    const Case cases[] = {
        {"horizontal pass, lives left", BallAt(187, 195, 3, -3), 5, 500, 4, 500},
        {"vertical pass, lives left", BallAt(195, 187, 3, 3), 5, 500, 4, 500},
        // With no lives the drain of step 6 takes one more point.
        {"horizontal pass, no lives", BallAt(187, 195, 3, -3), 0, 500, 0, 399},
        {"vertical pass, no lives", BallAt(195, 187, 3, 3), 0, 500, 0, 499},
    };
    for (const Case& c : cases) {
        SetUpLevel(*form, {c.ball}, c.lives, c.score);
        form->Cross->Launch(20, 20, dirVertical);
        form.TakeSounds();
        form->Timer2Timer();
        EXPECT_EQ(form->Lives, c.livesAfter) << c.what;
        EXPECT_EQ(form->Score, c.scoreAfter) << c.what;
        EXPECT_EQ(form->Explosions->Count, 1) << c.what;
        EXPECT_EQ(form->Cross->Direction, dirNone) << c.what << ": a hit on the origin removes the wall";
        EXPECT_EQ(GridCell(*form, 20, 20), cellEmpty) << c.what;
        // The cases share one form, so the explosion is dropped to let the next case count from
        // none.
        form->Explosions->Clear();
    }
}

TEST_F(Motion, HundredPointPenaltyCanEndTheGameInTheSameTick) {
    SetUpLevel(*form, {BallAt(187, 195, 3, -3)}, 0, 60);
    form->Cross->Launch(20, 20, dirHorizontal);
    form->Timer2Timer();
    // 60 - 100 = -40. The drain takes nothing more from a score already below zero, but the check
    // for the end, made in the same tick, sees it.
    EXPECT_EQ(form->Score, -40);
    EXPECT_EQ(form->State, gsGameOver);
}

TEST_F(Motion, SlowMotionAndTheScoreDrain) {
    struct Case {
        const char* what;
        uint8_t lives;
        int32_t score;
        bool shift;
        int ticks;
        int32_t scoreAfter;
        int interval;
        uint8_t state;
    };
    // The price of slow motion is taken before the drain. With no lives and a score of 1, Shift
    // takes the point and sets interval 50, then the drain finds 0 and ends the game in that tick.
    // Without Shift the drain takes the point itself and the game ends a tick later. With lives
    // left, a score of 0 or -20 ends nothing.
    const Case cases[] = {
        {"shift with score costs a point a tick", 5, 10, true, 3, 7, 50, gsPlay},
        {"shift without score is normal speed", 5, 0, true, 1, 0, 10, gsPlay},
        {"negative score is normal speed", 5, -20, true, 1, -20, 10, gsPlay},
        {"score 1: the first tick is slow, the next is not", 5, 1, true, 2, 0, 10, gsPlay},
        {"no shift", 5, 10, false, 3, 10, 10, gsPlay},
        {"no lives: a point a tick", 0, 10, false, 3, 7, 10, gsPlay},
        {"no lives and shift: two points a tick", 0, 10, true, 3, 4, 50, gsPlay},
        {"no lives, score 1 and shift: over in one tick", 0, 1, true, 1, 0, 50, gsGameOver},
        {"no lives, no score: over at once", 0, 0, false, 1, 0, 10, gsGameOver},
        {"no lives, score 1: drained, over next tick", 0, 1, false, 2, 0, 10, gsGameOver},
    };
    for (const Case& c : cases) {
        SetUpLevel(*form, {BallAt(300, 200)}, c.lives, c.score);
        form->DXInput1.SetHeld(platform::vkShift, c.shift);
        // An earlier case may have left the interval at 50.
        form->Timer2.SetInterval(10);
        form.Tick(c.ticks);
        EXPECT_EQ(form->Score, c.scoreAfter) << c.what;
        EXPECT_EQ(form->Timer2.Interval(), c.interval) << c.what;
        EXPECT_EQ(form->State, c.state) << c.what;
        EXPECT_EQ(form->Timer2.Enabled(), c.state == gsPlay) << c.what;
    }
}

TEST_F(Motion, SlowMotionWithScoreOneIsSlowForOneTickOnly) {
    SetUpLevel(*form, {BallAt(300, 200)}, 5, 1);
    form->DXInput1.SetHeld(platform::vkShift, true);
    form->Timer2Timer();
    EXPECT_EQ(form->Timer2.Interval(), 50);
    EXPECT_EQ(form->Score, 0);
    form->Timer2Timer();
    EXPECT_EQ(form->Timer2.Interval(), 10);
    EXPECT_EQ(form->Score, 0);
}

TEST_F(Motion, LevelEndIsTestedAfterGameOverInTheSameTick) {
    SetUpLevel(*form, {BallAt(300, 200)}, 0, 0);
    // With no lives, no score and no cells left to fill, both endings fall due in one tick. The
    // game-over sound shows that the first ending ran, and the final state shows that the level's
    // end then replaced it.
    form->TargetCells = 0;
    form.TakeSounds();
    form->Timer2Timer();
    EXPECT_EQ(form->State, gsLevelDone);
    EXPECT_EQ(form->Counter, 0);
    EXPECT_FALSE(form->Timer2.Enabled());
    bool gameOverSound = false;
    for (const platform::SoundCall& call : form.TakeSounds())
        gameOverSound |= call.Op == "play" && call.Index == sndGameOver;
    EXPECT_TRUE(gameOverSound);
}

TEST_F(Motion, LevelWithANegativeTargetEndsAtItsFirstTick) {
    form->NewGame();
    form->Level = 101;
    form->NextLevel();
    // A target of -8 counts as reached before anything is filled, so the test for the end must
    // accept values below zero and not just zero.
    ASSERT_EQ(form->TargetCells, -8);
    form.Tick();
    EXPECT_EQ(form->State, gsLevelDone);
}

TEST_F(Motion, BackgroundSoundsFollowTheirDraw) {
    struct Case {
        uint32_t draw;
        const char* op;  // nullptr: no sound call
        int index;
    };
    // Draws 11 and 15 are the two ends of the range that stops the loop, with 10 and 16 just
    // outside it; 0 and 699 are the ends of the whole draw.
    const Case cases[] = {
        {9, nullptr, 0},           {10, "play", sndHeliLoop}, {11, "stop", sndHeliLoop},
        {15, "stop", sndHeliLoop}, {16, nullptr, 0},          {48, "play", sndHeavyBell},
        {74, "play", sndSiren},    {699, nullptr, 0},         {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        form->Rng.Seed = SeedGiving(700, c.draw);
        // Drawing from a copy proves the seed without using up the draw that AmbientSounds is
        // about to make.
        RandomGenerator check = form->Rng;
        ASSERT_EQ(check.Next(700), c.draw) << "seed for draw " << c.draw;
        form.TakeSounds();
        form->AmbientSounds();
        const std::vector<platform::SoundCall> calls = form.TakeSounds();
        if (!c.op) {
            EXPECT_TRUE(calls.empty()) << "draw " << c.draw;
            // There is no call to index and no name to compare with, so the checks below must be
            // skipped.
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << "draw " << c.draw;
        EXPECT_EQ(calls[0].Op, c.op) << "draw " << c.draw;
        EXPECT_EQ(calls[0].Index, c.index) << "draw " << c.draw;
    }
}

TEST_F(Motion, EveryTickDrawsOnceForTheBackgroundSounds) {
    // Two balls, so that a draw made per ball would show as 14 steps of the generator instead of
    // 7.
    SetUpLevel(*form, {BallAt(300, 200), BallAt(100, 100)});
    RandomGenerator expected = form->Rng;
    form.Tick(7);
    for (int i = 0; i < 7; ++i) expected.Next(700);
    EXPECT_EQ(form->Rng.Seed, expected.Seed);
}
