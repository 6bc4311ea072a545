// The drawing canvas of a surface: lines, rectangles and text, with a font, pen and brush
// that keep their settings from one use to the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Surface;

struct CanvasFont {
    std::string Name = "Times New Roman";
    int Size = 12;  // points at 96 dots per inch: 12 points is a 16-pixel em
    bool Bold = false;
    uint32_t Color = 0;  // $BBGGRR
};

struct CanvasPen {
    uint32_t Color = 0;  // $BBGGRR
};

struct CanvasBrush {
    uint32_t Color = 0xFFFFFF;  // $BBGGRR
    bool Clear = false;         // a transparent brush: no background behind text, no fill
};

class Canvas {
public:
    explicit Canvas(Surface& surface) : surface_(surface) {}

    CanvasFont Font;
    CanvasPen Pen;
    CanvasBrush Brush;

    void MoveTo(int x, int y);
    // A one-pixel line in the pen colour from the current point; the end point is not drawn.
    void LineTo(int x, int y);
    // Outline in the pen colour, inside in the brush colour (unless the brush is clear);
    // the right and bottom edges are excluded.
    void Rectangle(int left, int top, int right, int bottom);
    // Text placed by its top-left corner. The bytes are Windows-1251 characters.
    void TextOut(int x, int y, const std::string& text);
    // The same for text of UTF-8 bytes (a name the player typed): a byte that starts no
    // character, and a character the fonts have no room for, shows as U+FFFD.
    void TextOutUtf8(int x, int y, const std::string& text);
    // Width in pixels of text in the current font.
    int TextWidth(const std::string& text);
    int TextWidthUtf8(const std::string& text);
    // Ends a use of the canvas.
    void Release() {}

private:
    void DrawWide(int x, int y, std::u16string wide);

    Surface& surface_;
    int penX_ = 0;
    int penY_ = 0;
};

// Finds the font files of these families, regular and bold, once for the run, so that no
// frame waits on the font configuration (the packaged faces first, fontconfig for the rest).
// Error: std::bad_alloc ("Out of memory") when the memory fontconfig needs is not there.
void ResolveFonts(const std::vector<std::string>& families);

}  // namespace platform
