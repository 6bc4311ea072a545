// The pause dialog: the board stands still under the half-transparent panel.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "screens/Panel.h"

void TForm1::Pause() {
    State = gsPause;
    const PanelCorner panel = CentredPanel(*this);
    PanelX = panel.X;
    PanelY = panel.Y;
    // Balls and a growing wall stand still; sounds already playing go on.
    Timer2.SetEnabled(false);
}

void TForm1::DrawPause() {
    CopyBoardToScreen(*this);
    BlendInfoPanel(*this);
    platform::Canvas& canvas = DXDraw1.Screen().GetCanvas();
    // The colour stays the status bar's black.
    canvas.Font.Name = FixedFont;
    canvas.Font.Size = 15;
    canvas.Font.Bold = true;
    const std::string leave = "ESC - exit";
    const std::string resume = "ENTER - return";
    canvas.TextOut(CentredLeft(leave, 6), PanelY + 40, leave);
    canvas.TextOut(CentredLeft(resume, 6), PanelY + 80, resume);
    canvas.Release();
}

void TForm1::PauseKey(uint16_t Key) {
    if (Key == platform::vkReturn) {
        State = gsPlay;
        Timer2.SetEnabled(true);
    } else if (Key == platform::vkEscape) {
        ShowMenu();  // the game is abandoned; the title picture replaces the board
    }
}
