// File-system helpers: the executable's folder, folder tests and changing the working folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
    // A failed change must leave the working folder as it was.
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(platform::ChangeDirectory(dir.string()));
    // The relative name resolves only if the change really took place.
    EXPECT_TRUE(platform::DirectoryExists("graph"));
    // The working folder belongs to the whole process, so it is put back before the tree is
    // removed.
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
    // The limit is inclusive: the five bytes pass with 5 and fail with 4.
    EXPECT_EQ(ReadOutcome(file, 4), "error: Too long");
    EXPECT_EQ(ReadOutcome(missing, 100), "error: Cannot open file " + missing);
    // Linux lets a folder be opened for reading, so success in opening alone would not give this
    // error.
    EXPECT_EQ(ReadOutcome(folder, 100), "error: Cannot open file " + folder);
    fs::remove_all(dir);
}

// The shot and the stage figures: only a regular or a new file is written, and nothing in
// the file's place ever holds the game up.
TEST(Files, AnOutputFileIsWrittenOnlyWhereARegularFileCanBe) {
    fs::path dir = fs::temp_directory_path() / ("ardisle_write_" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    const std::string old = (dir / "old").string(), fifo = (dir / "fifo").string();
    std::ofstream(old) << "a longer text that was there before";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string notRegular = "is not a regular file (a FIFO, a device or a folder)";
    const struct {
        std::string Path, Problem;
    } cases[] = {
        {(dir / "new").string(), ""},
        {old, ""},
        {(dir / "folder").string(), notRegular},
        {fifo, notRegular},  // no reader: the open would wait for one
        {"/dev/full", notRegular},
        {(dir / "no/folder").string(), "cannot be created: No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WriteOutputFile(c.Path, "bytes", 5), c.Problem) << c.Path;
        if (c.Problem.empty()) {
            EXPECT_EQ(ReadOutcome(c.Path, 100), "bytes") << c.Path;
        }
    }
    // A FIFO with a reader is refused all the same, and the reader gets nothing.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(platform::WriteOutputFile(fifo, "bytes", 5), notRegular);
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0);
    ::close(reader);
    fs::remove_all(dir);
}

TEST(Files, AnOutputFileThatCannotBeWrittenWholeSaysSo) {
    fs::path dir = fs::temp_directory_path() / ("ardisle_short_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "big").string();
    // In a child of its own: a limit on a file's size makes the write fail as a full disk does.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::vector<char> bytes(100000, 'x');
        const std::string problem = platform::WriteOutputFile(path, bytes.data(), bytes.size());
        ::_exit(problem == "cannot be written: File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    fs::remove_all(dir);
}

}  // namespace
