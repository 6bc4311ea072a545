// The motion tick's own helper beside the form's operations (game/motion.cpp): the number of
// balls in play, kept in the low 8 bits of Counter while playing.
#pragma once

#include <cstdint>

#include "app/Form.h"

inline uint8_t BallCount(const TForm1& form) { return static_cast<uint8_t>(form.Counter & 0xFF); }
