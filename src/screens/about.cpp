// The about screen.
#include "app/Form.h"

void TForm1::ShowAbout() {}
void TForm1::DrawAbout() {}
void TForm1::AboutKey(uint16_t) {}
