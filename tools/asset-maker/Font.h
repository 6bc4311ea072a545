// Our own stroke font for the captions and labels drawn into the images: each glyph is a
// few polylines, and text is painted from its distance to them, so it is smooth at any size.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace maker {

struct Segment {
    float X0, Y0, X1, Y1;
};

// Text laid out in pixels: its centre-line segments and its extent along the baseline.
struct TextShape {
    std::vector<Segment> Segments;
    float Left = 0, Right = 0;
};

struct TextStyle {
    float CapHeight = 10;   // pixels from the baseline to the top of a capital
    float Tracking = 2.4f;  // gap between letters, in tenths of the cap height
    float Slant = 0;        // horizontal shift per pixel of height (italic)
};

// Letters that the font does not know are laid out as a space.
TextShape LayoutText(const std::string& text, float x, float baseline, const TextStyle& style);
float TextWidth(const std::string& text, const TextStyle& style);

// Distances from every pixel centre of the image to the text's centre line, capped at reach.
std::vector<float> DistanceField(const TextShape& shape, int width, int height, float reach);

// Paints the text with a stroke of the given width (pixels).
void DrawText(Image& image, const std::string& text, float x, float baseline, const TextStyle& style, float stroke,
              Color color, float alpha = 1);

}  // namespace maker
