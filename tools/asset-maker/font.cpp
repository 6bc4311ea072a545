// The stroke font's glyphs and the layout and painting of text. Glyph units: the baseline
// is y = 0, capitals and ascenders reach 10, the x-height is 7, descenders go to -3.
#include "Font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "Raster.h"

namespace maker {
namespace {

struct Point {
    float X, Y;
};
using Stroke = std::vector<Point>;
// Width is how far the pen moves on, without the gap between letters. It is 0 for a lone upright
// such as I, which then takes up only the tracking.
struct Glyph {
    float Width = 0;
    std::vector<Stroke> Strokes;
};

// An elliptic arc from angle a0 to a1 (degrees, counter-clockwise with y up).
Stroke Arc(float cx, float cy, float rx, float ry, float a0, float a1) {
    Stroke s;
    // About one step for every 9 degrees and at least two: a half circle gets 20 chords and a full
    // ring 40. When a1 is below a0 the step is negative and the arc runs clockwise.
    int steps = std::max(2, int(std::fabs(a1 - a0) / 9));
    for (int i = 0; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * float(i) / float(steps)) * std::numbers::pi_v<float> / 180;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}
// LayoutText links neighbouring points of a stroke, so joining two lists also draws a straight
// line from the last point of a to the first of b, unless the two coincide.
Stroke Join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The first and last points fall on the same spot, so the outline closes without an extra point.
Stroke Ring(float cx, float cy, float rx, float ry) { return Arc(cx, cy, rx, ry, 0, 360); }

void AddCapitals(std::map<char, Glyph>& g) {
    g['A'] = {7, {{{0, 0}, {3.5f, 10}, {7, 0}}, {{1.4f, 4}, {5.6f, 4}}}};
    // Both bowls meet the stem at height 5.2: the upper arc spans 7.6 plus and minus 2.4, the
    // lower one 2.6 plus and minus 2.6. The lower reaches x = 3.6 + 2.6 = 6.2, which is the
    // glyph's width.
    g['B'] = {6.2f,
              {Join(Join({{0, 5.2f}, {0, 10}, {3.4f, 10}}, Arc(3.4f, 7.6f, 2.4f, 2.4f, 90, -90)), {{0, 5.2f}}),
               Join(Join({{0, 5.2f}, {3.6f, 5.2f}}, Arc(3.6f, 2.6f, 2.6f, 2.6f, 90, -90)), {{0, 0}, {0, 5.2f}})}};
    g['C'] = {7, {Arc(3.8f, 5, 3.8f, 5, 45, 315)}};
    g['D'] = {7.4f, {Join(Join({{0, 0}, {0, 10}, {2.6f, 10}}, Arc(2.6f, 5, 4.8f, 5, 90, -90)), {{0, 0}})}};
    g['E'] = {6, {{{6, 10}, {0, 10}, {0, 0}, {6, 0}}, {{0, 5.2f}, {4.8f, 5.2f}}}};
    g['F'] = {6, {{{6, 10}, {0, 10}, {0, 0}}, {{0, 5.2f}, {4.8f, 5.2f}}}};
    // The arc stops at 360 degrees, the point (7.6, 5), and the joined points carry the line down
    // to 4.6 and then left as the crossbar.
    g['G'] = {7.6f, {Join(Arc(3.8f, 5, 3.8f, 5, 50, 360), {{7.6f, 4.6f}, {4.4f, 4.6f}})}};
    g['H'] = {7, {{{0, 0}, {0, 10}}, {{7, 0}, {7, 10}}, {{0, 5.2f}, {7, 5.2f}}}};
    g['I'] = {0, {{{0, 0}, {0, 10}}}};
    g['K'] = {6.5f, {{{0, 0}, {0, 10}}, {{6.5f, 10}, {0, 3.5f}}, {{2.2f, 5.6f}, {6.5f, 0}}}};
    g['L'] = {6, {{{0, 10}, {0, 0}, {6, 0}}}};
    g['M'] = {8.4f, {{{0, 0}, {0, 10}, {4.2f, 2.2f}, {8.4f, 10}, {8.4f, 0}}}};
    g['N'] = {7, {{{0, 0}, {0, 10}, {7, 0}, {7, 10}}}};
    g['O'] = {8, {Ring(4, 5, 4, 5)}};
    g['P'] = {6.2f, {Join(Join({{0, 0}, {0, 10}, {3.4f, 10}}, Arc(3.4f, 7.4f, 2.8f, 2.6f, 90, -90)), {{0, 4.8f}})}};
    g['R'] = {6.4f,
              {Join(Join({{0, 0}, {0, 10}, {3.4f, 10}}, Arc(3.4f, 7.4f, 2.8f, 2.6f, 90, -90)), {{0, 4.8f}}),
               {{3.2f, 4.8f}, {6.4f, 0}}}};
    // The upper arc ends at 270 degrees and the lower begins at 90, both at (3.1, 5). The second
    // then runs clockwise, which reverses the curve without a corner.
    g['S'] = {6.2f, {Join(Arc(3.1f, 7.5f, 3.0f, 2.5f, 20, 270), Arc(3.1f, 2.5f, 3.1f, 2.5f, 90, -160))}};
    g['T'] = {7, {{{0, 10}, {7, 10}}, {{3.5f, 10}, {3.5f, 0}}}};
    g['U'] = {7, {Join(Join({{0, 10}}, Arc(3.5f, 3.5f, 3.5f, 3.5f, 180, 360)), {{7, 10}})}};
    g['V'] = {7, {{{0, 10}, {3.5f, 0}, {7, 10}}}};
    g['W'] = {10, {{{0, 10}, {2.5f, 0}, {5, 7}, {7.5f, 0}, {10, 10}}}};
    g['X'] = {7, {{{0, 0}, {7, 10}}, {{0, 10}, {7, 0}}}};
    g['Y'] = {7, {{{0, 10}, {3.5f, 5}, {7, 10}}, {{3.5f, 5}, {3.5f, 0}}}};
}

void AddSmallLetters(std::map<char, Glyph>& g) {
    g['a'] = {6, {Ring(3, 3.5f, 3, 3.5f), {{6, 7}, {6, 0}}}};
    g['b'] = {6, {{{0, 10}, {0, 0}}, Ring(3, 3.5f, 3, 3.5f)}};
    g['c'] = {5.8f, {Arc(3.3f, 3.5f, 3.3f, 3.5f, 45, 315)}};
    g['d'] = {6, {Ring(3, 3.5f, 3, 3.5f), {{6, 10}, {6, 0}}}};
    g['e'] = {6.2f, {Join({{0.2f, 3.6f}, {6.2f, 3.6f}}, Arc(3.2f, 3.5f, 3.0f, 3.5f, 0, 315))}};
    g['f'] = {4.4f, {Join({{1.5f, 0}, {1.5f, 7.8f}}, Arc(3.6f, 7.8f, 2.1f, 2.2f, 180, 40)), {{0, 7}, {4, 7}}}};
    g['g'] = {6, {Ring(3, 3.5f, 3, 3.5f), Join({{6, 7}, {6, -0.8f}}, Arc(3, -0.8f, 3, 2.2f, 0, -160))}};
    g['h'] = {6, {{{0, 10}, {0, 0}}, Join(Arc(3, 4, 3, 3, 180, 0), {{6, 0}})}};
    // The dot is a stroke of two equal points: a segment of no length, which the distance painting
    // turns into a round spot as wide as the stroke.
    g['i'] = {0, {{{0, 7}, {0, 0}}, {{0, 9.4f}, {0, 9.4f}}}};
    g['k'] = {5.5f, {{{0, 10}, {0, 0}}, {{5.5f, 7}, {0, 2.6f}}, {{2.0f, 4.2f}, {5.5f, 0}}}};
    g['l'] = {0, {{{0, 10}, {0, 0}}}};
    g['m'] = {10,
              {{{0, 7}, {0, 0}},
               Join(Arc(2.5f, 4.5f, 2.5f, 2.5f, 180, 0), {{5, 0}}),
               Join(Arc(7.5f, 4.5f, 2.5f, 2.5f, 180, 0), {{10, 0}})}};
    g['n'] = {6, {{{0, 7}, {0, 0}}, Join(Arc(3, 4, 3, 3, 180, 0), {{6, 0}})}};
    g['o'] = {6.6f, {Ring(3.3f, 3.5f, 3.3f, 3.5f)}};
    g['p'] = {6, {{{0, 7}, {0, -3}}, Ring(3, 3.5f, 3, 3.5f)}};
    g['r'] = {4.6f, {{{0, 7}, {0, 0}}, Arc(3.4f, 3.9f, 3.4f, 3.1f, 180, 60)}};
    g['s'] = {5, {Join(Arc(2.5f, 5.25f, 2.4f, 1.75f, 25, 270), Arc(2.5f, 1.75f, 2.5f, 1.75f, 90, -155))}};
    g['t'] = {4, {Join({{1.4f, 9.3f}, {1.4f, 1.6f}}, Arc(3.2f, 1.6f, 1.8f, 1.6f, 180, 320)), {{0, 7}, {3.8f, 7}}}};
    g['u'] = {6, {Join(Join({{0, 7}}, Arc(3, 3, 3, 3, 180, 360)), {{6, 7}}), {{6, 7}, {6, 0}}}};
    g['v'] = {6, {{{0, 7}, {3, 0}, {6, 7}}}};
    g['w'] = {9, {{{0, 7}, {2.25f, 0}, {4.5f, 5}, {6.75f, 0}, {9, 7}}}};
    g['x'] = {6, {{{0, 0}, {6, 7}}, {{0, 7}, {6, 0}}}};
    g['y'] = {6, {{{0, 7}, {3, 0}}, {{6, 7}, {2, -2.2f}, {0.6f, -3}}}};
    g['z'] = {5.5f, {{{0, 7}, {5.5f, 7}, {0, 0}, {5.5f, 0}}}};
    // This entry must stay, because GlyphOf falls back on it for every character without a glyph
    // and at() would throw if it were gone.
    g[' '] = {3, {}};
}

std::map<char, Glyph> MakeGlyphs() {
    std::map<char, Glyph> g;
    AddCapitals(g);
    AddSmallLetters(g);
    return g;
}

// The table is built on the first call and kept until the program ends, so references to its
// glyphs stay valid between calls.
const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = MakeGlyphs();
    return glyphs;
}

// The lookup goes byte by byte, so a character of several UTF-8 bytes takes as many spaces.
// Digits, punctuation and the letters J, Q, Z, j and q have no glyph either.
const Glyph& GlyphOf(char c) {
    auto it = Glyphs().find(c);
    return it != Glyphs().end() ? it->second : Glyphs().at(' ');
}

}  // namespace

