// Balls and the motion tick.
#include "app/Form.h"

void TForm1::Timer2Timer() {}
void TForm1::AmbientSounds() {}
void TForm1::PlaceBalls() {}
