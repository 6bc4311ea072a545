// The "Mosaic" theme: floors of small stone tiles set in grout, each a design (rosettes,
// spirals, waves, stars, scales, sunbursts, flowers, diamonds) inside a patterned border,
// every tile a little different in colour and shaded like a slightly domed stone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace maker {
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

// A design: which of the palette's colours the tile centred at (x, y) takes, with the
// design's centre, its count of petals, rays or arms K, its scale W and its turn.
struct Design {
    int Kind, K;
    float CenterX, CenterY, W, Turn;
    uint32_t Seed;
};

int Wrap(int v) { return ((v % Colours) + Colours) % Colours; }

struct Polar {
    float Dx, Dy, R, A;
};
Polar PolarOf(const Design& d, float x, float y) {
    float dx = x - d.CenterX, dy = y - d.CenterY;
    return {dx, dy, std::hypot(dx, dy), std::atan2(dy, dx) + d.Turn};
}

int Rosette(const Design& d, float x, float y) {  // rings of petals
    Polar p = PolarOf(d, x, y);
    int ring = int(p.R / d.W);
    return Wrap(ring % 3 + (std::cos(p.A * d.K + ring * 0.5f * Pi) > 0.2f ? 3 : 0));
}

int Spiral(const Design& d, float x, float y) {
    Polar p = PolarOf(d, x, y);
    return Wrap(int(std::floor((p.A / TwoPi * d.K + p.R / d.W) * 2)));
}

int Waves(const Design& d, float x, float y) {
    float v = y / d.W + 1.4f * std::sin(x / (d.W * 2.2f) + d.Turn);
    return Wrap(int(std::floor(v)) % 4 + (std::sin(x / d.W * 0.7f) > 0.85f ? 4 : 0));
}

int Stars(const Design& d, float x, float y) {  // eight-pointed stars in a chequer
    float cell = d.W * 4;
    int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
    float lx = x - (cx + 0.5f) * cell, ly = y - (cy + 0.5f) * cell;
    float lr = std::hypot(lx, ly), star = cell * (0.28f + 0.12f * std::cos(std::atan2(ly, lx) * 8));
    bool odd = (cx + cy) % 2 != 0;
    return lr < star * 0.45f ? 4 : (lr < star ? (odd ? 1 : 2) : (odd ? 0 : 3));
}

int Squares(const Design& d, float x, float y) {  // concentric squares crossed by diagonals
    Polar p = PolarOf(d, x, y);
    float m = std::max(std::fabs(p.Dx), std::fabs(p.Dy));
    bool diagonal = std::fabs(std::fabs(p.Dx) - std::fabs(p.Dy)) < d.W * 0.6f;
    return diagonal ? 4 : Wrap(int(m / d.W) % 4);
}

int Scales(const Design& d, float x, float y) {  // rows of overlapping arcs
    float row = std::floor(y / d.W);
    float shift = int(row) % 2 ? d.W : 0;
    float lx = std::fmod(x + shift + 1000 * d.W, 2 * d.W) - d.W, ly = y - row * d.W;
    return Wrap(int(row) % 3 + (std::hypot(lx, ly) < d.W * 0.55f ? 3 : 0));
}

int Sunburst(const Design& d, float x, float y) {  // rays and rings
    Polar p = PolarOf(d, x, y);
    int ray = int(std::floor(p.A / TwoPi * d.K * 2 + 100));
    int ring = int(p.R / (d.W * 3));
    return Wrap(ray % 2 + (ring % 2) * 2 + (p.R < d.W * 2 ? 4 : 0));
}

int Flowers(const Design& d, float x, float y) {  // flowers over a meadow of two colours
    float cell = d.W * 5;
    int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
    float fx = (cx + 0.3f + 0.4f * HashUnit(cx, cy, d.Seed)) * cell;
    float fy = (cy + 0.3f + 0.4f * HashUnit(cx, cy, d.Seed + 1)) * cell;
    float lr = std::hypot(x - fx, y - fy), petal = cell * (0.25f + 0.12f * std::cos(std::atan2(y - fy, x - fx) * 5));
    if (lr < cell * 0.1f) return 4;
    if (lr < petal) return 2 + (cx + cy) % 2;
    return Noise(x * 0.01f, y * 0.01f, d.Seed) > 0 ? 0 : 1;
}

int Diamonds(const Design& d, float x, float y) {
    Polar p = PolarOf(d, x, y);
    float cell = d.W * 3;
    float lx = std::fmod(x + p.Dy + 4000 * cell, cell * 2) - cell,
          ly = std::fmod(y - p.Dx + 4000 * cell, cell * 2) - cell;
    return Wrap(int((std::fabs(lx) + std::fabs(ly)) / (cell * 0.4f)));
}

