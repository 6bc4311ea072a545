// File-system helpers: the executable's folder, folder tests and changing the working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, ExecutableDirIsTheTestProgramsFolder) {
    std::string dir = platform::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "platform_files_test")) << dir;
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

}  // namespace
