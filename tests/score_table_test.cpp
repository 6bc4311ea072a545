// The table of the ten best games: its order, the names it keeps, its file, and games that
// end at once or find a file that is not a table.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ScoreTable.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder for XDG_DATA_HOME, set for the test's length.
class ScoreTableFolder : public TempFolder {
public:
    ScoreTableFolder() : TempFolder("XDG_DATA_HOME") {}
    std::string File() const { return ScoreTableFile(false); }
    void Write(const std::string& text) const {
        fs::create_directories(fs::path(File()).parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }
};

ScoreRow ScoreTableRow(std::string name, int32_t score, int level) {
    return ScoreRow{std::move(name), score, level, "2026-12-30"};
}

std::string ScoreTableNames(const ScoreTable& table) {
    std::string names;
    for (const ScoreRow& row : table.Rows) names += (names.empty() ? "" : " ") + row.Name;
    return names;
}

// Ten rows, scores 100 down to 10, all of level 3: names S100 .. S10.
ScoreTable ScoreTableFull() {
    ScoreTable table;
    for (int score = 100; score >= 10; score -= 10) table.Insert(ScoreTableRow("S" + std::to_string(score), score, 3));
    return table;
}

size_t ScoreTableLines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ScoreTable, OrdersByScoreThenLevelAndATieKeepsTheEarlierGameAbove) {
    struct Case {
        const char* what;
        std::vector<ScoreRow> games;  // in the order they ended
        const char* order;
        std::vector<size_t> places;  // each game's place as it was inserted
    };
    const Case cases[] = {
        {"by score",
         {ScoreTableRow("A", 5, 1), ScoreTableRow("B", 20, 1), ScoreTableRow("C", -3, 1), ScoreTableRow("D", 10, 1)},
         "B D A C",
         {0, 0, 2, 1}},
        {"a level decides a score's tie",
         {ScoreTableRow("A", 10, 2), ScoreTableRow("B", 10, 5), ScoreTableRow("C", 10, 3)},
         "B C A",
         {0, 0, 1}},
        {"a full tie keeps the earlier above",
         {ScoreTableRow("A", 10, 2), ScoreTableRow("B", 10, 2), ScoreTableRow("C", 10, 2)},
         "A B C",
         {0, 1, 2}},
        {"below zero",
         {ScoreTableRow("A", -5, 1), ScoreTableRow("B", -18, 3), ScoreTableRow("C", -5, 2), ScoreTableRow("D", 0, 1)},
         "D C A B",
         {0, 1, 0, 0}},
        {"the score before the level", {ScoreTableRow("A", 1, 9), ScoreTableRow("B", 2, 1)}, "B A", {0, 0}},
    };
    for (const Case& c : cases) {
        ScoreTable table;
        std::vector<size_t> places;
        for (const ScoreRow& game : c.games) places.push_back(table.Insert(game).value_or(99));
        EXPECT_EQ(ScoreTableNames(table), c.order) << c.what;
        EXPECT_EQ(places, c.places) << c.what;
        // The file keeps the order, ties included.
        EXPECT_EQ(ScoreTableNames(ParseScoreTable(ScoreTableText(table)).value_or(ScoreTable())), c.order) << c.what;
    }
}

TEST(ScoreTable, AGameNoBetterThanTheTenthOfAFullTableIsNotKept) {
    ScoreTable table = ScoreTableFull();
    const ScoreTable before = table;
    EXPECT_TRUE(ScoreTable().Qualifies(-1000, 0));  // any game makes a table not yet full
    EXPECT_FALSE(table.Qualifies(5, 9));
    EXPECT_FALSE(table.Qualifies(10, 3));  // a tie with the tenth stays below it
    EXPECT_TRUE(table.Qualifies(10, 4));
    EXPECT_EQ(table.Insert(ScoreTableRow("Late", 10, 3)), std::nullopt);
    EXPECT_EQ(table.Insert(ScoreTableRow("Low", -2, 7)), std::nullopt);
    EXPECT_EQ(table, before);
}

TEST(ScoreTable, AnEleventhBetterGamePushesTheLastOut) {
    ScoreTable table = ScoreTableFull();
    EXPECT_EQ(table.Insert(ScoreTableRow("New", 55, 1)), std::optional<size_t>(5));
    EXPECT_EQ(ScoreTableNames(table), "S100 S90 S80 S70 S60 New S50 S40 S30 S20");
    EXPECT_EQ(table.Insert(ScoreTableRow("Top", 101, 1)), std::optional<size_t>(0));
    EXPECT_EQ(table.Rows.size(), ScoreTableRows);
    EXPECT_EQ(table.Rows.back().Name, "S30");
}

