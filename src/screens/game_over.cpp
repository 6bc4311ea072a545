// The game-over screen.
#include "app/Form.h"

void TForm1::DrawGameOver() {}
void TForm1::GameOverKey(uint16_t) {}
