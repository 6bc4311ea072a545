// The pause dialog: the board stands still under the half-transparent panel.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "platform/window/Input.h"
#include "screens/Panel.h"

void TForm1::Pause() {
    State = gsPause;
    const PanelCorner panel = CentredPanel(*this);
    PanelX = panel.X;
    PanelY = panel.Y;
    // Balls and a growing wall stand still; sounds already playing go on.
    Timer2.SetEnabled(false);
}

void TForm1::PlayerLookedAway() {
    if (State == gsPlay) Pause();
}

void TForm1::DrawPause() { DrawPanelLines(*this, {15, true, 6}, {{"ESC - exit", 40}, {"ENTER - return", 80}}); }

void TForm1::PauseKey(uint16_t Key) {
    if (Key == platform::vkReturn) {
        State = gsPlay;
        Timer2.SetEnabled(true);
    } else if (Key == platform::vkEscape) {
        GameEnded();  // the game is abandoned, and counted as a game that ended here
    } else if (Key == platform::vkF1) {
        ShowHelp();
    }
}
