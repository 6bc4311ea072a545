// The board copy, the "Info" panel and its place, centred text and the menu cursor.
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

PanelCorner CentredPanel(const TForm1& form) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    return {platform::Display::Width / 2 - info.Width() / 2, platform::Display::Height / 2 - info.Height() / 2};
}

void StepMenuCursor(TForm1& form, int step) {
    constexpr int Lines = 4;
    if (step < 0) {
        form.MenuIndex = form.MenuIndex == 1 ? Lines : form.MenuIndex - 1;
    } else {
        form.MenuIndex = form.MenuIndex == Lines ? 1 : form.MenuIndex + 1;
    }
    form.DXWaveList1[sndSelect].Play();
}

int CentredLeft(const std::string& text, int halfCharacter) {
    return platform::Display::Width / 2 - halfCharacter * static_cast<int>(text.size());
}
