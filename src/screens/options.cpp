// The options screen.
#include "app/Form.h"

void TForm1::ShowOptions() {}
void TForm1::DrawOptions() {}
void TForm1::OptionsKey(uint16_t) {}
void TForm1::ToggleDisplayMode() {}
