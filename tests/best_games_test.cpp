// The ten best games in play: a game that ends among them (game over, or left from the
// pause dialog) asks for its player's name and is kept in the file under it; one that does
// not goes on to the title menu; the table screen shows the rows, the new one marked, and
// draws and stores whatever bytes a name was typed as safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScoreTable.h"
#include "platform/window/Input.h"
#include "support/FormFixture.h"
#include "support/TempFolder.h"

namespace {

// A form that keeps its best games in a file of its own, as the game's host does.
class KeptBestGames : public ::testing::Test {
protected:
    KeptBestGames() {
        form->PlayerName = "Ada Lovelace";
        form->ReadBestGames = [this](bool) { return ReadScoreTable(File(), log); };
        form->KeepBestGame = [this](const ScoreRow& row) { return AddScore(File(), row, log); };
    }
    std::string File() const { return folder / "scores"; }
    void WriteTable(const ScoreTable& table) const { std::ofstream(File(), std::ios::binary) << ScoreTableText(table); }
    // A game played to its end on the game-over screen, with the key that leaves it.
    void LoseGame(int32_t score, uint8_t level) {
        form->NewGame();
        form->Level = level;
        form->Score = score;
        form->GameOver();
        form.Frame(101);
        form->DXDraw1KeyDown(platform::vkSpace);
    }

    TempFolder folder;
    std::ostringstream log;
    HeadlessForm form;
};

ScoreTable FullTableOfBetterGames() {
    ScoreTable table;
    for (int i = 0; i < 10; ++i) table.Rows.push_back({"Better " + std::to_string(i), 500 - i, 3, "2026-12-01"});
    return table;
}

// How many pixels of the presented frame within the rectangle have the colour ($BBGGRR).
int BestGamesPixelsOf(HeadlessForm& form, const platform::Rect& area, uint32_t color) {
    const uint16_t raw = platform::ColorToRaw(color);
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) count += form->DXDraw1.Presented().Pixel(x, y) == raw;
    return count;
}
constexpr uint32_t BestGamesMarkedColor = 0x0000A0;

TEST_F(KeptBestGames, AGameOverAmongTheBestAsksForANameAndKeepsIt) {
    LoseGame(0, 4);
    ASSERT_EQ(form->State, gsBestGames);
    EXPECT_TRUE(form->NameEntry);
    EXPECT_EQ(form->EnteredName, "Ada Lovelace") << "prefilled with the account's name";
    // The first letter replaces the prefilled name; Backspace takes back one character.
    form->DXDraw1TextInput("Gracx");
    form->DXDraw1KeyDown(platform::vkBack);
    form->DXDraw1TextInput("e");
    // Keys are not text: a letter's key (as the console would take it) types nothing.
    form->DXDraw1KeyDown('P');
    EXPECT_EQ(form->EnteredName, "Grace");
    form->DXDraw1KeyDown(platform::vkReturn);
    EXPECT_EQ(form->State, gsBestGames);
    EXPECT_FALSE(form->NameEntry);
    ASSERT_EQ(form->BestGames.Rows.size(), 1u);
    EXPECT_EQ(form->BestGames.Rows[0].Name, "Grace");
    EXPECT_EQ(form->BestGames.Rows[0].Level, 4);
    EXPECT_EQ(form->BestGamesMarked, 0);
    const std::optional<ScoreTable> kept = ParseScoreTable(FileText(File()));
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, form->BestGames);
    form->DXDraw1KeyDown('A');
    EXPECT_EQ(form->State, gsMenu) << "any key leaves the table";
    EXPECT_EQ(log.str(), "");
}

TEST_F(KeptBestGames, AGameLeftFromThePauseDialogIsCountedAndEscapeKeepsThePrefilledName) {
    ScoreTable table = FullTableOfBetterGames();
    table.Rows.pop_back();
    WriteTable(table);
    form->NewGame();
    form->Score = 700;
    form->DXDraw1KeyDown(platform::vkEscape);
    ASSERT_EQ(form->State, gsPause);
    form->DXDraw1KeyDown(platform::vkEscape);
    ASSERT_EQ(form->State, gsBestGames);
    EXPECT_EQ(form->BestGamesMarked, 0) << "700 beats every row";
    form->DXDraw1TextInput("half typed");
    form->DXDraw1KeyDown(platform::vkEscape);
    const std::optional<ScoreTable> kept = ParseScoreTable(FileText(File()));
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->Rows.size(), 10u);
    EXPECT_EQ(kept->Rows[0].Name, "Ada Lovelace");
    EXPECT_EQ(kept->Rows[0].Score, 700);
}

