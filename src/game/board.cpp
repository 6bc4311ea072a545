// The playfield's image: filling and emptying cells, loading a picture, building a board.
#include "game/Board.h"

#include "app/Form.h"
#include "assets/AssetTables.h"
#include "assets/TextHelpers.h"
#include "platform/draw/Canvas.h"
#include "platform/pictures/Jpeg.h"
#include "platform/system/Error.h"

namespace {

constexpr uint32_t BoardBackground = 0x454545;  // raw; RGB565 keeps 0x4545, green (66, 170, 41)
constexpr uint32_t FilledUnderlay = 1;          // raw; near-black blue under a filled cell
constexpr uint32_t GridLineColor = 0x808080;    // $BBGGRR grey
constexpr uint32_t EmptyCellColor = 0x29AA42;   // $BBGGRR, the same green as the background

}  // namespace

void TForm1::FillCell(uint8_t Col, uint8_t Row) { FillCells(*this, Col, Row, Col, Row); }

void FillCells(TForm1& form, uint8_t firstCol, uint8_t firstRow, uint8_t lastCol, uint8_t lastRow) {
    // PaintedCellSize a side, so that a painted cell covers the grid lines on all four of its sides;
    // neighbours share a line, which either paints the same.
    const platform::Rect block{PixelOfCell(firstCol), PixelOfCell(firstRow), PixelOfCell(lastCol) + PaintedCellSize,
                               PixelOfCell(lastRow) + PaintedCellSize};
    for (int col = firstCol; col <= lastCol; ++col)
        for (int row = firstRow; row <= lastRow; ++row) GridCell(form, col, row) = cellWall;
    form.BoardSurface->FillRect(block, FilledUnderlay);
    form.BoardSurface->CopyRect(block.Left, block.Top, *form.PictureSurface, block, true);
    form.FilledCells += (lastCol - firstCol + 1) * (lastRow - firstRow + 1);
}

void TForm1::ClearCell(uint8_t Col, uint8_t Row) {
    const int x = PixelOfCell(Col);
    const int y = PixelOfCell(Row);
    GridCell(*this, Col, Row) = cellEmpty;
    platform::Canvas& canvas = BoardSurface->GetCanvas();
    canvas.Pen.Color = GridLineColor;
    canvas.Brush.Color = EmptyCellColor;
    canvas.Brush.Clear = false;
    canvas.Rectangle(x, y, x + PaintedCellSize, y + PaintedCellSize);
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
    // A name that is no folder name is a folder without pictures: nothing outside
    // graph/background is ever opened.
    const bool folder = IsThemeFolderName(theme);
    const std::string own = LevelPicturePath(theme, Level);
    if (folder && FileFound(own)) {
        LoadPicture(own);
    } else {
        const std::string other = LevelPicturePath(theme, static_cast<int>(Random(22)) + 1);
        if (!folder) throw platform::CannotOpenFile(other);
        LoadPicture(other);
    }

    PictureSurface->SetSize(BoardSurface->Width(), BoardSurface->Height());
    PictureSurface->Fill(0);
    PictureSurface->Draw(0, 0, *BoardSurface, true);

    BoardSurface->Fill(BoardBackground);
    platform::Canvas& canvas = BoardSurface->GetCanvas();
    canvas.Pen.Color = GridLineColor;
    for (int i = 0; i <= CellOfPixel(DXDraw1.Height); ++i) {
        canvas.MoveTo(0, PixelOfCell(i));
        canvas.LineTo(Width, PixelOfCell(i));
    }
    for (int i = 0; i <= CellOfPixel(DXDraw1.Width); ++i) {
        canvas.MoveTo(PixelOfCell(i), 0);
        canvas.LineTo(PixelOfCell(i), Height);
    }
    canvas.Release();

    // The border shows the picture in a frame one cell wide; the corners are painted twice.
    for (int c = 0; c <= LastColumn; ++c) {
        FillCell(c, 0);
        FillCell(c, LastRow);
    }
    for (int r = 0; r <= LastRow; ++r) {
        FillCell(0, r);
        FillCell(LastColumn, r);
    }
    for (int c = FirstInteriorColumn; c <= LastInteriorColumn; ++c) {
        for (int r = FirstInteriorRow; r <= LastInteriorRow; ++r) GridCell(*this, c, r) = cellEmpty;
    }
    FilledCells = 0;
}
