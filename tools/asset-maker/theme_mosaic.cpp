// The "Mosaic" theme: floors of small stone tiles set in grout, each a design (rosettes,
// spirals, waves, stars, scales, sunbursts, flowers, diamonds) inside a patterned border,
// every tile a little different in colour and shaded like a slightly domed stone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace assets {
namespace {

constexpr int Colours = 5;
const uint32_t Palettes[][Colours] = {
    {0x1E3A8A, 0xE8C060, 0xF4F0E4, 0xA02828, 0x2A7A70},  // lapis, gold, marble, red, jade
    {0x2A6A50, 0xE8D8B0, 0xC06030, 0x203048, 0xD8A040},  // green, sand, terracotta, slate, ochre
    {0x7A2050, 0xF0B040, 0x30A0A0, 0xF8F0E0, 0x402060},  // wine, saffron, teal, ivory, plum
    {0xC04818, 0x183860, 0xE0E0D0, 0x60A040, 0xF0C030},  // orange, navy, chalk, leaf, yellow
    {0x402878, 0x40B0E0, 0xF8E8A0, 0xC83060, 0x207050},  // violet, sky, cream, rose, green
    {0x8A5A30, 0xE8DCC0, 0x4A6A8A, 0xB03020, 0x2A2A30},  // umber, bone, steel, red, basalt
    {0x0A6A8A, 0xF0F0E8, 0xE09020, 0x1A3A5A, 0x80C0C0},  // sea, white, amber, deep, foam
    {0x6A1A1A, 0xD8B060, 0x2A4A2A, 0xE8D8C8, 0xA05A8A},  // oxblood, gold, pine, linen, mauve
};

// A design: which of the palette's colours the tile at (x, y) takes. c is the design's
// centre; k and w shape it.
struct Design {
    int Kind, K;
    float CenterX, CenterY, W, Turn;
    int At(float x, float y, uint32_t seed) const;
};

int Wrap(int v) { return ((v % Colours) + Colours) % Colours; }

int Design::At(float x, float y, uint32_t seed) const {
    float dx = x - CenterX, dy = y - CenterY;
    float r = std::hypot(dx, dy), a = std::atan2(dy, dx) + Turn;
    switch (Kind) {
        case 0: {  // rosette: rings of petals
            int ring = int(r / W);
            float petal = std::cos(a * K + ring * 0.5f * Pi);
            return Wrap(ring % 3 + (petal > 0.2f ? 3 : 0));
        }
        case 1:  // spiral arms
            return Wrap(int(std::floor((a / TwoPi * K + r / W) * 2)));
        case 2: {  // waves
            float v = y / W + 1.4f * std::sin(x / (W * 2.2f) + Turn);
            return Wrap(int(std::floor(v)) % 4 + (std::sin(x / W * 0.7f) > 0.85f ? 4 : 0));
        }
        case 3: {  // eight-pointed stars in a chequer
            float cell = W * 4;
            int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
            float lx = x - (cx + 0.5f) * cell, ly = y - (cy + 0.5f) * cell;
            float lr = std::hypot(lx, ly), la = std::atan2(ly, lx);
            float star = cell * (0.28f + 0.12f * std::cos(la * 8));
            bool odd = (cx + cy) % 2 != 0;
            return lr < star * 0.45f ? 4 : (lr < star ? (odd ? 1 : 2) : (odd ? 0 : 3));
        }
        case 4: {  // concentric squares crossed by diagonals
            float m = std::max(std::fabs(dx), std::fabs(dy));
            bool diagonal = std::fabs(std::fabs(dx) - std::fabs(dy)) < W * 0.6f;
            return diagonal ? 4 : Wrap(int(m / W) % 4);
        }
        case 5: {  // fish scales: rows of overlapping arcs
            float row = std::floor(y / W);
            float shift = int(row) % 2 ? W : 0;
            float lx = std::fmod(x + shift + 1000 * W, 2 * W) - W, ly = y - row * W;
            float d = std::hypot(lx, ly);
            return Wrap(int(row) % 3 + (d < W * 0.55f ? 3 : 0));
        }
        case 6: {  // sunburst: rays and rings
            int ray = int(std::floor(a / TwoPi * K * 2 + 100));
            int ring = int(r / (W * 3));
            return Wrap(ray % 2 + (ring % 2) * 2 + (r < W * 2 ? 4 : 0));
        }
        case 7: {  // flowers scattered over a meadow of two colours
            float cell = W * 5;
            int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
            float fx = (cx + 0.3f + 0.4f * HashUnit(cx, cy, seed)) * cell;
            float fy = (cy + 0.3f + 0.4f * HashUnit(cx, cy, seed + 1)) * cell;
            float lr = std::hypot(x - fx, y - fy), la = std::atan2(y - fy, x - fx);
            float petal = cell * (0.25f + 0.12f * std::cos(la * 5));
            if (lr < cell * 0.1f) return 4;
            if (lr < petal) return 2 + (cx + cy) % 2;
            return Noise(x * 0.01f, y * 0.01f, seed) > 0 ? 0 : 1;
        }
        default: {  // diamonds
            float cell = W * 3;
            float lx = std::fmod(x + dy + 4000 * cell, cell * 2) - cell, ly = std::fmod(y - dx + 4000 * cell, cell * 2) - cell;
            float d = std::fabs(lx) + std::fabs(ly);
            return Wrap(int(d / (cell * 0.4f)));
        }
    }
}

// The border: a band of alternating chevrons along the picture's edges.
constexpr float BorderWidth = 26;
int BorderAt(float x, float y) {
    float inner = std::min({x, y, PictureWidth - x, PictureHeight - y});
    if (inner < 5) return 3;
    if (inner > BorderWidth - 5) return 1;
    float along = (x < BorderWidth || x > PictureWidth - BorderWidth) ? y : x;
    return (int(std::floor((along + inner) / 14)) % 2) ? 4 : 2;
}

}  // namespace