TextShape LayoutText(const std::string& text, float x, float baseline, const TextStyle& style) {
    TextShape shape;
    // One glyph unit is a tenth of the cap height, which is why Tracking can be added to the pen
    // unscaled: 2.4 at a cap height of 20 becomes 4.8 pixels.
    float scale = style.CapHeight / 10;
    float pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = GlyphOf(text[i]);
        for (const Stroke& stroke : glyph.Strokes) {
            // Flips y, since glyphs grow upwards and image rows downwards. The slant shifts a
            // point in proportion to its height, so points on the baseline stay put and descenders
            // lean the other way. With scale 2, baseline 100 and slant 0.2, the point (3, 10) at
            // pen 0 lands at (x + 10, 80).
            auto place = [&](Point p) {
                return Point{x + (pen + p.X + style.Slant * p.Y) * scale, baseline - p.Y * scale};
            };
            // The loop below needs two points to make a segment, so a single point is stored here
            // as a segment of no length.
            if (stroke.size() == 1) {
                Point p = place(stroke[0]);
                shape.Segments.push_back({p.X, p.Y, p.X, p.Y});
            }
            for (size_t k = 1; k < stroke.size(); ++k) {
                Point a = place(stroke[k - 1]), b = place(stroke[k]);
                shape.Segments.push_back({a.X, a.Y, b.X, b.Y});
            }
        }
        // No gap follows the last letter, so centred or right-aligned text is not pushed aside.
        // "Hi" measures 7 + 2.4 + 0 = 9.4 units, or 18.8 pixels at a cap height of 20.
        pen += glyph.Width + (i + 1 < text.size() ? style.Tracking : 0);
    }
    // The extent comes from the pen alone: neither the stroke's thickness nor the overhang of
    // slanted letters is included.
    shape.Left = x;
    shape.Right = x + pen * scale;
    return shape;
}

