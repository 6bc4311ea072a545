// The icon's picture, drawn at each size with strokes and margins rounded to whole pixels,
// and its files: the desktop's PNGs and the window icon's BMP.
#include "Icon.h"

#include <algorithm>
#include <cmath>

#include "FileWriters.h"
#include "Raster.h"

namespace maker {
namespace {

struct Point {
    float X, Y;
};

// Signed distance to a closed polygon (negative inside), by the even-odd rule.
float PolygonDistance(float px, float py, const std::vector<Point>& points) {
    float distance = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        distance = std::min(distance, SegmentDistance(px, py, a.X, a.Y, b.X, b.Y));
        if ((a.Y > py) != (b.Y > py) && px < (b.X - a.X) * (py - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
    return inside ? -distance : distance;
}

// The picture's parts at one size, in pixels.
struct IconLayout {
    float Size;
    float Inset, Radius, Border;     // the board tile
    float Rule;                      // grid rule width; 0 for none
    std::vector<Point> Wall;         // a bar with an arrow head at each end
    float Outline;                   // dark edge round the wall and the ball
    float BallX, BallY, BallRadius;  // the ball
};

IconLayout LayoutFor(int size) {
    float s = float(size);
    IconLayout l{};
    l.Size = s;
    l.Inset = std::floor(s / 32);
    l.Radius = std::max(4.0f, std::round(s * 0.16f));
    l.Border = std::max(1.0f, std::round(s / 40));
    l.Rule = s >= 48 ? std::max(1.0f, std::round(s / 128)) : 0;
    // No dark edges at 16 pixels: there they would leave no gap between the wall and the ball.
    l.Outline = s >= 32 ? std::max(1.0f, std::round(s / 48)) : 0;
    // A vertical wall left of the middle: a bar at least 3 pixels wide, its arms growing up
    // and down, each ending in a head that is wider than the bar.
    float left = std::round(s * 0.2f), right = left + std::max(3.0f, std::round(s * 0.14f));
    float head = std::max(1.0f, std::round(s * 0.07f));
    float top = std::round(s * 0.30f), bottom = std::round(s * 0.72f);
    float tip = std::max(2.0f, std::round(s * 0.13f));
    float mid = (left + right) / 2;
    l.Wall = {{left, top},     {left - head, top},     {mid, top - tip},    {right + head, top},   {right, top},
              {right, bottom}, {right + head, bottom}, {mid, bottom + tip}, {left - head, bottom}, {left, bottom}};
    l.BallRadius = std::max(3.0f, s * 0.19f);
    l.BallX = std::round(s * 0.71f);
    l.BallY = std::round(s * 0.38f);
    return l;
}

// Premultiplied colour and coverage of one sample point.
struct Paint {
    Color C;
    float A = 0;
    void Over(Color color, float alpha) {
        C = color * alpha + C * (1 - alpha);
        A = alpha + A * (1 - alpha);
    }
};

Color BallShade(float dx, float dy) {
    // The game's ball: red, lit from the upper left and the front.
    float dz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
    float diffuse = std::max(0.0f, -0.5f * dx - 0.6f * dy + 0.62f * dz);
    float hx = -0.5f, hy = -0.6f, hz = 1.62f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float specular = std::pow(std::max(0.0f, (dx * hx + dy * hy + dz * hz) / hl), 30.0f);
    return Hex(0xF03A30) * (0.35f + 0.75f * diffuse) + Color{1, 1, 1} * specular;
}

Paint PaintAt(const IconLayout& l, float x, float y) {
    Paint p;
    float s = l.Size;
    float tile = RoundBoxDistance(x, y, l.Inset, l.Inset, s - l.Inset, s - l.Inset, l.Radius);
    if (tile >= 0) return p;
    p.Over(Mix(Hex(0x38A832), Hex(0x145E1A), y / s), 1);
    if (l.Rule > 0) {
        float cell = s / 8;
        float gx = std::fmod(x - l.Inset, cell), gy = std::fmod(y - l.Inset, cell);
        if (gx < l.Rule || gy < l.Rule) p.Over(Hex(0xB8D8B0), 0.28f);
    }
    if (tile > -l.Border) p.Over(Hex(0x0C3A12), 1);

    float ballDistance = std::hypot(x - l.BallX, y - l.BallY);
    if (s >= 32) {  // a soft shadow under the ball
        float shadow = std::hypot(x - l.BallX - s * 0.035f, (y - l.BallY - s * 0.05f) * 1.1f);
        if (shadow < l.BallRadius * 1.05f) p.Over(Hex(0x06200A), 0.4f * (1 - shadow / (l.BallRadius * 1.05f)));
    }

    float wall = PolygonDistance(x, y, l.Wall);
    if (l.Outline > 0 && wall < l.Outline) p.Over(Hex(0x3A2200), 1);
    if (wall < 0) {
        float left = l.Wall[0].X, right = l.Wall[4].X;
        float across = Clamp01((x - left) / (right - left));
        Color gold = Mix(Hex(0xFFF1A0), Hex(0xF0A818), across);  // lit from the left
        p.Over(gold, 1);
    }

    if (l.Outline > 0 && ballDistance < l.BallRadius + l.Outline) p.Over(Hex(0x3A0604), 1);
    if (ballDistance < l.BallRadius) p.Over(BallShade((x - l.BallX) / l.BallRadius, (y - l.BallY) / l.BallRadius), 1);
    return p;
}

void WriteFile(const std::string& folder, const std::string& name, const std::string& bytes) {
    MakeFolder(folder);
    WriteBytes(folder + "/" + name, bytes);
}

}  // namespace

RgbaImage MakeIcon(int size) {
    const IconLayout layout = LayoutFor(size);
    const int samples = 8;  // a side: 64 sample points a pixel
    RgbaImage image{size, size, std::vector<uint8_t>(size_t(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color sum;
            float alpha = 0;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    Paint p = PaintAt(layout, x + (i + 0.5f) / samples, y + (j + 0.5f) / samples);
                    sum = sum + p.C;
                    alpha += p.A;
                }
            alpha /= samples * samples;
            Color straight = alpha > 0 ? sum * (1.0f / (alpha * samples * samples)) : Color{};
            uint8_t* out = &image.Bytes[(size_t(y) * size + x) * 4];
            out[0] = ToByte(straight.R);
            out[1] = ToByte(straight.G);
            out[2] = ToByte(straight.B);
            out[3] = ToByte(alpha);
        }
    return image;
}

void WriteIcons(const std::string& outDir) {
    for (int size : IconSizes) {
        std::string folder = outDir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        WriteFile(folder, "ardisle.png", EncodePng(MakeIcon(size)));
    }
}

void WriteWindowIcon(const std::string& outDir) {
    WriteFile(outDir + "/graph/interface", "Icon.bmp", EncodeRgbaBmp(MakeIcon(WindowIconSize)));
}

}  // namespace maker
