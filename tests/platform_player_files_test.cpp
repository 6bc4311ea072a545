// The player's small files: the XDG folders, bounded reads that never wait, and replacing a
// file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/system/PlayerFiles.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Outcome = platform::SmallFile::Outcome;

// Sets an environment variable for the test's length, or unsets it (nullopt).
class PlayerFilesVariable {
public:
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer that getenv returned.
    PlayerFilesVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~PlayerFilesVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlayerFiles, XdgFolderTakesAnAbsoluteVariableElseTheHomeFallback) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg, home;
        bool fallback;
        std::string folder;
    };
    // Either variable counts only when it holds an absolute path. HOME gets the name appended,
    // "/h" giving "/h/.config", and where nothing usable is left the result is an empty string.
    const Case cases[] = {
        {"the variable", "/x/config", "/h", true, "/x/config"},
        {"a relative variable is ignored", "x/config", "/h", true, "/h/.config"},
        {"an empty variable is ignored", "", "/h", true, "/h/.config"},
        {"unset: under HOME", std::nullopt, "/h", true, "/h/.config"},
        {"no HOME at all", std::nullopt, std::nullopt, true, ""},
        {"a relative HOME", std::nullopt, "h", true, ""},
        {"no fallback: only the variable", std::nullopt, "/h", false, ""},
        {"no fallback, the variable set", "/x/config", "/h", false, "/x/config"},
    };
    for (const Case& c : cases) {
        // Both objects need names: an unnamed one would restore the variable at the end of its own
        // statement, before XdgFolder reads it. They end with each pass, so no case sees the
        // values of the one before.
        const PlayerFilesVariable xdg("XDG_CONFIG_HOME", c.xdg);
        const PlayerFilesVariable home("HOME", c.home);
        EXPECT_EQ(platform::XdgFolder("XDG_CONFIG_HOME", ".config", c.fallback), c.folder) << c.what;
    }
}

TEST(PlayerFiles, ReadsOnlyRegularFilesWithinTheBoundAndNeverWaits) {
    const TempFolder folder;
    std::ofstream(folder / "small") << "music = 3\n";
    std::ofstream(folder / "empty");
    // The bound is inclusive: with a limit of 64, 64 bytes are read and 65 refused.
    std::ofstream(folder / "bound") << std::string(64, 'x');
    std::ofstream(folder / "over") << std::string(65, 'x');
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);  // no writer: an open that waited would hang
    // A link to itself can never be resolved, which gives the unreadable case; the next link leads
    // to a regular file and must be followed.
    fs::create_symlink(folder / "loop", folder / "loop");
    fs::create_symlink(folder / "small", folder / "link");
    // 100 MB that take no room: the size alone refuses it.
    {
        std::ofstream(folder / "huge");
        // resize_file needs an existing file, hence the stream above. 100u << 20 is 104857600
        // bytes.
        fs::resize_file(folder / "huge", 100u << 20);
    }
    struct Case {
        std::string path;
        Outcome result;
        std::string bytes;
        std::string problem;
    };
    // Bytes are expected only with Read, and a missing file is no problem to report, so its text
    // is empty like that of a good read. A path that goes through a regular file, "small/file",
    // counts as missing too.
    const Case cases[] = {
        {folder / "small", Outcome::Read, "music = 3\n", ""},
        {folder / "link", Outcome::Read, "music = 3\n", ""},
        {folder / "empty", Outcome::Read, "", ""},
        {folder / "bound", Outcome::Read, std::string(64, 'x'), ""},
        {folder / "missing", Outcome::Missing, "", ""},
        {folder / "no/folder/file", Outcome::Missing, "", ""},
        {folder / "small/file", Outcome::Missing, "", ""},
        {folder / "over", Outcome::TooLarge, "", "is larger than 0 KB"},
        {folder / "huge", Outcome::TooLarge, "", "is larger than 0 KB"},
        {folder / "folder", Outcome::NotRegular, "", "is not a regular file"},
        {folder / "fifo", Outcome::NotRegular, "", "is not a regular file"},
        {"/dev/zero", Outcome::NotRegular, "", "is not a regular file"},
        {folder / "loop", Outcome::Unreadable, "", "cannot be read: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        const platform::SmallFile file = platform::ReadSmallFile(c.path, 64);
        EXPECT_EQ(file.Result, c.result) << c.path;
        EXPECT_EQ(file.Bytes, c.bytes) << c.path;
        EXPECT_EQ(platform::SmallFileProblem(file, 64), c.problem) << c.path;
    }
    // The message gives the limit in whole KB, so the 64 byte limit above reads as 0 KB. This
    // limit of 65536 bytes shows a real figure.
    EXPECT_EQ(platform::SmallFileProblem(platform::ReadSmallFile(folder / "huge", 64 * 1024), 64 * 1024),
              "is larger than 64 KB");
}

