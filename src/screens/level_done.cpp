// The level transition: the whole level picture, then a growing wave over the screen.
#include "app/Form.h"
#include "assets/AssetTables.h"

void TForm1::DrawLevelDone() {
    platform::Surface& screen = DXDraw1.Screen();
    screen.Fill(0);
    Counter += 3;
    if (Counter <= 100) {
        screen.Draw(0, 0, *PictureSurface, true);
    } else {
        // The size is fixed at 640 x 480, not taken from the display.
        const platform::Rect whole{0, 0, PictureSurface->Width(), PictureSurface->Height()};
        platform::WaveCopy(screen, 0, 0, 640, 480, *PictureSurface, whole, false, Counter - 100, 300 - Counter, 400);
    }
    // Counter runs 3, 6, ...: 99 is frame 33 and 282 frame 94.
    if (Counter == 99) DXWaveList1[sndLevel].Play();
    if (Counter == 282) NextLevel();
}
