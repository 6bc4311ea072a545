// The pause dialog.
#include "app/Form.h"

void TForm1::Pause() {}
void TForm1::DrawPause() {}
void TForm1::PauseKey(uint16_t) {}
