// The "Mosaic" theme: patterns of small stone tiles set in grout: rosettes, spirals, waves
// and stars, each tile shaded like a slightly domed stone.
#include <cmath>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace assets {
namespace {

const Color Stones[][4] = {
    {Hex(0x1E3A8A), Hex(0xE8C060), Hex(0xF4F0E4), Hex(0xA02828)},
    {Hex(0x2A6A50), Hex(0xE8D8B0), Hex(0xC06030), Hex(0x203048)},
    {Hex(0x7A2050), Hex(0xF0B040), Hex(0x30A0A0), Hex(0xF8F0E0)},
    {Hex(0xC04818), Hex(0x183860), Hex(0xE0E0D0), Hex(0x60A040)},
    {Hex(0x402878), Hex(0x40B0E0), Hex(0xF8E8A0), Hex(0xC83060)},
};

// The design colour index and mix at a point, for design d.
float Design(int d, float x, float y) {
    float cx = x - 320, cy = y - 240;
    float r = std::hypot(cx, cy), a = std::atan2(cy, cx);
    int k = 5 + d % 5;
    switch (d % 4) {
        case 0: return std::sin(r * 0.05f) + std::cos(a * k) * 0.8f;                           // rosette
        case 1: return std::sin(a * 3 + r * 0.04f + d);                                          // spiral
        case 2: return std::sin(x * 0.03f + std::sin(y * 0.02f + d) * 2) + std::cos(y * 0.025f);  // waves
        default: return std::cos(std::fabs(cx) * 0.03f) * std::cos(std::fabs(cy) * 0.03f) + std::cos(a * k + r * 0.02f);
    }
}

}  // namespace

Image PaintMosaic(int n) {
    Image image(PictureWidth, PictureHeight);
    const Color* stones = Stones[(n - 1) % 5];
    uint32_t seed = 3000u + uint32_t(n) * 15485863u;
    const float cell = 11.0f + (n % 3) * 2;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            // The tile is the nearest of the jittered points of a grid (a Voronoi cell).
            float gx = x / cell, gy = y / cell;
            int ix = int(std::floor(gx)), iy = int(std::floor(gy));
            float best = 1e9f, second = 1e9f;
            int bx = 0, by = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    float px = ix + i + 0.15f + 0.7f * HashUnit(ix + i, iy + j, seed);
                    float py = iy + j + 0.15f + 0.7f * HashUnit(ix + i, iy + j, seed + 1);
                    float d = (gx - px) * (gx - px) + (gy - py) * (gy - py);  // squared
                    if (d < best) second = best, best = d, bx = ix + i, by = iy + j;
                    else if (d < second) second = d;
                }
            float value = Design(n - 1, (bx + 0.5f) * cell, (by + 0.5f) * cell);
            int index = int(std::floor((value + 2) * 1.3f)) % 4;
            Color stone = stones[index] * (0.85f + 0.3f * HashUnit(bx, by, seed + 2));
            best = std::sqrt(best), second = std::sqrt(second);
            float edge = (second - best) * cell;  // pixels to the tile's border, roughly doubled
            float dome = 1.0f + 0.15f * SmoothStep(0.0f, 6.0f, edge) - 0.1f * (gy - by);
            Color grout = Hex(0x5A5248) * (0.9f + 0.2f * Noise(x * 0.3f, y * 0.3f, seed + 3));
            image.At(x, y) = Mix(grout, stone * dome, SmoothStep(0.8f, 2.0f, edge));
        }
    return image;
}

}  // namespace assets
