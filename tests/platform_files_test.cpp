// File-system helpers: the executable's folder, folder tests and changing the working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/Files.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, ExecutableDirIsTheTestProgramsFolder) {
    std::string dir = platform::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "platform_tests")) << dir;
}

TEST(Files, DirectoriesAreTestedAndChangedTo) {
    fs::path dir = fs::temp_directory_path() / ("ardisle_files_" + std::to_string(::getpid()));
    fs::create_directories(dir / "graph");
    std::ofstream(dir / "file.txt") << "x";
    fs::path before = fs::current_path();
    EXPECT_TRUE(platform::DirectoryExists((dir / "graph").string()));
    EXPECT_FALSE(platform::DirectoryExists((dir / "file.txt").string())) << "a file is not a folder";
    EXPECT_FALSE(platform::DirectoryExists((dir / "missing").string()));
    EXPECT_FALSE(platform::ChangeDirectory((dir / "missing").string()));
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(platform::ChangeDirectory(dir.string()));
    EXPECT_TRUE(platform::DirectoryExists("graph"));
    fs::current_path(before);
    fs::remove_all(dir);
}

// What a read gives: the bytes, or the error's text.
std::string ReadOutcome(const std::string& path, size_t maxBytes) {
    try {
        const std::vector<uint8_t> bytes = platform::ReadFileBytes(path, maxBytes, "Too long");
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

TEST(Files, AReadGivesTheFileOrSaysWhyNot) {
    fs::path dir = fs::temp_directory_path() / ("ardisle_read_" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    const std::string file = (dir / "file.bin").string(), missing = (dir / "missing").string(),
                      folder = (dir / "folder").string();
    std::ofstream(file, std::ios::binary) << "bytes";
    EXPECT_EQ(ReadOutcome(file, 5), "bytes");
    EXPECT_EQ(ReadOutcome(file, 4), "error: Too long");
    EXPECT_EQ(ReadOutcome(missing, 100), "error: Cannot open file " + missing);
    EXPECT_EQ(ReadOutcome(folder, 100), "error: Cannot open file " + folder);
    fs::remove_all(dir);
}

}  // namespace