int (*const Designs[])(const Design&, float, float) = {Rosette, Spiral,   Waves,   Stars,   Squares,
                                                       Scales,  Sunburst, Flowers, Diamonds};
constexpr int DesignCount = sizeof Designs / sizeof Designs[0];

// The border: a band of alternating chevrons along the picture's edges.
constexpr float BorderWidth = 26;
int BorderAt(float x, float y) {
    float inner = std::min({x, y, PictureWidth - x, PictureHeight - y});
    if (inner < 5) return 3;
    if (inner > BorderWidth - 5) return 1;
    float along = (x < BorderWidth || x > PictureWidth - BorderWidth) ? y : x;
    return (int(std::floor((along + inner) / 14)) % 2) ? 4 : 2;
}

// Each tile's colour: the border's or the design's, varied a little from tile to tile.
struct TileColours {
    float Cell;
    int Columns, Rows;
    std::vector<Color> Colours;
    const Color& At(int tx, int ty) const {
        return Colours[size_t(std::clamp(ty + 1, 0, Rows - 1)) * Columns + std::clamp(tx + 1, 0, Columns - 1)];
    }
};

TileColours ColourTiles(const Design& design, const uint32_t* palette, float cell, uint32_t seed) {
    TileColours tiles{cell, int(PictureWidth / cell) + 3, int(PictureHeight / cell) + 3, {}};
    tiles.Colours.resize(size_t(tiles.Columns) * tiles.Rows);
    for (int ty = -1; ty < tiles.Rows - 1; ++ty)
        for (int tx = -1; tx < tiles.Columns - 1; ++tx) {
            float cx = (tx + 0.5f) * cell, cy = (ty + 0.5f) * cell;
            float inner = std::min({cx, cy, PictureWidth - cx, PictureHeight - cy});
            int index = inner < BorderWidth ? BorderAt(cx, cy) : Designs[design.Kind](design, cx, cy);
            Color stone = Hex(palette[index]) * (0.82f + 0.3f * HashUnit(tx, ty, seed + 2));
            if (HashUnit(tx, ty, seed + 3) < 0.03f) stone = Hex(0xF8D878);  // a few gilt tesserae
            tiles.Colours[size_t(ty + 1) * tiles.Columns + (tx + 1)] = stone;
        }
    return tiles;
}

// The nearest and second-nearest of the jittered grid points around (gx, gy): the pixel
// lies in the tile of the nearest (a Voronoi cell), and the gap to the second tells how
// far it is from the tile's border.
struct Nearest {
    int X, Y;
    float First, Second, PointY;
};
Nearest NearestTile(float gx, float gy, uint32_t seed) {
    int ix = int(std::floor(gx)), iy = int(std::floor(gy));
    Nearest n{0, 0, 1e9f, 1e9f, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            float px = ix + i + 0.15f + 0.7f * HashUnit(ix + i, iy + j, seed);
            float py = iy + j + 0.15f + 0.7f * HashUnit(ix + i, iy + j, seed + 1);
            float d = (gx - px) * (gx - px) + (gy - py) * (gy - py);  // squared
            if (d < n.First) {
                n = {ix + i, iy + j, d, n.First, py};
            } else if (d < n.Second) {
                n.Second = d;
            }
        }
    n.First = std::sqrt(n.First), n.Second = std::sqrt(n.Second);
    return n;
}

}  // namespace

Image PaintMosaic(int n) {
    Image image(PictureWidth, PictureHeight);
    uint32_t seed = 3000u + uint32_t(n) * 15485863u;
    Rng rng(seed);
    Design design{(n - 1) % DesignCount,
                  5 + rng.Below(5),
                  rng.Range(200, 440),
                  rng.Range(150, 330),
                  rng.Range(22, 40),
                  rng.Range(0, TwoPi),
                  seed};
    const float cell = 9.0f + float(n % 4) * 1.5f;
    TileColours tiles = ColourTiles(design, Palettes[(n - 1) % 8], cell, seed);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            float gx = x / cell, gy = y / cell;
            Nearest tile = NearestTile(gx, gy, seed);
            float edge = (tile.Second - tile.First) * cell;  // about twice the distance to the border
            float dome = 1.0f + 0.14f * SmoothStep(0.0f, 6.0f, edge) - 0.12f * (gy - tile.PointY);
            float grain = 1 + 0.06f * Noise(x * 0.35f, y * 0.35f, seed + 4);
            Color grout = Hex(0x6A6258) * (0.85f + 0.25f * Noise(x * 0.3f, y * 0.3f, seed + 5));
            image.At(x, y) = Mix(grout, tiles.At(tile.X, tile.Y) * (dome * grain), SmoothStep(0.8f, 2.2f, edge));
        }
    return image;
}

}  // namespace maker
