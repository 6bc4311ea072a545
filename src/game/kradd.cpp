// Explosions.
#include "game/Kradd.h"

#include "app/Form.h"

void TKradd::Add(uint8_t, uint8_t) {}
void TKradd::DrawAndAdvance() {}
void TKradd::Remove(uint8_t) {}
void TKradd::Clear() { Count = 0; }
