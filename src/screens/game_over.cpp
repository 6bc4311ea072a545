// The game-over screen: the panel settles out of a decaying wave, then the two lines.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "platform/Canvas.h"
#include "screens/Panel.h"

void TForm1::DrawGameOver() {
    CopyBoardToScreen(*this);
    const platform::ImageItem& info = DXImageList1[imgInfo];
    if (Counter > 0) {
        --Counter;
        // 100 frames from amp 495 with a 99-row period down to amp 0, drawn opaque.
        const PanelCorner panel = CentredPanel(*this);
        platform::WaveCopy(DXDraw1.Screen(), panel.X, panel.Y, info.Width(), info.Height(), info.Picture,
                           platform::Rect{0, 0, info.Width(), info.Height()}, false, 5 * Counter, Counter, 400);
        return;
    }
    BlendInfoPanel(*this);
    platform::Canvas& canvas = DXDraw1.Screen().GetCanvas();
    // The colour stays the status bar's black.
    canvas.Font.Name = FixedFont;
    canvas.Font.Size = 15;
    canvas.Font.Bold = true;
    const std::string over = "Game over!!!";
    const std::string loser = "You Loozer!";
    canvas.TextOut(CentredLeft(over, 6), PanelY + 20, over);
    canvas.TextOut(CentredLeft(loser, 6), PanelY + 40, loser);
    canvas.Release();
}

void TForm1::GameOverKey(uint16_t) { ShowMenu(); }