TEST(PlayerFiles, ReplaceMakesTheFoldersAndLeavesNothingBeside) {
    const TempFolder folder;
    // Neither a nor a/b exists yet; the first replace has to make both.
    const std::string file = folder / "a/b/settings.conf";
    EXPECT_EQ(platform::ReplaceFileWhole(file, "one\n"), "");
    EXPECT_EQ(FileText(file), "one\n");
    // What the replace creates belongs to the player alone: 0700 for the folder and 0600 for the
    // file.
    EXPECT_EQ(fs::status(folder / "a/b").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // 0644 differs from the 0600 a new file gets, so the check after the second replace can tell
    // kept permissions from fresh ones.
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(platform::ReplaceFileWhole(file, "two\n"), "");
    EXPECT_EQ(FileText(file), "two\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << "the old file's permissions";
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "a/b")) ++entries;
    EXPECT_EQ(entries, 1) << "no new file is left beside the one replaced";
}

// Between the flush and the rename (where a crash or a kill would stop it) the old file is
// whole and the new one complete beside it; abandoned there, only the old one stays.
TEST(PlayerFiles, AReplaceStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    const TempFolder folder;
    const std::string file = folder / "settings.conf";
    std::ofstream(file) << "old\n";
    std::string seen;
    // The callback runs once the new file is written and before the rename, and returning false
    // abandons the replace. The new file must lie in the same folder, since a rename swaps files
    // in one step only within a file system.
    const std::string failed = platform::ReplaceFileWhole(file, "new\n", [&](const std::string& newFile) {
        EXPECT_EQ(fs::path(newFile).parent_path(), fs::path(folder.Path()));
        // Both files are read here because the new one is gone once the call returns. If the
        // callback never ran, seen would stay empty and fail the check below.
        seen = FileText(file) + FileText(newFile);
        return false;
    });
    EXPECT_NE(failed.find("abandoned"), std::string::npos) << failed;
    EXPECT_EQ(seen, "old\nnew\n");
    EXPECT_EQ(FileText(file), "old\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// Two games writing at once: whenever it is read the file is one of them, whole, and the
// last one written stays.
TEST(PlayerFiles, TwoWritersAtOnceLeaveOneWholeFile) {
    const TempFolder folder;
    const std::string file = folder / "settings.conf";
    // The texts differ in both length and character, so a cut or mixed file equals neither.
    const std::string one(3000, '1'), two(5000, '2');
    // The file exists before the threads start, so the reader may count a missing file as torn.
    ASSERT_EQ(platform::ReplaceFileWhole(file, one), "");
    const auto writer = [&](const std::string& text) {
        for (int i = 0; i < 100; ++i) EXPECT_EQ(platform::ReplaceFileWhole(file, text), "");
    };
    std::thread first(writer, one), second(writer, two);
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        const platform::SmallFile read = platform::ReadSmallFile(file, 64 * 1024);
        // Counted, not asserted: an ASSERT that returned from here would destroy threads not yet
        // joined, and that ends the process.
        torn += read.Result != Outcome::Read || (read.Bytes != one && read.Bytes != two);
    }
    first.join();
    second.join();
    EXPECT_EQ(torn, 0);
    // Which thread wrote last is unknown, so one more replace after the joins makes the final text
    // certain.
    ASSERT_EQ(platform::ReplaceFileWhole(file, two), "");
    EXPECT_EQ(FileText(file), two);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// Places that cannot take the file: each failure is told and leaves nothing behind.
TEST(PlayerFiles, AReplaceThatCannotBeDoneSaysWhyAndLeavesWhatWasThere) {
    const TempFolder folder;
    fs::create_directory(folder / "taken");
    std::ofstream(folder / "taken/inside") << "kept";
    std::ofstream(folder / "plain") << "a file";
    struct Case {
        std::string path;
        std::string failure;
    };
    // Three stages fail in turn: the rename onto a folder, the writing of the new file where the
    // parent is a plain file, and the making of the parent folder.
    const Case cases[] = {
        {folder / "taken", "cannot replace " + folder / "taken" + ": Is a directory"},
        {folder / "plain/settings.conf", "cannot write in " + folder / "plain" + ": Not a directory"},
        {"/proc/ardisle/settings.conf", "cannot create folder /proc/ardisle: No such file or directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ReplaceFileWhole(c.path, "new\n"), c.failure) << c.path;
    EXPECT_EQ(FileText(folder / "taken/inside"), "kept");
    EXPECT_EQ(FileText(folder / "plain"), "a file");
    // The count takes in only the top level, where taken and plain stand; a new file left behind
    // by the failed rename would be a third entry.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 2);
}

}  // namespace