TEST(ScoreTable, HostileNamesAreKeptCleanAndSurviveTheFile) {
    const std::string a100(100, 'a');
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"Ann Lee", "Ann Lee"},
        {"  Bo  ", "Bo"},
        {"Ann\x01\x1b[31mLee\x7f\n", "Ann[31mLee"},  // control bytes dropped
        {"Nel\xC2\x85l", "Nell"},                    // a C1 control (U+0085) dropped
        {"\xC3(bad", "\xEF\xBF\xBD(bad"},            // a lead byte without its follower
        {"\xFF\xFE\xFDX", "\xEF\xBF\xBDX"},          // a run of bad bytes, one U+FFFD
        {"\xC0\xAF\xED\xA0\x80", "\xEF\xBF\xBD"},    // overlong, then a surrogate
        {"ab\xE2\x82", "ab\xEF\xBF\xBD"},            // cut short at the end
        {a100, std::string(24, 'a')},
        {std::string(23, 'b') + " cde", std::string(23, 'b')},  // the cut leaves no space at the end
        {"Дмитрий Иванович Карамазов", "Дмитрий Иванович Карамаз"},
        {"山田太郎", "山田太郎"},
        {"Zoë 😀", "Zoë 😀"},
        {"", "Player"},
        {"   ", "Player"},
        {"\t\r\n\x1b", "Player"},
        {std::string("\0\0", 2), "Player"},
    };
    for (const auto& c : cases) {
        const std::string kept = SafeName(c.typed, "Player");
        EXPECT_EQ(kept, c.kept) << c.typed;
        // Stored and read back as it was kept, one line of the file.
        const ScoreTable one{{ScoreTableRow(kept, -18, 2)}};
        const std::string text = ScoreTableText(one);
        EXPECT_EQ(ScoreTableLines(text), 2u) << c.typed;
        EXPECT_EQ(ParseScoreTable(text), std::optional<ScoreTable>(one)) << c.typed;
    }
    // The caller's fallback is cleaned the same way.
    EXPECT_EQ(SafeName("", "  Guest\x07 "), "Guest");
}

TEST(ScoreTable, ATextThatIsNotATableIsCorruptAndAnEditedOneIsPutInOrder) {
    const std::string corrupt[] = {
        "garbage\n",
        std::string("\x00\x01\x02\xff\n", 5),
        "10\t1\t2026-13-01\tAnn\n",           // no such month
        "10\tx\t2026-01-01\tAnn\n",           // a level that is no number
        "10\t1\t2026-01-01\t\n",              // no name
        "99999999999\t1\t2026-01-01\tAnn\n",  // beyond a score's range
        "10\t1\t2026-01-01\tA\x01nn\n",       // a name the game would not write
        "10\t1\t2026-01-01\tAnn\n10 1 2026-01-01 Bo\n",
    };
    for (const std::string& text : corrupt) EXPECT_EQ(ParseScoreTable(text), std::nullopt) << text;

    EXPECT_EQ(ParseScoreTable(""), std::optional<ScoreTable>(ScoreTable()));
    EXPECT_EQ(ParseScoreTable("# a comment\n\n"), std::optional<ScoreTable>(ScoreTable()));
    // An editor's order, line ends and byte-order mark; twelve rows keep the ten best.
    std::string edited = "\xEF\xBB\xBF# edited\r\n";
    for (int score = 1; score <= 12; ++score)
        edited += std::to_string(score % 2 ? score : -score) + "\t1\t2026-01-0" + std::to_string(score % 9 + 1) +
                  "\tP" + std::to_string(score) + "\r\n";
    const std::optional<ScoreTable> table = ParseScoreTable(edited);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(ScoreTableNames(*table), "P11 P9 P7 P5 P3 P1 P2 P4 P6 P8");
}

TEST(ScoreTable, KeepsItsFileUnderTheDataFolderOnlyWhereTheCallerAllowsTheHomeOne) {
    const char* oldHome = std::getenv("HOME");
    const std::string home = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/player", 1);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ScoreTableFile(false), "");
    EXPECT_EQ(ScoreTableFile(true), "/home/player/.local/share/ardisle/scores");
    {
        ScoreTableFolder folder;
        EXPECT_EQ(ScoreTableFile(false), folder.Path() + "/ardisle/scores");
        EXPECT_EQ(ScoreTableFile(true), folder.Path() + "/ardisle/scores");
    }
    if (oldHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(ScoreTable, AFileThatIsNotATableIsMovedAsideAndANewTableStarted) {
    std::string tooLarge;
    while (tooLarge.size() <= MaxScoreFileBytes) tooLarge += "10\t1\t2026-01-01\tAnn\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* told;
    } cases[] = {
        {"text", "my shopping list\nmilk\n", "is not a table of scores"},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00\xff",
                     9),
         "is not a table of scores"},
        {"too large", tooLarge, "is larger than 64 KB"},
    };
    for (const auto& c : cases) {
        ScoreTableFolder folder;
        folder.Write(c.bytes);
        std::ostringstream log;
        const ScoreAdded added = AddScore(folder.File(), ScoreTableRow("Ann", -18, 2), log);
        EXPECT_EQ(added.Place, std::optional<size_t>(0)) << c.what;
        EXPECT_EQ(FileText(folder.File() + ".bad"), c.bytes) << c.what;
        EXPECT_EQ(ParseScoreTable(FileText(folder.File())), std::optional<ScoreTable>(added.Table)) << c.what;
        EXPECT_EQ(ScoreTableNames(added.Table), "Ann") << c.what;
        EXPECT_EQ(ScoreTableLines(log.str()), 1u) << c.what << ": " << log.str();
        EXPECT_EQ(log.str().rfind("ardisle: " + folder.File() + ": " + c.told, 0), 0u) << log.str();
        // Said once: the next game finds a table.
        std::ostringstream again;
        EXPECT_EQ(AddScore(folder.File(), ScoreTableRow("Bo", 5, 1), again).Place, std::optional<size_t>(0));
        EXPECT_EQ(again.str(), "") << c.what;
    }
}

