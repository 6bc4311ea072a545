// The asset maker's working picture: floating-point RGB pixels, 0..1 a channel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace maker {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

struct Color {
    float R = 0, G = 0, B = 0;
};

// No operator clamps, so a highlight may pass 1 or a difference fall below 0 while a picture is
// built up; ToByte brings values back into range for the file writers.
inline Color operator+(Color a, Color b) { return {a.R + b.R, a.G + b.G, a.B + b.B}; }
inline Color operator-(Color a, Color b) { return {a.R - b.R, a.G - b.G, a.B - b.B}; }
inline Color operator*(Color a, float k) { return {a.R * k, a.G * k, a.B * k}; }
inline Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B}; }
inline Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }
// A colour written as 0xRRGGBB, for readable palettes.
inline Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}
inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// The edges must differ, since their difference is the divisor, but they may be given in falling
// order to turn the ramp round: SmoothStep(10, 5, r) is 1 up to r = 5, 0.5 at 7.5 and 0 from 10
// on.
inline float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
inline float Luma(Color c) { return 0.299f * c.R + 0.587f * c.G + 0.114f * c.B; }

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Color> Pixels;

    Image() = default;
    Image(int width, int height, Color fill = {})
        : Width(width), Height(height), Pixels(size_t(width) * height, fill) {}
    // Rows lie end to end and nothing checks the range, so x = Width lands on the first pixel of
    // the next row; ask Inside first where a position may be off the picture.
    Color& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
    const Color& At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

// A channel rounded to a byte, for the file writers.
inline uint8_t ToByte(float v) { return uint8_t(int(Clamp01(v) * 255.0f + 0.5f)); }

}  // namespace maker
