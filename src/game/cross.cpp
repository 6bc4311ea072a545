// The wall builder.
#include "game/Cross.h"

#include "app/Form.h"

void TCross::Reset() {
    PlusLength = -1;
    MinusLength = -1;
    Direction = dirNone;
}
void TCross::Launch(int32_t, int32_t, uint8_t) {}
void TCross::Step() {}
void TCross::Hit(uint8_t, uint8_t) {}
void TCross::GrowHorizontal() {}
void TCross::GrowVertical() {}
void TCross::StopArm(uint8_t, uint8_t, uint8_t, bool) {}
