// The string list: its slots, GetCurrent, and the line rules of LoadFromFile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assets/StringList.h"
#include "platform/system/Error.h"

namespace {

// Owns a uniquely named folder: the constructor makes it, and the destructor removes it with
// whatever the test put there. Paths returned by Write are therefore good only while the object
// lives.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ardisle-lines-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = path_ + "/" + name;
        // Binary mode keeps CR, LF and Ctrl-Z exactly as given, and the stream is closed before
        // the path is returned to be loaded.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Takes only the first Count() entries, because the array can be longer than the list: after one
// Delete from three entries it still has 3 slots, but Count() is 2.
std::vector<std::string> Lines(const TStringList& list) {
    return std::vector<std::string>(list.Entries.begin(), list.Entries.begin() + list.Count());
}

// Turns the outcome of a load into a text to compare. An exception of another type is not caught
// here and fails the test.
std::string LoadError(const std::string& path) {
    TStringList list;
    try {
        list.LoadFromFile(path);
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace

TEST(StringList, LoadFromFileFollowsTheLineRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR is what ends a line, and an LF straight after it belongs to that end; an LF without a CR
    // stays in the text, so "One\nTwo\n" is a single entry. Ctrl-Z stops the reading: "Tw" before
    // it is kept as a line, but right after a line end it adds no empty one.
    const std::vector<Case> cases = {
        {"crlf lines", "Nebula\r\nSeas\r\nMosaic\r\n", {"Nebula", "Seas", "Mosaic"}},
        {"empty middle line", "One\r\n\r\nThree\r\n", {"One", "", "Three"}},
        {"lf only is one line", "One\nTwo\n", {"One\nTwo\n"}},
        {"last line without end", "One\r\nTwo", {"One", "Two"}},
        {"ctrl-z ends the file", std::string("One\r\nTw\x1ao\r\nThree\r\n"), {"One", "Tw"}},
        {"ctrl-z right after a line end", std::string("One\r\n\x1aTwo"), {"One"}},
        {"cr alone ends a line", "One\rTwo\r", {"One", "Two"}},
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"spaces kept", "  padded  \r\n", {"  padded  "}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        TStringList list;
        // The cases share one file name; opening the stream for writing empties the file, so no
        // bytes of the previous case remain.
        list.LoadFromFile(folder.Write("Theme.lst", c.bytes));
        EXPECT_EQ(Lines(list), c.lines) << c.name;
    }
}

TEST(StringList, LoadFromFileAddsToEntriesAlreadyThere) {
    TempFolder folder;
    TStringList list;
    list.Add("First");
    list.LoadFromFile(folder.Write("a.lst", "Second\r\n"));
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"First", "Second"}));
}

TEST(StringList, LoadFromFileErrorsCarryTheirTexts) {
    TempFolder folder;
    // The folder exists here and only the file is missing; in the next check the folder itself is
    // missing, which has a different text.
    EXPECT_EQ(LoadError(folder.Path() + "/Theme.lst"), "File not found");
    EXPECT_EQ(LoadError(folder.Path() + "/background/Theme.lst"), "Invalid filename");
    // Only a regular file is read, and opening anything else never waits.
    EXPECT_EQ(LoadError(folder.Path()), "Cannot open file " + folder.Path());
    // The FIFO has no writer, so an ordinary blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(mkfifo((folder.Path() + "/fifo.lst").c_str(), 0644), 0);
    EXPECT_EQ(LoadError(folder.Path() + "/fifo.lst"), "Cannot open file " + folder.Path() + "/fifo.lst");
    EXPECT_EQ(LoadError("/dev/zero"), "Cannot open file /dev/zero");
    // The largest list is read; one byte more is refused with the system's "file too large".
    const std::string largest = folder.Write("largest.lst", std::string(MaxTextFileBytes, 'W'));
    EXPECT_EQ(LoadError(largest), "(no error)");
    std::filesystem::resize_file(largest, MaxTextFileBytes + 1);
    EXPECT_EQ(LoadError(largest), "I/O error 27");
    if (geteuid() != 0) {  // root reads every file
        const std::string locked = folder.Write("locked.lst", "x\r\n");
        // The folder's own rights are untouched, so the destructor can still delete the locked
        // file.
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        EXPECT_EQ(LoadError(locked), "File access denied");
    }
}

TEST(StringList, GetCurrentGivesEmptyTextOutsideTheList) {
    TStringList list;
    EXPECT_EQ(list.GetCurrent(), "");
    list.Add("Nebula");
    list.Add("Seas");
    // The indexes are one below the first entry, one past the last of two, and far outside;
    // CurrentIndex takes them all, and the range is checked on reading.
    for (int32_t index : {-1, 2, 100}) {
        list.CurrentIndex = index;
        EXPECT_EQ(list.GetCurrent(), "") << "index " << index;
    }
    list.CurrentIndex = 1;
    EXPECT_EQ(list.GetCurrent(), "Seas");
}

TEST(StringList, DeleteOutsideTheListChangesNothing) {
    TStringList list;
    list.Add("a");
    list.Add("b");
    list.Add("c");
    list.Delete(-1);
    // With three entries the last valid index is 2, so 3 tests the upper bound exactly.
    list.Delete(3);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
    list.Delete(0);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(list.Entries.size(), 3u) << "the array keeps its length";
}

TEST(StringList, AssignAndAddStringsFromAnEmptyListChangeNothing) {
    TStringList list, empty, other;
    list.Add("kept");
    // Assign normally replaces the contents, as with x and y below, but an empty source leaves the
    // old entries in place.
    list.Assign(empty);
    list.AddStrings(empty);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"kept"}));
    other.Add("x");
    other.Add("y");
    list.Assign(other);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"x", "y"}));
    list.AddStrings(other);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"x", "y", "x", "y"}));
}

TEST(StringList, SaveToFileWritesCrLfLinesAndNothingForAnEmptyList) {
    TempFolder folder;
    const std::string path = folder.Path() + "/out.lst";
    TStringList list;
    list.SaveToFile(path);
    // Saving an empty list does not even create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    list.Add("One");
    list.Add("");
    list.SaveToFile(path);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The empty entry is written as a bare CR LF, which is why it comes back as an entry when the
    // file is loaded again.
    EXPECT_EQ(bytes, "One\r\n\r\n");
    TStringList again;
    again.LoadFromFile(path);
    EXPECT_EQ(Lines(again), Lines(list));
}
