// The playfield's image: filling and emptying cells, loading a picture, building a board.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "assets/TextHelpers.h"
#include "platform/Canvas.h"
#include "platform/Jpeg.h"

namespace {

constexpr uint32_t BoardBackground = 0x454545;  // raw; RGB565 keeps 0x4545, green (66, 170, 41)
constexpr uint32_t FilledUnderlay = 1;          // raw; near-black blue under a filled cell
constexpr uint32_t GridLineColor = 0x808080;    // $BBGGRR grey
constexpr uint32_t EmptyCellColor = 0x29AA42;   // $BBGGRR, the same green as the background

}  // namespace

void TForm1::FillCell(uint8_t Col, uint8_t Row) { FillCells(Col, Row, Col, Row); }

void TForm1::FillCells(uint8_t FirstCol, uint8_t FirstRow, uint8_t LastCol, uint8_t LastRow) {
    // 11 x 11 a cell, so that a painted cell covers the grid lines on all four of its sides;
    // neighbours share a line, which either paints the same.
    const platform::Rect block{10 * FirstCol, 10 * FirstRow, 10 * LastCol + 11, 10 * LastRow + 11};
    for (int col = FirstCol; col <= LastCol; ++col)
        for (int row = FirstRow; row <= LastRow; ++row) GridCell(col, row) = cellWall;
    BoardSurface->FillRect(block, FilledUnderlay);
    BoardSurface->CopyRect(block.Left, block.Top, *PictureSurface, block, true);
    FilledCells += (LastCol - FirstCol + 1) * (LastRow - FirstRow + 1);
}

void TForm1::ClearCell(uint8_t Col, uint8_t Row) {
    const int x = 10 * Col;
    const int y = 10 * Row;
    GridCell(Col, Row) = cellEmpty;
    platform::Canvas& canvas = BoardSurface->GetCanvas();
    canvas.Pen.Color = GridLineColor;
    canvas.Brush.Color = EmptyCellColor;
    canvas.Brush.Clear = false;
    canvas.Rectangle(x, y, x + 11, y + 11);
    canvas.Release();
    --FilledCells;
}

void TForm1::LoadPicture(const std::string& Path) {
    // Decoding comes first, so a failure leaves the board as it was.
    platform::Picture picture = platform::LoadJpeg(Path);
    if (!BoardSurface) return;  // the display is down: there is no board to load onto
    BoardSurface->TakePicture(picture);
    DXDraw1.Screen().Fill(0);
}

void TForm1::PrepareBoard() {
    if (Level == 0) return;

    const std::string theme = Themes ? Themes->GetCurrent() : std::string();
    const std::string own = LevelPicturePath(theme, Level);
    if (FileFound(own)) {
        LoadPicture(own);
    } else {
        LoadPicture(LevelPicturePath(theme, static_cast<int>(Random(22)) + 1));
    }

    PictureSurface->SetSize(BoardSurface->Width(), BoardSurface->Height());
    PictureSurface->Fill(0);
    PictureSurface->Draw(0, 0, *BoardSurface, true);

    BoardSurface->Fill(BoardBackground);
    platform::Canvas& canvas = BoardSurface->GetCanvas();
    canvas.Pen.Color = GridLineColor;
    for (int i = 0; i <= DXDraw1.Height / 10; ++i) {
        canvas.MoveTo(0, 10 * i);
        canvas.LineTo(Width, 10 * i);
    }
    for (int i = 0; i <= DXDraw1.Width / 10; ++i) {
        canvas.MoveTo(10 * i, 0);
        canvas.LineTo(10 * i, Height);
    }
    canvas.Release();

    // The border shows the picture in a frame one cell wide; the corners are painted twice.
    for (int c = 0; c <= 63; ++c) {
        FillCell(c, 0);
        FillCell(c, 42);
    }
    for (int r = 0; r <= 42; ++r) {
        FillCell(0, r);
        FillCell(63, r);
    }
    for (int c = 1; c <= 62; ++c) {
        for (int r = 1; r <= 41; ++r) GridCell(c, r) = cellEmpty;
    }
    FilledCells = 0;
}
