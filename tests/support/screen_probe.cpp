// Screen reading for the tests: sprites, differences and shifted pattern rows.
#include <algorithm>
#include <sstream>

#include "platform/pictures/ImageList.h"
#include "support/ScreenProbe.h"

// Parts of the sprite beyond the screen's edges are skipped rather than counted as mismatches, so
// a sprite half off the screen, even at a negative x or y, still matches by its visible part.
bool SpriteAt(const platform::Surface& screen, const platform::Surface& sprite, int x, int y) {
    int seen = 0;
    for (int sy = 0; sy < sprite.Height(); ++sy) {
        const int py = y + sy;
        if (py < 0 || py >= screen.Height()) continue;
        for (int sx = 0; sx < sprite.Width(); ++sx) {
            const int px = x + sx;
            const uint16_t value = sprite.Pixel(sx, sy);
            if (value == 0 || px < 0 || px >= screen.Width()) continue;
            if (screen.Pixel(px, py) != value) return false;
            ++seen;
        }
    }
    // Without this count, a sprite wholly transparent or wholly off the screen would match
    // everywhere, as no pixel of it was compared.
    return seen > 0;
}

std::vector<Point> FindSprite(const platform::Surface& screen, const platform::Surface& sprite,
                              const platform::Rect& area) {
    // Corners come out top to bottom, then left to right.
    std::vector<Point> found;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (SpriteAt(screen, sprite, x, y)) found.push_back(Point{x, y});
    return found;
}

std::string Describe(const std::vector<Point>& points) {
    std::ostringstream out;
    for (const Point& p : points) out << "(" << p.X << ", " << p.Y << ") ";
    return out.str();
}

platform::Surface CopyOf(const platform::Surface& surface) {
    platform::Surface copy(surface.Width(), surface.Height());
    for (int y = 0; y < surface.Height(); ++y) std::copy_n(surface.Row(y), surface.Width(), copy.WriteRow(y));
    return copy;
}

Box Difference(const platform::Surface& a, const platform::Surface& b, const platform::Rect& area) {
    // The box starts inside out, so the first difference sets all four edges: one at (5, 7) gives
    // 5, 7, 5, 7. With none, Right stays -1 and Empty() holds.
    Box box;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x);
                box.Bottom = std::max(box.Bottom, y);
            }
    return box;
}

int CountDifferent(const platform::Surface& a, const platform::Surface& b, const platform::Rect& area) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
    return count;
}

void FillColumnPattern(platform::Surface& surface, int width, int height) {
    surface.SetSize(width, height);
    // The added 1 keeps column 0 from being black, which PatternShift skips.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface.SetPixel(x, y, static_cast<uint16_t>(1 + x));
}

bool PatternShift(const platform::Surface& screen, int y, int left, int patternWidth, int& shift) {
    bool any = false;
    for (int x = 0; x < screen.Width(); ++x) {
        const int v = screen.Pixel(x, y);
        if (v < 1 || v > patternWidth) continue;
        // With left 10, value 3 found at x = 14 gives 14 - 10 - 2 = 2: the row moved two pixels
        // right.
        const int d = x - left - (v - 1);
        // The first match sets shift and later ones must agree; on a disagreement shift keeps that
        // first value, and with no match it is left untouched.
        if (any && d != shift) return false;
        shift = d;
        any = true;
    }
    return any;
}

platform::Surface LoadShot(const std::string& path) {
    platform::Surface shot;
    // As a Surface, the shot can be given to the same probes as a live screen.
    shot.TakePicture(platform::LoadBmp(path));
    return shot;
}