// With x at 0 the right end is the width itself; an empty text gives 0.
float TextWidth(const std::string& text, const TextStyle& style) { return LayoutText(text, 0, 0, style).Right; }

std::vector<float> DistanceField(const TextShape& shape, int width, int height, float reach) {
    // Starting from reach provides the cap: pixels that no segment comes near keep this value.
    std::vector<float> field(size_t(width) * height, reach);
    for (const Segment& s : shape.Segments) {
        // Only the box within reach of the segment is visited, as farther pixels could not fall
        // below the cap. Clipping to the image leaves an empty range for a segment wholly outside,
        // and the loops then do nothing.
        int x0 = std::max(0, int(std::floor(std::min(s.X0, s.X1) - reach)));
        int x1 = std::min(width - 1, int(std::ceil(std::max(s.X0, s.X1) + reach)));
        int y0 = std::max(0, int(std::floor(std::min(s.Y0, s.Y1) - reach)));
        int y1 = std::min(height - 1, int(std::ceil(std::max(s.Y0, s.Y1) + reach)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float d = SegmentDistance(x + 0.5f, y + 0.5f, s.X0, s.Y0, s.X1, s.Y1);
                float& f = field[size_t(y) * width + x];
                // Keeping the nearest distance merges crossing and joined strokes into one shape,
                // so a half-transparent text is not darker where they overlap.
                f = std::min(f, d);
            }
    }
    return field;
}

void DrawText(Image& image, const std::string& text, float x, float baseline, const TextStyle& style, float stroke,
              Color color, float alpha) {
    TextShape shape = LayoutText(text, x, baseline, style);
    // The reach must exceed stroke / 2 + 0.5, the distance at which coverage ends; otherwise
    // pixels left at the cap would be painted as well.
    std::vector<float> field = DistanceField(shape, image.Width, image.Height, stroke + 2);
    for (int y = 0; y < image.Height; ++y)
        for (int xx = 0; xx < image.Width; ++xx) {
            // The edge fades over one pixel centred on the stroke's border. For a stroke of 3,
            // coverage is 1 up to a distance of 1, 0.5 at 1.5 and 0 from 2 on. A stroke thinner
            // than 1 never reaches full coverage and looks fainter instead.
            float coverage = Clamp01(stroke / 2 + 0.5f - field[size_t(y) * image.Width + xx]);
            if (coverage > 0) Blend(image, xx, y, color, coverage * alpha);
        }
}

}  // namespace maker
