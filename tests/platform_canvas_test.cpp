// The canvas: lines leave out their end point, rectangles their right and bottom edges,
// and text draws in the font colour at 96 dpi, Cyrillic bytes included.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/Canvas.h"
#include "platform/draw/Surface.h"
#include "support/SurfaceText.h"

namespace {

using platform::Surface;

// '.' for 0, 'g' for the grid's grey, 'G' for the board's green, '?' for any other value.
std::string Picture(const Surface& surface) {
    // The comparison is on raw 16-bit pixels, so each colour goes through ColorToRaw first. A
    // value outside the three expected ones shows as '?', which makes a wrong colour stand out in
    // the failure text instead of passing for background.
    return SurfaceText(surface, [](uint16_t v) {
        return v == 0                                ? '.'
               : v == platform::ColorToRaw(0x808080) ? 'g'
               : v == platform::ColorToRaw(0x29AA42) ? 'G'
                                                     : '?';
    });
}

// Each case is one MoveTo and one LineTo on a 5 x 4 surface. From (0, 1) to (3, 1) sets columns 0,
// 1 and 2; from (4, 1) to (1, 1) sets 4, 3 and 2, so it is the end given to LineTo that stays out,
// not the right-hand one. A line from -2 to 9 is cut to columns 0 to 4.
TEST(Canvas, LinesLeaveOutTheirEndPoint) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        const char* expected;
    } cases[] = {
        {"rightwards", 0, 1, 3, 1, ".....\nggg..\n.....\n.....\n"},
        {"leftwards", 4, 1, 1, 1, ".....\n..ggg\n.....\n.....\n"},
        {"downwards", 2, 0, 2, 3, "..g..\n..g..\n..g..\n.....\n"},
        {"diagonal", 0, 0, 3, 3, "g....\n.g...\n..g..\n.....\n"},
        {"clipped", -2, 3, 9, 3, ".....\n.....\n.....\nggggg\n"},
        {"a point", 1, 1, 1, 1, ".....\n.....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        // A new surface for each case keeps earlier lines out of the picture.
        Surface surface(5, 4);
        auto& canvas = surface.GetCanvas();
        canvas.Pen.Color = 0x808080;
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
        EXPECT_EQ(Picture(surface), c.expected) << "case: " << c.name;
    }
}

TEST(Canvas, LinesContinueFromTheirEndPoint) {
    Surface surface(4, 3);
    auto& canvas = surface.GetCanvas();
    canvas.Pen.Color = 0x808080;
    canvas.MoveTo(0, 0);
    // This sets columns 0 to 2 of the top row and leaves the pen at (3, 0). The next call starts
    // there, setting (3, 0) and (3, 1) but not its own end, (3, 2).
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 2);
    EXPECT_EQ(Picture(surface), "gggg\n...g\n....\n");  // the corner is the second line's start
}

TEST(Canvas, RectangleOutlinesInThePenAndFillsInTheBrush) {
    Surface surface(6, 5);
    auto& canvas = surface.GetCanvas();
    canvas.Pen.Color = 0x808080;
    canvas.Brush.Color = 0x29AA42;
    // The right and bottom edges are exclusive, so this covers columns 1 to 4 and rows 0 to 3. The
    // outline takes the rim, which leaves columns 2 and 3 of rows 1 and 2 for the brush.
    canvas.Rectangle(1, 0, 5, 4);
    EXPECT_EQ(Picture(surface),
              ".gggg.\n"
              ".gGGg.\n"
              ".gGGg.\n"
              ".gggg.\n"
              "......\n");
    Surface clear(4, 4);
    clear.GetCanvas().Pen.Color = 0x808080;
    // With a clear brush only the outline is drawn, so the middle pixel (1, 1) keeps its 0.
    clear.GetCanvas().Brush.Clear = true;
    clear.GetCanvas().Rectangle(0, 0, 3, 3);
    EXPECT_EQ(Picture(clear), "ggg.\ng.g.\nggg.\n....\n");
}

// Bounds of the pixels that are not 0, with Right and Bottom one past the last. The starting
// values lie beyond any real coordinate, so the first pixel found replaces all four. With a Count
// of 0 they mean nothing.
struct InkBox {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1, Count = 0, InFontColour = 0;
};

