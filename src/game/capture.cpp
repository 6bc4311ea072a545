// The capture of regions without a ball.
#include "app/Form.h"

void TCross::Capture() {}
void TCross::Mark(int32_t, int32_t) {}
