// The board copy, the "Info" panel and its place, centred text and the menu cursor.
#include "screens/Panel.h"

#include "assets/AssetTables.h"
#include "platform/draw/Canvas.h"

void CopyBoardToScreen(TForm1& form) { form.DXDraw1.Screen().Draw(0, 0, *form.BoardSurface, true); }

// Reads the stored PanelX and PanelY, which ShowMenu sets, and does not centre the panel again.
void BlendInfoPanel(TForm1& form) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    const platform::Rect panel{form.PanelX, form.PanelY, form.PanelX + info.Width(), form.PanelY + info.Height()};
    platform::AlphaCopy(form.DXDraw1.Screen(), panel, info.Picture, PanelOpacity);
}

void DrawPanelLines(TForm1& form, const PanelText& font, const std::vector<PanelLine>& lines) {
    CopyBoardToScreen(form);
    BlendInfoPanel(form);
    WriteCentredLines(form, form.PanelY, font, lines);
}

void WriteCentredLines(TForm1& form, int top, const PanelText& font, const std::vector<PanelLine>& lines) {
    platform::Canvas& canvas = form.DXDraw1.Screen().GetCanvas();
    // The menu's line comes before the status bar in the first frame, which would leave the
    // brush transparent only after it.
    canvas.Brush.Clear = true;
    canvas.Font.Name = FixedFont;
    canvas.Font.Size = font.Size;
    canvas.Font.Bold = font.Bold;
    canvas.Font.Color = 0;  // black, as the status bar leaves it
    for (const PanelLine& line : lines)
        canvas.TextOut(CentredLeft(line.Text, font.HalfCharacter), top + line.Top, line.Text);
    canvas.Release();
}

PanelCorner CentredPanel(const TForm1& form) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    return {platform::Display::Width / 2 - info.Width() / 2, platform::Display::Height / 2 - info.Height() / 2};
}

void StepMenuCursor(TForm1& form, int step, int lines) {
    if (step < 0) {
        form.MenuIndex = form.MenuIndex == 1 ? lines : form.MenuIndex - 1;
    } else {
        form.MenuIndex = form.MenuIndex == lines ? 1 : form.MenuIndex + 1;
    }
    form.DXWaveList1[sndSelect].Play();
}

// "Game over!!!" has 12 bytes, so with halfCharacter 6 it starts 72 pixels left of the middle.
// Text wider than the display gives a negative left.
int CentredLeft(const std::string& text, int halfCharacter) {
    return platform::Display::Width / 2 - halfCharacter * static_cast<int>(text.size());
}