TEST(BestGamesAtProgramEnd, AGameWhoseNameIsBeingTypedIsKeptUnderTheNameTypedSoFar) {
    TempFolder folder;
    std::ostringstream log;
    {
        HeadlessForm form;
        form->KeepBestGame = [&](const ScoreRow& row) { return AddScore(folder / "scores", row, log); };
        form->NewGame();
        form->PlayKey(platform::vkEscape);
        form->PauseKey(platform::vkEscape);
        ASSERT_TRUE(form->NameEntry);
        form->DXDraw1TextInput("Half");
    }
    const std::optional<ScoreTable> kept = ParseScoreTable(FileText(folder / "scores"));
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->Rows.size(), 1u);
    EXPECT_EQ(kept->Rows[0].Name, "Half");
}

TEST_F(KeptBestGames, AGameThatDoesNotMakeTheTableGoesToTheMenuAndLeavesTheFile) {
    WriteTable(FullTableOfBetterGames());
    const std::string before = FileText(File());
    LoseGame(0, 1);
    EXPECT_EQ(form->State, gsMenu);
    EXPECT_FALSE(form->NameEntry);
    EXPECT_EQ(FileText(File()), before);
}

TEST_F(KeptBestGames, ANameOfAnyScriptIsKeptAndHostileBytesAreNot) {
    struct Case {
        const char* What;
        std::string Typed;
        std::string Kept;
    };
    const Case cases[] = {
        {"Cyrillic", "Дмитрий", "Дмитрий"},
        {"Greek and Turkish", "Ωmega ıİşğ", "Ωmega ıİşğ"},
        {"controls, a tab, a stray byte and an escape sequence dropped", "a\tb\x01\xFF\x1B[2Jc\n", "ab[2Jc"},
        {"cut at 24 characters", std::string(30, 'x') + "ü", std::string(24, 'x')},
        {"nothing typed but spaces: the prefilled name", "   ", "Ada Lovelace"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(File());
        LoseGame(0, 1);
        ASSERT_TRUE(form->NameEntry) << c.What;
        form->DXDraw1TextInput(c.Typed);
        form.Frame();
        form->DXDraw1KeyDown(platform::vkReturn);
        form.Frame();
        const std::optional<ScoreTable> kept = ParseScoreTable(FileText(File()));
        ASSERT_TRUE(kept) << c.What;
        ASSERT_EQ(kept->Rows.size(), 1u) << c.What;
        EXPECT_EQ(kept->Rows[0].Name, c.Kept) << c.What;
        form->DXDraw1KeyDown(platform::vkReturn);
    }
}

TEST(BestGamesScreen, ReachedFromTheMenuByF2AndLeftByAnyKey) {
    HeadlessForm form;
    form->DXDraw1KeyDown(platform::vkF2);
    EXPECT_EQ(form->State, gsBestGames);
    EXPECT_FALSE(form->NameEntry);
    EXPECT_EQ(form->BestGamesMarked, -1);
    form.Frame();
    form->DXDraw1KeyDown(platform::vkReturn);
    EXPECT_EQ(form->State, gsMenu);
}

TEST(BestGamesScreen, WithoutAPlaceToKeepThemAGameEndsOnTheMenu) {
    HeadlessForm form;
    form->NewGame();
    form->DXDraw1KeyDown(platform::vkEscape);
    form->DXDraw1KeyDown(platform::vkEscape);
    EXPECT_EQ(form->State, gsMenu);
}

TEST(BestGamesScreen, DrawsEveryRowAndTheMarkedOneInItsColour) {
    HeadlessForm form;
    form->DXDraw1KeyDown(platform::vkF2);
    form.Frame();
    // The rows' band, below the heading and above the footer.
    const platform::Rect rows{60, 110, 590, 360};
    const int darkEmpty = BestGamesPixelsOf(form, rows, 0);
    form->BestGames = FullTableOfBetterGames();
    form.Frame();
    const int darkFull = BestGamesPixelsOf(form, rows, 0);
    EXPECT_GT(darkFull, darkEmpty + 1000) << "ten rows of black text";
    EXPECT_EQ(BestGamesPixelsOf(form, rows, BestGamesMarkedColor), 0) << "no row marked";
    form->BestGamesMarked = 3;
    form.Frame();
    EXPECT_GT(BestGamesPixelsOf(form, rows, BestGamesMarkedColor), 100) << "the marked row in dark red";
    // A name of characters the fonts cannot show, and of bytes that are no text, still draws.
    form->BestGames.Rows[3].Name = "\xF0\x9F\x8E\xB2 \xC0\xAF \xE2\x80\xAE";
    form.Frame();
    EXPECT_EQ(form->State, gsBestGames);
}

}  // namespace
