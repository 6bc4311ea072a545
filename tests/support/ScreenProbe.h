// Reading the screen in tests: where a sprite stands, which pixels changed, how far a
// row of a test pattern was shifted.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/Surface.h"

struct Point {
    int X = 0, Y = 0;
    bool operator==(const Point&) const = default;
};

struct Box {
    int Left = 100000, Top = 100000, Right = -1, Bottom = -1;  // inclusive
    bool Empty() const { return Right < 0; }
};

// Every opaque (non-zero) pixel of sprite that falls on the screen equals the screen's
// pixel there, and at least one does.
bool SpriteAt(const platform::Surface& screen, const platform::Surface& sprite, int x, int y);
// Every top-left corner within area (right and bottom excluded) where SpriteAt holds.
std::vector<Point> FindSprite(const platform::Surface& screen, const platform::Surface& sprite,
                              const platform::Rect& area);
std::string Describe(const std::vector<Point>& points);

platform::Surface CopyOf(const platform::Surface& surface);
// The pixels of area that differ between two surfaces of the same size.
Box Difference(const platform::Surface& a, const platform::Surface& b, const platform::Rect& area);
int CountDifferent(const platform::Surface& a, const platform::Surface& b, const platform::Rect& area);

// A test pattern whose pixel in column j is 1 + j on every row: no two columns alike,
// none black.
void FillColumnPattern(platform::Surface& surface, int width, int height);
// The shift of screen row y against a column pattern whose column 0 was meant to stand at
// x = left: pixel value v at x gives x - left - (v - 1). Only values 1..patternWidth
// count. Returns false when the row holds none or when they disagree.
bool PatternShift(const platform::Surface& screen, int y, int left, int patternWidth, int& shift);

// The surface as a 24-bit BMP file would read back: a shot of the script runner.
platform::Surface LoadShot(const std::string& path);
