// The canvas of a surface: one-pixel lines without their end point, rectangles with the
// right and bottom edges excluded, and text blended in the font colour.
#include "Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "DrawList.h"
#include "Fonts.h"
#include "Surface.h"

namespace platform {

namespace {

// Coverage this close to full is drawn in the plain font colour: it would round to that
// colour on black anyway, and so a text's solid pixels do not depend on what lies under it.
constexpr int solidCoverage = 248;

}  // namespace

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    uint16_t raw = ColorToRaw(Pen.Color);
    int x0 = penX_, y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (x0 == x && y0 == y) return;
    if (y0 == y) {  // the grid lines: whole rows at once
        surface_.FillRect(Rect{std::min(x0, x + 1), y, std::max(x0 + 1, x), y + 1}, raw);
        return;
    }
    if (x0 == x) {
        surface_.FillRect(Rect{x, std::min(y0, y + 1), x + 1, std::max(y0 + 1, y)}, raw);
        return;
    }
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int error = dx + dy;
    while (x0 != x || y0 != y) {
        if (x0 >= 0 && y0 >= 0 && x0 < surface_.Width() && y0 < surface_.Height()) surface_.SetPixel(x0, y0, raw);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    if (!Brush.Clear) surface_.FillRect(Rect{left + 1, top + 1, right - 1, bottom - 1}, ColorToRaw(Brush.Color));
    uint16_t pen = ColorToRaw(Pen.Color);
    surface_.FillRect(Rect{left, top, right, top + 1}, pen);
    surface_.FillRect(Rect{left, bottom - 1, right, bottom}, pen);
    surface_.FillRect(Rect{left, top, left + 1, bottom}, pen);
    surface_.FillRect(Rect{right - 1, top, right, bottom}, pen);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    // Every character advances at least one pixel, so the ones past this count start beyond
    // the right edge: a line of any length costs only what can be seen.
    const int64_t reach = static_cast<int64_t>(surface_.Width()) - x;
    if (reach <= 0 || y >= surface_.Height()) return;
    const auto visible = static_cast<size_t>(reach);
    DrawWide(x, y, FromWindows1251(text.size() > visible ? text.substr(0, visible) : text));
}

void Canvas::TextOutUtf8(int x, int y, const std::string& text) {
    if (x >= surface_.Width() || y >= surface_.Height()) return;
    DrawWide(x, y, FromUtf8(text));
}

void Canvas::DrawWide(int x, int y, std::u16string wide) {
    const int64_t reach = static_cast<int64_t>(surface_.Width()) - x;
    if (reach <= 0 || y >= surface_.Height()) return;
    if (wide.size() > static_cast<size_t>(reach)) wide.resize(CharactersWithin(Font, wide, static_cast<int>(reach)));
    std::shared_ptr<const TextMask> mask = RenderText(Font, wide);
    if (!mask) return;
    if (!Brush.Clear) surface_.FillRect(Rect{x, y, x + mask->Width, y + mask->Height}, ColorToRaw(Brush.Color));
    DrawCall call;
    call.Kind = DrawKind::Text;
    DrawArgs& args = call.Args;
    args.Place = Rect{x, y, x, y};
    args.Raw = ColorToRaw(Font.Color);
    args.Bounds =
        Intersection(Rect{x, y, x + mask->Width, y + mask->Height}, Rect{0, 0, surface_.Width(), surface_.Height()});
    args.Mask = std::move(mask);
    surface_.Perform(call, DrawingAccess{});
}

void TextArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key) {
    const TextMask& mask = *call.Mask;
    const int x = call.Place.Left, y = call.Place.Top;
    const uint16_t solid = call.Raw;
    uint8_t red, green, blue;
    RawToRgb(solid, red, green, blue);
    for (int row = area.Top - y; row < area.Bottom - y; ++row) {
        const uint8_t* coverage = mask.Coverage.data() + static_cast<size_t>(row) * mask.Width;
        uint16_t* pixels = target.DrawingRow(y + row, key);
        for (int col = area.Left - x; col < area.Right - x; ++col) {
            int a = coverage[col];
            if (a == 0) continue;
            if (a >= solidCoverage) {
                pixels[x + col] = solid;
                continue;
            }
            uint8_t r, g, b;
            RawToRgb(pixels[x + col], r, g, b);
            pixels[x + col] = Rgb565(static_cast<uint8_t>((red * a + r * (255 - a)) / 255),
                                     static_cast<uint8_t>((green * a + g * (255 - a)) / 255),
                                     static_cast<uint8_t>((blue * a + b * (255 - a)) / 255));
        }
    }
}

int Canvas::TextWidth(const std::string& text) { return MeasureText(Font, FromWindows1251(text)); }

int Canvas::TextWidthUtf8(const std::string& text) { return MeasureText(Font, FromUtf8(text)); }

}  // namespace platform
