// The command console of the play screen.
#include "app/Form.h"

void TForm1::PlayKey(uint16_t) {}
