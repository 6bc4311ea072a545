// Game progress: a new game, the start of each level with its lives, score, balls and
// target, the level after the last one, the end of a level and game over.
#include <gtest/gtest.h>

#include "assets/AssetTables.h"
#include "game/Board.h"
#include "game/Motion.h"
#include "support/FormFixture.h"
#include "support/PlayField.h"

namespace {

// Google Test builds a new fixture for each test, so each one works on its own form and nothing
// set on it reaches the next test.
class Progress : public ::testing::Test {
protected:
    // Both the operation and the index must match, so stopping a sound does not count as playing
    // it.
    bool Played(const std::vector<platform::SoundCall>& calls, int index) {
        for (const platform::SoundCall& call : calls)
            if (call.Op == "play" && call.Index == index) return true;
        return false;
    }
    HeadlessForm form;
};

}  // namespace

TEST_F(Progress, NewGameStartsLevelOneWithFiveLivesAndTenPoints) {
    // These leftovers differ from a new game's values, so the checks below show that NewGame
    // resets them and does not just find them right.
    form->ConsoleOn = true;
    form->ConsoleText = "POW";
    form->Explosions->Add(5, 5);
    form->Score = 777;
    form->Level = 9;
    // Taking the sounds empties the record, so the music found below was started by NewGame and
    // not by anything before it.
    form.TakeSounds();
    form->NewGame();
    EXPECT_EQ(form->Level, 1);
    EXPECT_EQ(form->Lives, 5);
    EXPECT_EQ(form->Score, 10);
    EXPECT_EQ(form->Counter, 1);
    EXPECT_EQ(form->Balls.size(), 1u);
    EXPECT_EQ(form->TargetCells, 2517);
    EXPECT_EQ(form->TargetText, "99%");
    EXPECT_EQ(form->FilledCells, 0);
    EXPECT_EQ(form->State, gsPlay);
    EXPECT_TRUE(form->Timer2.Enabled());
    EXPECT_FALSE(form->ConsoleOn);
    EXPECT_EQ(form->ConsoleText, "");
    EXPECT_EQ(form->Explosions->Count, 0);
    EXPECT_EQ(form->Cross->Direction, dirNone);
    EXPECT_EQ(form->Cross->PlusLength, -1);
    EXPECT_TRUE(Played(form.TakeSounds(), sndMusic));
    EXPECT_EQ(InvariantViolations(*form), "");
}

TEST_F(Progress, LevelTwoAddsTwoLivesTwentyPointsAndABall) {
    form->NewGame();
    // NextLevel adds to what the player holds: 3 + 2 lives, and 250 + 10 * 2 points.
    form->Lives = 3;
    form->Score = 250;
    form->FillCell(10, 10);  // the board of level 1 is thrown away
    form->LevelDone();
    form->NextLevel();
    EXPECT_EQ(form->Level, 2);
    EXPECT_EQ(form->Lives, 5);
    EXPECT_EQ(form->Score, 270);
    EXPECT_EQ(BallCount(*form), 2);
    EXPECT_EQ(form->Balls.size(), 2u);
    EXPECT_EQ(form->TargetCells, 2492);
    EXPECT_EQ(form->TargetText, "98%");
    EXPECT_EQ(form->FilledCells, 0);
    EXPECT_EQ(GridCell(*form, 10, 10), cellEmpty);
    EXPECT_EQ(form->State, gsPlay);
    EXPECT_TRUE(form->Timer2.Enabled());
}

// The target is 2542 - 25 * level cells, and the text is its share of 2542 rounded to the nearest
// percent: level 40 gives 1542 cells, 60.66%, shown as 61%. From level 102 on the target is
// negative, though -8 cells still round to 0%.
TEST_F(Progress, TargetOfEachLevel) {
    struct Case {
        uint8_t level;
        int32_t cells;
        const char* text;
    };
    const Case cases[] = {{1, 2517, "99%"}, {2, 2492, "98%"}, {10, 2292, "90%"}, {40, 1542, "61%"}, {50, 1292, "51%"},
                          {100, 42, "2%"},  {101, 17, "1%"},  {102, -8, "0%"},   {103, -33, "-1%"}};
    for (const Case& c : cases) {
        // NextLevel raises the level before it derives balls and target from it, so the test
        // starts one below the level it wants.
        form->Level = static_cast<uint8_t>(c.level - 1);
        form->NextLevel();
        EXPECT_EQ(form->Level, c.level);
        EXPECT_EQ(BallCount(*form), c.level) << "level " << int(c.level);
        EXPECT_EQ(form->TargetCells, c.cells) << "level " << int(c.level);
        EXPECT_EQ(form->TargetText, c.text) << "level " << int(c.level);
    }
}

