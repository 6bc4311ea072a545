// The game-over screen: the panel settles out of a decaying wave, then the two lines.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "screens/Panel.h"

void TForm1::DrawGameOver() {
    if (Counter > 0) {
        --Counter;
        CopyBoardToScreen(*this);
        const platform::ImageItem& info = DXImageList1[imgInfo];
        // 100 frames from amp 495 with a 99-row period down to amp 0, drawn opaque.
        const PanelCorner panel = CentredPanel(*this);
        platform::WaveCopy(DXDraw1.Screen(), panel.X, panel.Y, info.Width(), info.Height(), info.Picture,
                           platform::Rect{0, 0, info.Width(), info.Height()}, false, 5 * Counter, Counter, 400);
        return;
    }
    DrawPanelLines(*this, {15, true, 6}, {{"Game over!!!", 20}, {"You Loozer!", 40}});
}

void TForm1::GameOverKey(uint16_t) { GameEnded(); }
