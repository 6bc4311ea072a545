// The help screen: the goal of a level, the mouse buttons and the keys on a large panel over
// the picture of the screen it was opened from (the title menu or the pause dialog), where
// any key goes back.
#include "screens/Help.h"

#include "app/Form.h"
#include "assets/AssetTables.h"

const PanelText HelpHeadingFont{15, true, 6};
const PanelText HelpFont{12, false, 5};

const std::vector<PanelLine> HelpHeading = {{"HOW TO PLAY", 14}};

// The key lines are padded to one length, so that they centre as a block with their dashes
// in one column.
const std::vector<PanelLine> HelpLines = {
    {"Wall the balls in: a part left without a ball", 44},
    {"is filled. Fill the share the status bar asks for.", 62},
    {"A ball that meets a growing wall costs a life.", 80},
    {"LEFT BUTTON   - a wall across     ", 108},
    {"OTHER BUTTONS - a wall up and down", 125},
    {"SHIFT         - slow motion       ", 142},
    {"ESC           - pause             ", 159},
    {"ENTER         - choose, play on   ", 176},
    {"ARROWS        - move in the menus ", 193},
    {"F1            - help              ", 210},
    {"F2            - best games        ", 227},
    {"ANY KEY - back", 252},
};

const std::string MenuKeysHint = "F1 help   F2 best games";

platform::Rect HelpPanel(const TForm1& form) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    const int halfWidth = info.Width(), halfHeight = info.Height();
    return platform::Rect{platform::Display::Width / 2 - halfWidth, platform::Display::Height / 2 - halfHeight,
                          platform::Display::Width / 2 + halfWidth, platform::Display::Height / 2 + halfHeight};
}

void TForm1::ShowHelp() {
    // The screen under it stays as it stands: the pause dialog keeps the game stopped, the
    // menu its highlight and its animation.
    HelpLeftFrom = State;
    State = gsHelp;
}

void TForm1::DrawHelp() {
    CopyBoardToScreen(*this);
    const platform::Rect panel = HelpPanel(*this);
    // Twice the size exactly: each pixel of "Info" a square of four, the frame as sharp.
    platform::AlphaCopy(DXDraw1.Screen(), panel, DXImageList1[imgInfo].Picture, HelpOpacity);
    WriteCentredLines(*this, panel.Top, HelpHeadingFont, HelpHeading);
    WriteCentredLines(*this, panel.Top, HelpFont, HelpLines);
}

void TForm1::HelpKey(uint16_t) { State = HelpLeftFrom; }
