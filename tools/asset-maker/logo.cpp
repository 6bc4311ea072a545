// The title picture: "Ardisle" in gilded tube letters over a night sky turning to dawn
// above a calm sea, with a lighthouse island on the right. The middle, where the menu
// panel sits (about 300 x 140 around the centre), and the left column x 50..150, where the
// balls bob, are kept smooth so that they read well over the picture.
#include <algorithm>
#include <cmath>

#include "Font.h"
#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace maker {
namespace {

constexpr float Horizon = 332;
constexpr float GlowX = 420, GlowY = Horizon + 10;

Color Sky(float x, float y) {
    float t = y / Horizon;
    Color col = Mix(Hex(0x060828), Hex(0x2A2470), SmoothStep(0.0f, 0.55f, t));
    col = Mix(col, Hex(0x8A5A98), SmoothStep(0.45f, 0.8f, t));
    col = Mix(col, Hex(0xFFB078), SmoothStep(0.75f, 1.0f, t));
    float glow = std::exp(-std::hypot((x - GlowX) * 0.6f, y - GlowY) / 110);
    return col + Hex(0xFFC890) * glow * 0.45f;
}

// The island's height above the horizon at x, with the lighthouse's rock on its crest.
float IslandHeight(float x) {
    if (x < 455) return 0;
    float t = (x - 455) / 185;
    float body = 58 * std::pow(std::sin(std::min(1.0f, t) * Pi * 0.62f), 0.8f);
    return std::max(0.0f, body * (0.85f + 0.25f * Fbm(x * 0.03f, 2.5f, 4, 73)));
}

void PaintSkyAndIsland(Image& image) {
    Rng rng(70);
    for (int y = 0; y <= int(Horizon); ++y)
        for (int x = 0; x < image.Width; ++x) {
            Color col = Sky(float(x), float(y));
            // Thin veils of cloud lit from below by the dawn, outside the calm left column.
            float veil = Fbm(x * 0.004f, y * 0.03f, 5, 71);
            float calm = SmoothStep(40, 170, float(x));
            col = Mix(col, Hex(0xFFC8A8) * (0.5f + y / Horizon),
                      SmoothStep(0.15f, 0.55f, veil) * 0.22f * calm * SmoothStep(60, 240, float(y)));
            image.At(x, y) = col;
        }
    for (int i = 0; i < 420; ++i) {  // stars fade out towards the dawn and avoid the ball column
        float x = rng.Range(160, 640), y = rng.Range(0, 230);
        float b = std::pow(rng.Unit(), 2.5f) * (1 - y / 240);
        FillDisc(image, x, y, 0.35f + 0.9f * b, Hex(0xF4F0FF), 0.3f + 0.7f * b);
    }
    for (int x = 455; x < image.Width; ++x) {
        float h = IslandHeight(float(x));
        for (int y = int(Horizon - h); y <= int(Horizon); ++y) {
            float rim = std::exp(-(y - (Horizon - h)) / 3.0f) * 0.5f;  // dawn light on the crest
            image.At(x, y) = Hex(0x140C20) * (0.9f + 0.3f * Fbm(x * 0.08f, y * 0.08f, 3, 74)) + Hex(0xFF9860) * rim;
        }
    }
}

// The lighthouse: a tapering white tower with red bands, its lamp and its beam.
void PaintLighthouse(Image& image) {
    const float baseX = 575, baseY = Horizon - IslandHeight(575) + 2, height = 62;
    for (int y = int(baseY - height); y < int(baseY); ++y) {
        float t = (baseY - y) / height;
        float half = 7 - 3 * t;
        bool band = int(t * 5) % 2 == 1;
        for (int x = int(baseX - half); x <= int(baseX + half); ++x) {
            float shade = 0.55f + 0.45f * (baseX + half - x) / (2 * half);  // lit from the dawn on the left
            image.At(x, y) = (band ? Hex(0xB02828) : Hex(0xE8E0E0)) * shade;
        }
    }
    const float lampY = baseY - height - 5;
    FillRoundBox(image, baseX - 5, lampY - 5, baseX + 5, lampY + 5, 2, Hex(0x201818));
    FillDisc(image, baseX, lampY, 3.5f, Hex(0xFFF4C0));
    FillDisc(image, baseX, lampY, 14, Hex(0xFFF0B0), 0.25f);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            // The beam sweeps left and slightly up; it fades with distance.
            float dx = baseX - x, dy = lampY - y;
            if (dx <= 10) continue;
            float spread = std::fabs(dy + dx * 0.08f) / dx;
            float beam = std::exp(-spread * 14) * std::exp(-dx / 260) * 0.35f;
            if (beam > 0.002f && y < Horizon) image.At(x, y) = image.At(x, y) + Hex(0xFFF0C0) * beam;
        }
}