// Any nonzero pixel counts as ink, so the surface must be black behind the text, and the text
// itself must not be black.
InkBox InkOf(const Surface& surface, uint16_t fontRaw) {
    InkBox box;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            uint16_t v = surface.Pixel(x, y);
            if (v == 0) continue;
            box.Left = std::min(box.Left, x);
            // One past the pixel: ink in column 7 alone gives Left 7 and Right 8, a width of 1.
            box.Right = std::max(box.Right, x + 1);
            box.Top = std::min(box.Top, y);
            box.Bottom = std::max(box.Bottom, y + 1);
            ++box.Count;
            if (v == fontRaw) ++box.InFontColour;
        }
    return box;
}

TEST(Canvas, TextDrawsInTheFontColourAtNinetySixDpi) {
    Surface surface(200, 40);
    auto& canvas = surface.GetCanvas();
    canvas.Font.Name = "Times New Roman";
    canvas.Font.Size = 12;
    canvas.Font.Color = 0x0000FF;  // red
    // Without a filled text box, the ink measured below is that of the glyphs alone.
    canvas.Brush.Clear = true;
    canvas.TextOut(10, 5, "HIJ");
    InkBox ink = InkOf(surface, platform::ColorToRaw(0x0000FF));
    // An assertion that stops the test, because the bounds checked below are meaningless without
    // ink.
    ASSERT_GT(ink.Count, 0) << "no text drawn";
    EXPECT_GT(ink.InFontColour, 0);
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 5);
    // Capitals of a 16-pixel em stand about 11 pixels tall (at 72 dpi they would be 8).
    EXPECT_GE(ink.Bottom - ink.Top, 10);
    EXPECT_LE(ink.Bottom - ink.Top, 13);
    int width = canvas.TextWidth("HIJ");
    // The advance width and the ink need not end on the same column, since glyphs carry space at
    // their sides; hence the few pixels of play.
    EXPECT_GE(ink.Right - 10, width - 3);
    EXPECT_LE(ink.Right - 10, width + 1);
}

TEST(Canvas, BoldCourierNewAt15PointsIs12PixelsACharacter) {
    Surface surface(10, 10);
    auto& canvas = surface.GetCanvas();
    canvas.Font.Name = "Courier New";
    canvas.Font.Size = 15;
    canvas.Font.Bold = true;
    // 15 points is a 20-pixel em; Courier's advance is 0.6 em: 12 pixels a character.
    EXPECT_EQ(canvas.TextWidth("ESC - exit"), 120);
    // Equal widths for a narrow and a wide letter show that a fixed-pitch face was really used.
    EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("WWWW"));
}

TEST(Canvas, CyrillicBytesRenderAsGlyphs) {
    Surface surface(200, 40);
    auto& canvas = surface.GetCanvas();
    canvas.Font.Name = "Courier New";
    canvas.Font.Color = 0xFFFFFF;
    canvas.Brush.Clear = true;
    // "Посвящается" in Windows-1251, one byte a character.
    const std::string text = "\xCF\xEE\xF1\xE2\xFF\xF9\xE0\xE5\xF2\xF1\xFF";
    // Eleven bytes must measure as eleven characters of the fixed-pitch font.
    EXPECT_EQ(canvas.TextWidth(text), 11 * canvas.TextWidth("a"));
    canvas.TextOut(0, 0, text);
    InkBox ink = InkOf(surface, 0xFFFF);
    EXPECT_GT(ink.Count, 50);
    EXPECT_GT(ink.Right, 100);  // every character drew, none fell back to nothing
}

TEST(Canvas, ABrushFillsTheTextBoxFirst) {
    Surface surface(100, 40);
    auto& canvas = surface.GetCanvas();
    canvas.Font.Color = 0;
    canvas.Brush.Clear = false;
    canvas.Brush.Color = 0x29AA42;
    canvas.TextOut(5, 5, "x");
    // The corner of the text box is at (5, 5), where a small x has no ink, so the brush shows
    // there. Column 4 is just outside the box and stays 0.
    EXPECT_EQ(surface.Pixel(5, 5), platform::ColorToRaw(0x29AA42));
    EXPECT_EQ(surface.Pixel(4, 5), 0);
}

// Tries an unknown family, then the same with a size of 0. Nothing is asked of the pixels, only
// that the calls return and the width is not negative.
TEST(Canvas, AFontThatCannotBeFoundDoesNotCrash) {
    Surface surface(100, 40);
    auto& canvas = surface.GetCanvas();
    canvas.Font.Name = "No Such Font At All";
    canvas.Font.Color = 0xFFFFFF;
    canvas.TextOut(0, 0, "Abc");
    canvas.Font.Size = 0;
    canvas.TextOut(0, 0, "Abc");
    EXPECT_GE(canvas.TextWidth("Abc"), 0);
}

}  // namespace
