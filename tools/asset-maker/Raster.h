// A small drawing toolkit over Image: blends, antialiased discs, lines and rounded boxes,
// bevels, and a box filter to draw sprites at a larger scale and reduce them.
#pragma once

#include <functional>

#include "Image.h"

namespace maker {

void Blend(Image& image, int x, int y, Color color, float alpha);
// Right and bottom edges excluded.
void FillRect(Image& image, int left, int top, int right, int bottom, Color color);
void FillVerticalGradient(Image& image, int left, int top, int right, int bottom, Color upper, Color lower);

// Blends color over every pixel of the box whose centre has coverage > 0; coverage is
// asked at pixel centres (x + 0.5, y + 0.5) and clamped to 0..1.
void PaintCoverage(Image& image, float left, float top, float right, float bottom,
                   const std::function<float(float, float)>& coverage, Color color);

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1);
// Signed distance to a rounded box (negative inside).
float RoundBoxDistance(float px, float py, float left, float top, float right, float bottom, float radius);

void FillDisc(Image& image, float cx, float cy, float radius, Color color, float alpha = 1);
void DrawLine(Image& image, float x0, float y0, float x1, float y1, float width, Color color, float alpha = 1);
void FillRoundBox(Image& image, float left, float top, float right, float bottom, float radius, Color color,
                  float alpha = 1);
// A raised (or, with light and dark swapped, sunken) frame of the given width inside the box.
void Bevel(Image& image, int left, int top, int right, int bottom, int width, Color light, Color dark);

// Averages factor x factor blocks: sprites are drawn large and reduced for smooth edges.
Image Reduce(const Image& image, int factor);
// Pixels darker than the threshold become pure black, the sprites' transparent colour,
// so that no dim smear is drawn around a sprite.
void KeyDarkToBlack(Image& image, float threshold);

}  // namespace maker
