// The lock games take on a player's file before they change it: one holder at a time, a
// bounded wait for another, and a lock file that is not a file refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/system/FileLock.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileLock, HasOneHolderAtATimeAndWaitsForAnotherOnlyAWhile) {
    TempFolder folder;
    const std::string path = folder / "missing/folders/scores.lock";
    {
        const platform::FileLock first(path, 0);
        ASSERT_TRUE(first.Held()) << first.Problem();
        EXPECT_EQ(first.Problem(), "");
        const auto start = std::chrono::steady_clock::now();
        const platform::FileLock second(path, 50);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(second.Problem(), path + " is held by another program");
    }
    const platform::FileLock third(path, 0);
    EXPECT_TRUE(third.Held()) << third.Problem();
}

TEST(FileLock, ALockFileThatIsNoFileIsRefusedAtOnce) {
    TempFolder folder;
    const std::string fifo = folder / "fifo.lock";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const platform::FileLock onFifo(fifo, 1000);
    EXPECT_FALSE(onFifo.Held());
    EXPECT_EQ(onFifo.Problem(), fifo + " is not a regular file");
    const platform::FileLock onFolder(folder / "", 1000);
    EXPECT_FALSE(onFolder.Held());
    EXPECT_NE(onFolder.Problem(), "");
}

}  // namespace
