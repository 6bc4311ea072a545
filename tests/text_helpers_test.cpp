// Decimal text, the file test, the percent of the interior and the random sequence.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "assets/TextHelpers.h"
#include "game/Cells.h"
#include "game/Random.h"

TEST(TextHelpers, DecimalTextHasNoPaddingAndASignWhenNegative) {
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(42), "42");
    EXPECT_EQ(DecimalText(-100), "-100");
    EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
}

TEST(TextHelpers, FileFoundIsFalseForFoldersAndMissingFiles) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string file = folder + "/ardisle-file-found-test";
    std::remove(file.c_str());
    EXPECT_FALSE(FileFound(file));
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    EXPECT_TRUE(FileFound(file));
    EXPECT_FALSE(FileFound(folder));
    std::remove(file.c_str());
}

TEST(TextHelpers, PercentOfInteriorRoundsToTheNearestWholeNumber) {
    struct Case { int32_t cells; int32_t percent; };
    const Case cases[] = {{0, 0}, {2517, 99}, {2492, 98}, {1542, 61}, {42, 2}, {17, 1}, {-8, 0}, {-33, -1}, {2542, 100}};
    for (const Case& c : cases) EXPECT_EQ(PercentOfInterior(c.cells), c.percent) << c.cells << " cells";
}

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
