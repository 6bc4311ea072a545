// Pieces shared by the screens drawn over the board: the board copy, the half-transparent
// "Info" panel and the text placement by character count.
#pragma once

#include <string>

#include "app/Form.h"

// The board (or the title picture) at (0, 0); its black pixels keep the previous frame.
void CopyBoardToScreen(TForm1& form);
// "Info" blended over the screen at the panel position, opacity 100 of 255.
void BlendInfoPanel(TForm1& form);
// W div 2 - halfCharacter x length(text): centres a line whose characters are twice
// halfCharacter wide. The length is the byte count, one per letter in Windows-1251.
int CentredLeft(const std::string& text, int halfCharacter);
