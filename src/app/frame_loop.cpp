// The frame loop with the status bar, the play view, and key and mouse routing by screen.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "assets/TextHelpers.h"
#include "game/Motion.h"
#include "platform/draw/Canvas.h"
#include "screens/Panel.h"

namespace {

// Draws one frame of the screen that State selects and routes keys by the same State, while mouse
// presses count only during play. Each screen's drawing is followed by the status bar and then the
// flip, so a frame is shown complete.
constexpr uint32_t ConsoleColor = 0xFF0000;  // $BBGGRR blue

}  // namespace

void TForm1::Timer1Timer() {
    if (!DXDraw1.CanDraw()) return;
    switch (State) {
        case gsMenu: DrawMenu(); break;
        case gsPlay: DrawPlay(); break;
        case gsPause: DrawPause(); break;
        case gsAbout: DrawAbout(); break;
        case gsGameOver: DrawGameOver(); break;
        case gsLevelDone: DrawLevelDone(); break;
        case gsOptions: DrawOptions(); break;
        case gsBestGames: DrawBestGames(); break;
        case gsHelp: DrawHelp(); break;
        case gsNone: break;
    }
    DrawStatusBar();
    DXDraw1.Flip();
}

// Comes after the screen's own drawing, so the panel covers whatever that left from y 430 down.
void TForm1::DrawStatusBar() {
    platform::Surface& screen = DXDraw1.Screen();
    DXImageList1[imgPanel].Draw(screen, 0, 430);
    platform::Canvas& canvas = screen.GetCanvas();
    canvas.Brush.Clear = true;
    canvas.Font.Name = SerifFont;
    canvas.Font.Color = 0;
    canvas.Font.Bold = false;
    canvas.Font.Size = 12;
    // Shows the filled share and the level's target as one text, such as "40/75" for 40 percent
    // and a TargetText of "75".
    canvas.TextOut(50, 445, DecimalText(PercentOfInterior(FilledCells)) + "/" + TargetText);
    canvas.TextOut(180, 445, DecimalText(Lives));
    canvas.TextOut(335, 445, DecimalText(Level));
    canvas.TextOut(450, 445, DecimalText(Score));
    canvas.TextOut(580, 445, DecimalText(Timer1.FrameRate()));
    canvas.Release();
}

void TForm1::DrawPlay() {
    platform::Surface& screen = DXDraw1.Screen();
    CopyBoardToScreen(*this);
    const platform::ImageItem& ball = DXImageList1[imgBall];
    const int count = BallCount(*this);
    // The count is also held to the size of Balls, so a larger BallCount cannot read past the
    // array.
    for (int i = 0; i < count && i < static_cast<int>(Balls.size()); ++i) {
        ball.Draw(screen, Balls[i].X, Balls[i].Y);
    }
    // Explosions are drawn after the balls and so cover them where they overlap.
    Explosions->DrawAndAdvance();
    if (ConsoleOn) {
        platform::Canvas& canvas = screen.GetCanvas();
        canvas.Font.Name = SerifFont;
        canvas.Font.Bold = false;
        canvas.Font.Color = ConsoleColor;
        canvas.TextOut(20, 300, ">>>" + ConsoleText);
        canvas.Release();
    }
}

void TForm1::DXDraw1KeyDown(uint16_t Key) {
    switch (State) {
        case gsMenu: MenuKey(Key); break;
        case gsPlay: PlayKey(Key); break;
        case gsPause: PauseKey(Key); break;
        case gsAbout: AboutKey(Key); break;
        case gsGameOver: GameOverKey(Key); break;
        case gsLevelDone:
            // Shift is the slow-motion key: holding it as a level ends must not cut the
            // transition short.
            if (Key != platform::vkShift) NextLevel();
            break;
        case gsOptions: OptionsKey(Key); break;
        case gsBestGames: BestGamesKey(Key); break;
        case gsHelp: HelpKey(Key); break;
        case gsNone: break;
    }
}

void TForm1::DXDraw1TextInput(const std::string& Text) {
    if (State == gsBestGames) BestGamesText(Text);
}

void TForm1::DXDraw1MouseDown(platform::MouseButton Button, int32_t X, int32_t Y) {
    if (State != gsPlay) return;
    // The pixel is turned into a grid cell first, because the limits below and Launch work in
    // cells.
    const int32_t col = CellOfPixel(X);
    const int32_t row = CellOfPixel(Y);
    // The right and bottom borders pass here; the wall builder does not start on a wall.
    if (col < FirstInteriorColumn || col > LastColumn || row < FirstInteriorRow || row > LastRow) return;
    // Left launches a horizontal wall, and the right and middle buttons both launch a vertical
    // one.
    Cross->Launch(col, row, Button == platform::MouseButton::Left ? dirHorizontal : dirVertical);
}