// The count is kept in eight bits: 255 + 2 = 257 leaves 1.
TEST_F(Progress, LivesWrapAt256) {
    form->NewGame();
    form->Lives = 255;
    form->NextLevel();
    EXPECT_EQ(form->Lives, 1);
}

// The level stays at 255 and does not wrap to 0, but its 2 lives and 10 * 255 points are still
// added.
TEST_F(Progress, AfterLevel255TheGameGoesOnAtLevel255) {
    form->NewGame();
    form->Level = 254;
    form->NextLevel();
    ASSERT_EQ(form->Level, 255);
    form->Lives = 4;
    form->Score = 1000;
    form->LevelDone();
    form->NextLevel();
    EXPECT_EQ(form->Level, 255);
    EXPECT_EQ(form->Lives, 6);
    EXPECT_EQ(form->Score, 1000 + 2550);
    EXPECT_EQ(BallCount(*form), 255);
    EXPECT_EQ(form->Balls.size(), 255u);
    EXPECT_EQ(form->TargetCells, 2542 - 25 * 255);
    EXPECT_EQ(form->State, gsPlay);
    EXPECT_EQ(RowText(*form, 0), std::string(64, '#')) << "the level has its board";
    // It is played as usual: its negative target ends it at the first tick.
    form.Tick();
    EXPECT_EQ(form->State, gsLevelDone);
    EXPECT_EQ(InvariantViolations(*form), "");
}

TEST_F(Progress, LevelDoneStopsTheTickAndKeepsTheLevel) {
    form->NewGame();
    form.Tick(5);
    // This is a copy, so a ball moved by LevelDone would differ from it.
    const TBall ball = form->Balls[0];
    const int32_t score = form->Score;
    form->LevelDone();
    EXPECT_EQ(form->State, gsLevelDone);
    EXPECT_EQ(form->Counter, 0);
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Score, score);
    EXPECT_EQ(form->Level, 1);
    EXPECT_EQ(form->Balls[0].X, ball.X);
    EXPECT_EQ(form->Balls[0].Y, ball.Y);
}

TEST_F(Progress, GameOverPlaysItsSoundAndKeepsScoreLevelAndLives) {
    form->NewGame();
    form->Score = -50;
    form->Lives = 0;
    // NewGame has just started the music; without this take, the check that no music is played
    // would fail.
    form.TakeSounds();
    form->GameOver();
    EXPECT_EQ(form->State, gsGameOver);
    EXPECT_EQ(form->Counter, 100);
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Score, -50);
    EXPECT_EQ(form->Level, 1);
    EXPECT_EQ(form->Lives, 0);
    const std::vector<platform::SoundCall> calls = form.TakeSounds();
    EXPECT_TRUE(Played(calls, sndGameOver));
    EXPECT_FALSE(Played(calls, sndMusic));
}

TEST_F(Progress, NextLevelPlacesTheBallsBeforeItBuildsTheBoard) {
    // With the level's own picture found, the board draws nothing, so a level's balls come
    // straight after the draws made before it: four per ball.
    form->NewGame();
    // The generator is copied after level 1 is set up, so it stands where level 2 begins to draw.
    RandomGenerator expected = form->Rng;
    form->LevelDone();
    form->NextLevel();
    // Two balls take 2 * 4 = 8 draws. The range passed to Next does not matter, because only the
    // seeds are compared and a draw moves the seed the same way for any range.
    for (int i = 0; i < 8; ++i) expected.Next(2);
    EXPECT_EQ(form->Rng.Seed, expected.Seed);
}
