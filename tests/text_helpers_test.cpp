// Decimal text and the file test.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "assets/TextHelpers.h"

// Checks decimal text at zero, both signs and the lowest 32-bit value, whose magnitude doesn't fit
// in int32_t, and the file test against a missing file, an empty one and a folder.
TEST(TextHelpers, DecimalTextHasNoPaddingAndASignWhenNegative) {
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(42), "42");
    EXPECT_EQ(DecimalText(-100), "-100");
    EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
}

TEST(TextHelpers, FileFoundIsFalseForFoldersAndMissingFiles) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string file = folder + "/ardisle-file-found-test";
    // A file left by an interrupted run would fail the first check.
    std::remove(file.c_str());
    EXPECT_FALSE(FileFound(file));
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    EXPECT_TRUE(FileFound(file));
    EXPECT_FALSE(FileFound(folder));
    std::remove(file.c_str());
}
