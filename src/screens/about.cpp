// The about screen: five lines in Russian on the panel over the title picture.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "screens/Panel.h"
#include "screens/TitleScreens.h"

// Windows-1251 bytes, one per letter: the byte count places each line.
const std::array<std::string, 5> AboutLines = {
    "\xCF\xEE\xF1\xE2\xFF\xF9\xE0\xE5\xF2\xF1\xFF",           // Посвящается
    "\xF1\xF2\xF3\xE4\xE5\xED\xF2\xE0\xEC",                   // студентам
    "\xF4\xE0\xEA\xF3\xEB\xFC\xF2\xE5\xF2\xE0 \xC6\xD3\xD4",  // факультета ЖУФ
    "\xE8\xED\xF1\xF2\xE8\xF2\xF3\xF2\xE0 \xCB\xC8\xD0\xCD",  // института ЛИРН
    "-=You Torvek=-",
};

void TForm1::ShowAbout() {
    // The panel position and the title picture stay as the menu left them.
    State = gsAbout;
}

void TForm1::DrawAbout() {
    std::vector<PanelLine> lines;
    for (size_t i = 0; i < AboutLines.size(); ++i) lines.push_back({AboutLines[i], 20 * static_cast<int>(i + 1)});
    DrawPanelLines(*this, {12, false, 5}, lines);
}

void TForm1::AboutKey(uint16_t) { ShowMenu(); }
