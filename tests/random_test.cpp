// The game's random sequence: its first draws and seeds are pinned, so that a seeded game
// plays the same on every machine.
#include "game/Random.h"

#include <gtest/gtest.h>

TEST(Random, FirstDrawsOfARunArePinned) {
    RandomGenerator rng;
    // The first ball of the first game: Y row 0, X column 1, DX +3, DY -3.
    EXPECT_EQ(rng.Next(39), 0u);
    EXPECT_EQ(rng.Next(60), 1u);
    EXPECT_EQ(rng.Next(2), 1u);
    EXPECT_EQ(rng.Next(2), 0u);
    RandomGenerator seeds;
    seeds.Next(1);
    EXPECT_EQ(seeds.Seed, 1u);
    seeds.Next(1);
    EXPECT_EQ(seeds.Seed, 134775814u);
}
