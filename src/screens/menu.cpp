// The title menu: the title picture, the framed black box, the two bobbing columns of
// balls, the four buttons and a line naming F1 and F2, with Up, Down, Enter and F1.
#include <cmath>
#include <numbers>

#include "app/Form.h"
#include "assets/AssetTables.h"
#include "platform/window/Input.h"
#include "screens/Help.h"
#include "screens/Panel.h"
#include "screens/TitleScreens.h"

// One copy for the program, kept between visits: ShowMenu does not reset them, the first
// frame after it overwrites them.
int32_t MenuAngleStep = -5;
int32_t MenuWaveAngle = 0;

namespace {

constexpr int MenuPairs = 24;
constexpr int MenuButtons = 4;

double Radians(int32_t degrees) { return degrees * std::numbers::pi / 180.0; }

int RoundedTimes(double factor, double value) { return static_cast<int>(std::lround(factor * value)); }

}  // namespace

int32_t WrapAngle(int32_t a, int32_t b, int32_t limit) {
    const int32_t s = a + b;
    return s > limit ? s - limit : s;  // reduced once only: 360 + 480 stays 480 above 360
}

MenuBallPair MenuBallPosition(int pair, int32_t counter, int32_t waveAngle) {
    const double theta = Radians(WrapAngle(waveAngle, 20 * pair, 360));
    const int top = 20 * (pair - 1);
    MenuBallPair balls;
    balls.AX = 100 + RoundedTimes(40, std::sin(theta));
    balls.AY = top + RoundedTimes(30, std::cos(Radians(counter)));
    balls.BX = 100 + RoundedTimes(40, std::cos(theta));
    balls.BY = top + RoundedTimes(30, std::cos(Radians(waveAngle)));
    return balls;
}

void TForm1::ShowMenu() {
    MenuIndex = 1;
    State = gsMenu;
    Counter = 0;
    LoadPicture(LogoPath);
    const PanelCorner panel = CentredPanel(*this);
    PanelX = panel.X;
    PanelY = panel.Y;
    DXWaveList1[sndMusic].Stop();
    DXWaveList1[sndHeliLoop].Stop();
}

void TForm1::DrawMenu() {
    platform::Surface& screen = DXDraw1.Screen();
    const platform::ImageItem& info = DXImageList1[imgInfo];
    screen.Fill(0);
    CopyBoardToScreen(*this);
    info.Draw(screen, PanelX, PanelY);
    screen.FillRect(platform::Rect{PanelX + 5, PanelY + 5, PanelX + info.Width() - 5, PanelY + info.Height() - 5}, 0);

    // Counter runs as a triangle wave 0..360 and back; MenuWaveAngle as a sawtooth.
    if (Counter == 360) {
        MenuAngleStep = -5;
    } else if (Counter == 0) {
        MenuAngleStep = 5;
    }
    Counter += MenuAngleStep;
    MenuWaveAngle = MenuAngleStep == 5 ? Counter : 360 - Counter;

    const platform::ImageItem& ball = DXImageList1[imgBall];
    for (int i = 1; i <= MenuPairs; ++i) {
        const MenuBallPair pair = MenuBallPosition(i, Counter, MenuWaveAngle);
        ball.Draw(screen, pair.AX, pair.AY);
        ball.Draw(screen, pair.BX, pair.BY);
    }

    for (int i = 1; i <= MenuButtons; ++i) {
        // Each button is centred by its own image: the highlighted one may be wider.
        const platform::ImageItem& button = DXImageList2[i == MenuIndex ? 2 * i - 1 : 2 * i - 2];
        button.Draw(screen, platform::Display::Width / 2 - button.Width() / 2, PanelY + 25 * i);
    }

    // Under the panel, over the bright water between the ball columns and the island.
    WriteCentredLines(*this, PanelY + info.Height() + 10, HelpFont, {{MenuKeysHint, 0}});
}

void TForm1::MenuKey(uint16_t Key) {
    switch (Key) {
        case platform::vkReturn:
            switch (MenuIndex) {
                case 1: NewGame(); break;
                case 2: ShowOptions(); break;
                case 3: ShowAbout(); break;
                case 4:
                    // No frame may follow: the program ends here, nothing is saved.
                    Timer1.SetEnabled(false);
                    Terminate();
                default: break;
            }
            break;
        case platform::vkUp: StepMenuCursor(*this, -1, MenuButtons); break;
        case platform::vkDown: StepMenuCursor(*this, +1, MenuButtons); break;
        case platform::vkF1: ShowHelp(); break;
        case platform::vkF2: ShowBestGames(); break;
        default: break;
    }
}
