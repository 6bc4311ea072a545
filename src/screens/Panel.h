// Pieces shared by the screens: the board copy, the half-transparent "Info" panel, its
// centred place and its lines, the text placement by character count and the menu cursor.
#pragma once

#include <string>
#include <vector>

#include "app/Form.h"

// The board (or the title picture) at (0, 0); its black pixels keep the previous frame.
void CopyBoardToScreen(TForm1& form);
// The panels' opacity over the board, of 255.
constexpr int PanelOpacity = 100;
// "Info" blended over the screen at the panel position.
void BlendInfoPanel(TForm1& form);
// The pause, about and game-over screens: the board, the blended panel and black lines of
// FixedFont centred on the display, each `Top` pixels below PanelY. HalfCharacter is half
// a character's width at that size (CentredLeft).
struct PanelText {
    int Size = 0;
    bool Bold = false;
    int HalfCharacter = 0;
};
struct PanelLine {
    std::string Text;
    int Top = 0;
};
void DrawPanelLines(TForm1& form, const PanelText& font, const std::vector<PanelLine>& lines);
// The same lines alone, each `Top` pixels below top: the help screen and the menu's hint.
void WriteCentredLines(TForm1& form, int top, const PanelText& font, const std::vector<PanelLine>& lines);
// The top-left corner that centres the "Info" panel on the display.
struct PanelCorner {
    int X = 0, Y = 0;
};
PanelCorner CentredPanel(const TForm1& form);
// Moves MenuIndex one line up (step -1) or down (+1) among lines 1..lines, round the ends,
// and plays "Select". The menu has its buttons, the options screen its table's lines.
void StepMenuCursor(TForm1& form, int step, int lines);
// W div 2 - halfCharacter x length(text): centres a line whose characters are twice
// halfCharacter wide. The length is the byte count, one per letter in Windows-1251.
int CentredLeft(const std::string& text, int halfCharacter);