// The sea: the sky and the island mirrored on slow swell, a glitter road below the dawn.
void PaintSea(Image& image) {
    int top = int(Horizon) + 1;
    for (int y = top; y < image.Height; ++y) {
        float d = y - Horizon;
        for (int x = 0; x < image.Width; ++x) {
            float u = (x - 320) / (d + 3) * 5, v = 240 / (d + 3);
            float wave = Fbm(u * 0.5f, v * 3, 5, 75);
            float slope = (wave - Fbm(u * 0.5f, v * 3 + 0.12f, 5, 75)) * 4;
            int ry = std::clamp(int(Horizon - d * 0.9f - slope * (1 + d * 0.1f) - 1), 0, top - 1);
            Color mirror = image.At(x, ry);
            Color deep = Mix(Hex(0x302848), Hex(0x0A0C24), SmoothStep(0, 148, d));
            float fresnel = 0.35f + 0.55f * std::exp(-d / 70);
            Color col = Mix(deep, mirror, fresnel) * (1 + 0.12f * std::clamp(slope, -1.5f, 1.5f));
            float road = std::exp(-std::pow((x - GlowX) / (30 + d * 0.8f), 2.0f));
            col = col + Hex(0xFFC890) * road * SmoothStep(0.1f, 0.45f, wave) * 0.5f;
            image.At(x, y) = col;
        }
    }
}

// Gilded tube letters: the distance to the glyphs' centre lines is read as a rounded
// profile, lit from the upper left, over a dark outline and a soft shadow.
void PaintTitle(Image& image) {
    TextStyle style{92, 1.7f, 0.1f};
    const std::string title = "Ardisle";
    float width = TextWidth(title, style);
    float x = 398 - width / 2 - 5, baseline = 132;
    const float half = 8.5f, reach = 24;
    std::vector<float> field = DistanceField(LayoutText(title, x, baseline, style), image.Width, 200, reach);
    std::vector<float> shadow = DistanceField(LayoutText(title, x + 6, baseline + 7, style), image.Width, 200, reach);
    auto at = [&](const std::vector<float>& f, int px, int py) {
        return f[size_t(std::clamp(py, 0, 199)) * image.Width + std::clamp(px, 0, image.Width - 1)];
    };
    for (int y = 0; y < 200; ++y)
        for (int px = 0; px < image.Width; ++px) {
            Color& p = image.At(px, y);
            float d = at(field, px, y);
            p = Mix(p, Hex(0x000000), SmoothStep(half + 10, half - 2, at(shadow, px, y)) * 0.55f);
            p = p + Hex(0xFFB060) * std::exp(-std::max(0.0f, d - half) / 9) * 0.18f;  // warm glow
            p = Mix(p, Hex(0x2A1200), Clamp01(half + 3.5f - d));                      // outline
            float cover = Clamp01(half + 0.5f - d);
            if (cover <= 0) continue;
            float gx = at(field, px + 1, y) - at(field, px - 1, y), gy = at(field, px, y + 1) - at(field, px, y - 1);
            float r = std::min(1.0f, d / half), z = std::sqrt(1 - r * r);
            float len = std::max(1e-3f, std::hypot(gx, gy));
            float nx = gx / len * r, ny = gy / len * r;  // the tube's surface normal
            float light = std::max(0.0f, -0.5f * nx - 0.6f * ny + 0.62f * z);
            float specular = std::pow(std::max(0.0f, -0.35f * nx - 0.45f * ny + 0.82f * z), 30.0f);
            float t = (y - (baseline - 92)) / 92.0f;  // top to bottom of the capitals
            Color gold = Mix(Hex(0xFFE890), Hex(0xD87818), Clamp01(t));
            Color col = gold * (0.35f + 0.85f * light) + Color{1, 1, 0.9f} * specular * 0.9f;
            p = Mix(p, col, cover);
        }
}

}  // namespace

Image MakeLogo() {
    Image image(PictureWidth, PictureHeight);
    PaintSkyAndIsland(image);
    PaintLighthouse(image);
    PaintSea(image);
    PaintTitle(image);
    return image;
}

}  // namespace maker
