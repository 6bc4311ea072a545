// The board copy, the "Info" panel and centred text for the screens drawn over the board.
#include "screens/Panel.h"

#include "assets/AssetTables.h"

namespace {

constexpr int PanelOpacity = 100;

}  // namespace

void CopyBoardToScreen(TForm1& form) { form.DXDraw1.Screen().Draw(0, 0, *form.BoardSurface, true); }

void BlendInfoPanel(TForm1& form) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    const platform::Rect panel{form.PanelX, form.PanelY, form.PanelX + info.Width(), form.PanelY + info.Height()};
    platform::AlphaCopy(form.DXDraw1.Screen(), panel, info.Picture, PanelOpacity);
}

int CentredLeft(const std::string& text, int halfCharacter) {
    return platform::Display::Width / 2 - halfCharacter * static_cast<int>(text.size());
}