TEST(ScoreTable, ReadingForTheScreenTellsABadFileButLeavesItForTheNextGame) {
    ScoreTableFolder folder;
    std::ostringstream missing;
    EXPECT_EQ(ReadScoreTable(folder.File(), missing), ScoreTable());
    EXPECT_EQ(missing.str(), "");
    folder.Write("not a table\n");
    std::ostringstream bad;
    EXPECT_EQ(ReadScoreTable(folder.File(), bad), ScoreTable());
    EXPECT_EQ(bad.str(), "ardisle: " + folder.File() + ": is not a table of scores; no table is shown\n");
    EXPECT_EQ(FileText(folder.File()), "not a table\n");
    folder.Write("-18\t2\t2026-12-30\tАнна\n");
    std::ostringstream good;
    const ScoreTable anna{{ScoreRow{"Анна", -18, 2, "2026-12-30"}}};
    EXPECT_EQ(ReadScoreTable(folder.File(), good), anna);
    EXPECT_EQ(good.str(), "");
}

TEST(ScoreTable, TwoGamesEndingAtOnceBothKeepTheirRows) {
    ScoreTableFolder folder;
    // Each writer's scores rise, so that every game it adds is the best yet and rewrites the
    // file; of the forty, 39 down to 30 are the ten best, from both writers.
    const auto writer = [&](int first, std::ostringstream& log) {
        for (int score = first; score < 40; score += 2)
            AddScore(folder.File(), ScoreTableRow("W" + std::to_string(score), score, 1), log);
    };
    std::ostringstream logA, logB;
    std::thread a(writer, 0, std::ref(logA));
    std::thread b(writer, 1, std::ref(logB));
    a.join();
    b.join();
    EXPECT_EQ(logA.str() + logB.str(), "");
    const std::optional<ScoreTable> table = ParseScoreTable(FileText(folder.File()));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(ScoreTableNames(*table), "W39 W38 W37 W36 W35 W34 W33 W32 W31 W30");
    // No new file of a writer is left beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(folder.File()).parent_path())) ++files;
    EXPECT_EQ(files, 2u);  // scores and scores.lock
}

TEST(ScoreTable, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    ScoreTableFolder folder;
    fs::create_directories(fs::path(folder.File()).parent_path());
    ASSERT_EQ(::mkfifo(folder.File().c_str(), 0600), 0);
    std::ostringstream log;
    std::future<ScoreAdded> adding =
        std::async(std::launch::async, [&] { return AddScore(folder.File(), ScoreTableRow("Ann", 10, 1), log); });
    if (adding.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A writer lets a waiting open go, so that the test ends to say so.
        const int fd = ::open(folder.File().c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        FAIL() << "adding a game waited on the FIFO";
    }
    EXPECT_EQ(adding.get().Place, std::nullopt);
    EXPECT_EQ(log.str(), "ardisle: " + folder.File() + ": is not a regular file; the game is not kept\n");
    struct stat info {};
    ASSERT_EQ(::stat(folder.File().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(fs::exists(folder.File() + ".bad"));
}

}  // namespace

TEST(ScoreTable, ANameTypedKeepsItsCharactersUpToTheBoundAndBackspaceTakesOneBack) {
    struct Case {
        const char* What;
        std::string Name, Typed, Kept;
    };
    const Case cases[] = {
        {"letters of two scripts", "Zo", "ë Ш", "Zoë Ш"},
        {"controls and stray bytes dropped, spaces kept", "", "\x01 a\x7F\xC2\x85 \xFF", " a "},
        {"the bound counts characters", std::string(23, 'x'), "ééé", std::string(23, 'x') + "é"},
        {"nothing once full", std::string(24, 'y'), "z", std::string(24, 'y')},
    };
    for (const Case& c : cases) EXPECT_EQ(NameTyped(c.Name, c.Typed), c.Kept) << c.What;
    EXPECT_EQ(NameErased("Zoë"), "Zo");
    EXPECT_EQ(NameErased("a\xF0\x9F\x8E\xB2"), "a") << "a four-byte character at once";
    EXPECT_EQ(NameErased(""), "");
}
