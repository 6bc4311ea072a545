// Game progress: a new game, the start and end of a level, lives, score and game over.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "assets/TextHelpers.h"

namespace {

// Level is 8 bits wide; past this the game replays its last level instead of wrapping to
// a level 0 that would have no balls and no board.
constexpr uint8_t LastLevel = 255;

}  // namespace

void TForm1::SetBallCount(uint8_t Count) {
    Counter = Count;
    Balls.resize(Count);
}

void TForm1::NewGame() {
    Level = 0;
    Lives = 3;
    Score = 0;
    FilledCells = 0;
    ConsoleOn = false;
    ConsoleText.clear();
    NextLevel();
    Explosions->Clear();
}

void TForm1::NextLevel() {
    if (Level != LastLevel) ++Level;
    Lives = static_cast<uint8_t>(Lives + 2);  // wraps modulo 256
    Score += 10 * Level;
    SetBallCount(Level);
    PlaceBalls();
    TargetCells = InteriorCells - 25 * Counter;
    TargetText = DecimalText(PercentOfInterior(TargetCells)) + "%";
    PrepareBoard();
    Cross->Reset();
    State = gsPlay;
    DXWaveList1[sndMusic].Play();
    // Last, so that no motion tick sees a level only half set up.
    Timer2.SetEnabled(true);
}

void TForm1::LevelDone() {
    State = gsLevelDone;
    Counter = 0;  // the transition's animation counter from now on
    Timer2.SetEnabled(false);
}

void TForm1::GameOver() {
    DXWaveList1[sndGameOver].Play();
    State = gsGameOver;
    Counter = 100;  // the game-over animation counts down from here
    Timer2.SetEnabled(false);
}
