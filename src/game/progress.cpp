// Game progress: new game, levels, lives and score.
#include "app/Form.h"

void TForm1::SetBallCount(uint8_t Count) {
    Counter = Count;
    Balls.resize(Count);
}
void TForm1::NewGame() {}
void TForm1::NextLevel() {}
void TForm1::LevelDone() {}
void TForm1::GameOver() {}
