// The table of the ten best games, on a large panel over the board: shown from the title
// menu, and where a game that belongs in it ends, with its row marked, after the player
// has typed the name it is kept under.
#include <ctime>
#include <memory>

#include "app/Form.h"
#include "assets/AssetTables.h"
#include "assets/TextHelpers.h"
#include "platform/draw/Canvas.h"
#include "screens/Panel.h"

namespace {

// The table's panel: "Info" grown to hold ten rows, its frame kept as thick as it is.
constexpr platform::Rect TablePanel{40, 30, 600, 400};
constexpr int InfoFrame = 8;  // pixels at each edge of "Info" that are its frame
// More opaque than the small panels: ten rows must read over any picture.
constexpr int TableOpacity = 190;

// Where the rows' columns are on the screen: right edges of the place, the score and the
// level; left edges of the name and the day.
constexpr int PlaceRight = 92, NameLeft = 104, ScoreRight = 400, LevelRight = 462, DateLeft = 484;
constexpr int TitleTop = 18, HeadingTop = 58, FirstRowTop = 84, RowStep = 25, FooterTop = 340;
constexpr int RowFontSize = 11;
constexpr uint32_t MarkedColor = 0x0000A0;  // $BBGGRR dark red

// "Info" in nine parts: the corners as they are, the edges stretched along, the middle
// both ways, so that the frame is as thin as on the other panels.
std::unique_ptr<platform::Surface> GrownInfo(const platform::Surface& info) {
    const int width = TablePanel.Right - TablePanel.Left, height = TablePanel.Bottom - TablePanel.Top;
    auto panel = std::make_unique<platform::Surface>(width, height);
    const int fromX[4] = {0, InfoFrame, info.Width() - InfoFrame, info.Width()};
    const int fromY[4] = {0, InfoFrame, info.Height() - InfoFrame, info.Height()};
    const int toX[4] = {0, InfoFrame, width - InfoFrame, width};
    const int toY[4] = {0, InfoFrame, height - InfoFrame, height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const platform::Rect part{fromX[col], fromY[row], fromX[col + 1], fromY[row + 1]};
            platform::WaveCopy(*panel, toX[col], toY[row], toX[col + 1] - toX[col], toY[row + 1] - toY[row], info, part,
                               false, 0, 0, 0);
        }
    }
    return panel;
}

void RightAligned(platform::Canvas& canvas, int right, int top, const std::string& text) {
    canvas.TextOut(right - canvas.TextWidth(text), top, text);
}

void DrawRow(TForm1& form, platform::Canvas& canvas, size_t index) {
    const ScoreRow& row = form.BestGames.Rows[index];
    const bool marked = static_cast<int>(index) == form.BestGamesMarked;
    const int top = TablePanel.Top + FirstRowTop + RowStep * static_cast<int>(index);
    canvas.Font.Bold = marked;
    canvas.Font.Color = marked ? MarkedColor : 0;
    RightAligned(canvas, PlaceRight, top, DecimalText(static_cast<int32_t>(index + 1)) + ".");
    // The name typed so far, with the place of the next letter.
    canvas.TextOutUtf8(NameLeft, top, marked && form.NameEntry ? form.EnteredName + "_" : row.Name);
    RightAligned(canvas, ScoreRight, top, DecimalText(row.Score));
    RightAligned(canvas, LevelRight, top, DecimalText(row.Level));
    canvas.TextOut(DateLeft, top, row.Date);
}

}  // namespace

void TForm1::ShowBestGames() {
    if (ReadBestGames) BestGames = ReadBestGames(true);
    BestGamesMarked = -1;
    NameEntry = false;
    State = gsBestGames;
}

void TForm1::GameEnded() {
    if (!KeepBestGame) {
        ShowMenu();
        return;
    }
    if (ReadBestGames) BestGames = ReadBestGames(false);
    const ScoreRow row{SafeName(PlayerName, ""), Score, Level, ScoreDate(std::time(nullptr))};
    const std::optional<size_t> place = BestGames.Insert(row);
    if (!place) {
        ShowMenu();
        return;
    }
    BestGamesMarked = static_cast<int>(*place);
    EnteredName = row.Name;
    NamePrefilled = true;
    NameEntry = true;
    State = gsBestGames;
    DXDraw1.TypeText(true);
}

void TForm1::DrawBestGames() {
    static_assert(ScoreTableRows * RowStep + FirstRowTop <= FooterTop + RowStep, "the rows run into the footer");
    if (!BestGamesPanel) BestGamesPanel = GrownInfo(DXImageList1[imgInfo].Picture);
    CopyBoardToScreen(*this);
    platform::AlphaCopy(DXDraw1.Screen(), TablePanel, *BestGamesPanel, TableOpacity);

    platform::Canvas& canvas = DXDraw1.Screen().GetCanvas();
    canvas.Brush.Clear = true;
    canvas.Font.Name = FixedFont;
    canvas.Font.Color = 0;
    canvas.Font.Size = 15;
    canvas.Font.Bold = true;
    const std::string title = NameEntry ? "A best game! Your name, please" : "The ten best games";
    canvas.TextOut(CentredLeft(title, 6), TablePanel.Top + TitleTop, title);

    canvas.Font.Size = RowFontSize;
    const int heading = TablePanel.Top + HeadingTop;
    canvas.TextOut(NameLeft, heading, "Name");
    RightAligned(canvas, ScoreRight, heading, "Score");
    RightAligned(canvas, LevelRight, heading, "Level");
    canvas.TextOut(DateLeft, heading, "Date");
    canvas.Font.Bold = false;
    if (BestGames.Rows.empty()) {
        const std::string none = "No games kept yet";
        canvas.TextOut(CentredLeft(none, 5), TablePanel.Top + FirstRowTop + 2 * RowStep, none);
    }
    for (size_t i = 0; i < BestGames.Rows.size(); ++i) DrawRow(*this, canvas, i);

    canvas.Font.Bold = false;
    canvas.Font.Color = 0;
    canvas.Font.Size = 12;
    const std::string footer = NameEntry ? "ENTER - keep   BACKSPACE - erase" : "Any key - back";
    canvas.TextOut(CentredLeft(footer, 5), TablePanel.Top + FooterTop, footer);
    canvas.Release();
}

void TForm1::BestGamesKey(uint16_t Key) {
    if (!NameEntry) {
        ShowMenu();
        return;
    }
    switch (Key) {
        case platform::vkBack:
            NamePrefilled = false;
            EnteredName = NameErased(EnteredName);
            return;
        case platform::vkReturn:
        case platform::vkEscape:
            DXDraw1.TypeText(false);
            KeepNamedGame(Key == platform::vkEscape);
            return;
        default: return;
    }
}

void TForm1::KeepNamedGame(bool prefilledName) {
    if (!NameEntry) return;
    ScoreRow& row = BestGames.Rows[static_cast<size_t>(BestGamesMarked)];
    row.Name = prefilledName ? SafeName(PlayerName, "") : SafeName(EnteredName, PlayerName);
    NameEntry = false;
    const ScoreAdded added = KeepBestGame(row);
    // A game the file could not take stays on the screen as the player named it; the
    // reason is on standard error.
    if (added.Place) {
        BestGames = added.Table;
        BestGamesMarked = static_cast<int>(*added.Place);
    }
}

void TForm1::BestGamesText(const std::string& Text) {
    if (!NameEntry) return;
    if (NamePrefilled) EnteredName.clear();
    NamePrefilled = false;
    EnteredName = NameTyped(EnteredName, Text);
}
