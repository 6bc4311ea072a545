// The title menu.
#include "app/Form.h"
#include "assets/AssetTables.h"

void TForm1::ShowMenu() {
    MenuIndex = 1;
    State = gsMenu;
    Counter = 0;
    LoadPicture(LogoPath);
}
void TForm1::DrawMenu() {
    DXDraw1.Screen().Fill(0);
    DXDraw1.Screen().Draw(0, 0, *BoardSurface, true);
}
void TForm1::MenuKey(uint16_t) {}

int32_t WrapAngle(int32_t a, int32_t b, int32_t limit) {
    int32_t s = a + b;
    return s > limit ? s - limit : s;
}
