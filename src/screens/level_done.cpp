// The level transition.
#include "app/Form.h"

void TForm1::DrawLevelDone() {}