Image PaintMosaic(int n) {
    Image image(PictureWidth, PictureHeight);
    uint32_t seed = 3000u + uint32_t(n) * 15485863u;
    Rng rng(seed);
    const uint32_t* palette = Palettes[(n - 1) % 8];
    Design design{(n - 1) % 9, 5 + rng.Below(5), rng.Range(200, 440), rng.Range(150, 330), rng.Range(22, 40),
                  rng.Range(0, TwoPi)};
    const float cell = 9.0f + float(n % 4) * 1.5f;
    const int columns = int(PictureWidth / cell) + 3, rows = int(PictureHeight / cell) + 3;
    std::vector<Color> tiles(size_t(columns) * rows);
    for (int ty = -1; ty < rows - 1; ++ty)
        for (int tx = -1; tx < columns - 1; ++tx) {
            float cx = (tx + 0.5f) * cell, cy = (ty + 0.5f) * cell;
            float inner = std::min({cx, cy, PictureWidth - cx, PictureHeight - cy});
            int index = inner < BorderWidth ? BorderAt(cx, cy) : design.At(cx, cy, seed);
            Color stone = Hex(palette[index]) * (0.82f + 0.3f * HashUnit(tx, ty, seed + 2));
            if (HashUnit(tx, ty, seed + 3) < 0.03f) stone = Hex(0xF8D878);  // a few gilt tesserae
            tiles[size_t(ty + 1) * columns + (tx + 1)] = stone;
        }
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            // The tile is the nearest of the jittered points of a grid (a Voronoi cell).
            float gx = x / cell, gy = y / cell;
            int ix = int(std::floor(gx)), iy = int(std::floor(gy));
            float best = 1e9f, second = 1e9f, bestY = 0;
            int bx = 0, by = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    float px = ix + i + 0.15f + 0.7f * HashUnit(ix + i, iy + j, seed);
                    float py = iy + j + 0.15f + 0.7f * HashUnit(ix + i, iy + j, seed + 1);
                    float d = (gx - px) * (gx - px) + (gy - py) * (gy - py);  // squared
                    if (d < best) {
                        second = best, best = d, bx = ix + i, by = iy + j, bestY = py;
                    } else if (d < second) {
                        second = d;
                    }
                }
            best = std::sqrt(best), second = std::sqrt(second);
            float edge = (second - best) * cell;  // about twice the distance to the tile's border
            Color stone = tiles[size_t(std::clamp(by + 1, 0, rows - 1)) * columns + std::clamp(bx + 1, 0, columns - 1)];
            float dome = 1.0f + 0.14f * SmoothStep(0.0f, 6.0f, edge) - 0.12f * (gy - bestY);
            float grain = 1 + 0.06f * Noise(x * 0.35f, y * 0.35f, seed + 4);
            Color grout = Hex(0x6A6258) * (0.85f + 0.25f * Noise(x * 0.3f, y * 0.3f, seed + 5));
            image.At(x, y) = Mix(grout, stone * (dome * grain), SmoothStep(0.8f, 2.2f, edge));
        }
    return image;
}

}  // namespace assets
