// The title menu's animation and the about screen's lines, shared by their screens and
// their tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// a + b, reduced once by limit when greater than limit.
int32_t WrapAngle(int32_t a, int32_t b, int32_t limit);

// The title menu's animation (screens/menu.cpp): degrees added to Counter each frame,
// and the phase of the ball columns.
extern int32_t MenuAngleStep;
extern int32_t MenuWaveAngle;

// Top-left corners of the two balls of pair 1..24 of the title menu's columns.
struct MenuBallPair {
    int AX = 0, AY = 0, BX = 0, BY = 0;
};
MenuBallPair MenuBallPosition(int pair, int32_t counter, int32_t waveAngle);

// The about screen's five lines (screens/about.cpp), Windows-1251 bytes.
extern const std::array<std::string, 5> AboutLines;
