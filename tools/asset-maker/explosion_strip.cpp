// The "Kradd" explosion: its frames side by side in one row. A white flash, a turbulent
// fireball that grows and cools from yellow to deep red, sparks flying out, and a ring of
// smoke that thins away; all on pure black, the transparent colour. The game draws it with
// a colour key and no blending, so each pixel is either shown at full colour or left black
// (a dithered edge), never a dim pixel that would show as a dark smudge.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"
#include "assets/AssetTables.h"

namespace maker {
namespace {

constexpr int FrameSize = KraddFrameSize;
constexpr int Frames = KraddFrames;

// Colour of glowing gas by heat: black, red, orange, yellow, white.
Color Fire(float heat) {
    const Color stops[] = {Hex(0x000000), Hex(0x801000), Hex(0xE04A08), Hex(0xFFA020), Hex(0xFFE890), Hex(0xFFFFFF)};
    float position = std::clamp(heat, 0.0f, 1.249f) * 4;
    int i = int(position);
    return Mix(stops[i], stops[i + 1], position - i);
}

struct Spark {
    float Angle, Speed, Life;
};

// One frame drawn twice as large: its colours and, separately, how opaque each pixel is.
struct Layers {
    Image Colour, Opacity;
};
constexpr int Scale = 2;

void PaintFireball(Layers& layers, int f) {
    const int size = FrameSize * Scale;
    float t = float(f) / (Frames - 1);
    float radius = (5 + 24 * (1 - std::exp(-f / 4.5f))) * Scale;
    float flash = std::exp(-std::pow((f - 2.5f) / 2.2f, 2.0f));
    float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float r = std::sqrt(dx * dx + dy * dy);
            float ux = dx / (r + 1e-3f), uy = dy / (r + 1e-3f);
            // Turbulence in the direction from the centre, drifting outwards frame by frame.
            float n = Fbm(ux * 2.2f + 5, uy * 2.2f + r / (14.0f * Scale) - f * 0.16f, 4, 51);
            float edge = radius * (0.85f + 0.35f * n);
            float body = SmoothStep(edge, edge * 0.55f, r);
            float cool = std::pow(1 - t, 1.3f);
            float heat = body * cool * (1.25f - 0.55f * r / std::max(edge, 1.0f)) * (0.85f + 0.3f * n);
            // Fire shows at full brightness wherever it is hot enough; its colour says how hot.
            Color col = Fire(0.35f + heat * 0.9f);
            float alpha = SmoothStep(0.05f, 0.25f, heat);
            // Smoke gathers at the rim as the fire cools, then thins away.
            float smoke = SmoothStep(edge * 1.15f, edge * 0.75f, r) * SmoothStep(0.2f, 0.5f, t) * (1.1f - t) * 1.6f *
                          (0.5f + 0.5f * Fbm(x * 0.05f, y * 0.05f + f * 0.1f, 3, 52));
            if (alpha < 0.5f && smoke > 0.3f) {
                col = Hex(0x8A8078) * (0.8f + 0.3f * n) + Fire(0.4f) * (0.3f * (1 - t));
                alpha = std::max(alpha, Clamp01(smoke));
            }
            // The flash: a white core that swells over the first frames.
            float glow = flash * 1.2f * std::exp(-r / (14.0f * Scale));
            if (glow > 0.25f) {
                col = Mix(col, Color{1.0f, 0.97f, 0.85f}, Clamp01((glow - 0.25f) * 3));
                alpha = std::max(alpha, Clamp01((glow - 0.2f) * 4));
            }
            layers.Colour.At(x, y) = col;
            layers.Opacity.At(x, y) = {alpha, alpha, alpha};
        }
}

void PaintSparks(Layers& layers, int f, const std::vector<Spark>& sparks) {
    float t = float(f) / (Frames - 1), c = FrameSize * Scale / 2.0f;
    for (const Spark& s : sparks) {
        if (t > s.Life) continue;
        float travel = s.Speed * (1 - std::exp(-f / 6.0f)) * 6 * Scale;
        float tail = s.Speed * 2.0f * Scale;
        float ax = std::cos(s.Angle), ay = std::sin(s.Angle);
        float bright = 1 - t / s.Life;
        float x0 = c + ax * travel, y0 = c + ay * travel;
        float x1 = c + ax * std::max(0.0f, travel - tail), y1 = c + ay * std::max(0.0f, travel - tail);
        DrawLine(layers.Colour, x0, y0, x1, y1, 1.4f * Scale, Fire(0.75f + 0.5f * bright));
        DrawLine(layers.Opacity, x0, y0, x1, y1, 1.4f * Scale, Color{1, 1, 1}, bright > 0.25f ? 1.0f : 0.0f);
    }
}

// Reduces the frame into its place on the strip, each pixel shown or left black by ordered
// dithering of its opacity, so that soft edges break up into sparks of colour.
void PlaceFrame(Image& strip, int f, const Layers& layers) {
    static const float Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Image colour = Reduce(layers.Colour, Scale), opacity = Reduce(layers.Opacity, Scale);
    for (int y = 0; y < FrameSize; ++y)
        for (int x = 0; x < FrameSize; ++x) {
            float threshold = (Bayer[y % 4][x % 4] + 0.5f) / 16;
            bool inside = x > 0 && y > 0 && x < FrameSize - 1 && y < FrameSize - 1;
            bool on = inside && opacity.At(x, y).R > threshold;
            strip.At(f * FrameSize + x, y) = on ? colour.At(x, y) : Color{};
        }
}

}  // namespace

Image MakeKradd() {
    Image strip(FrameSize * Frames, FrameSize);
    Rng rng(50);
    std::vector<Spark> sparks(22);
    for (Spark& s : sparks) s = {rng.Range(0, 6.2832f), rng.Range(2.5f, 5.0f), rng.Range(0.45f, 0.95f)};
    for (int f = 0; f < Frames; ++f) {
        Layers layers{Image(FrameSize * Scale, FrameSize * Scale), Image(FrameSize * Scale, FrameSize * Scale)};
        PaintFireball(layers, f);
        PaintSparks(layers, f, sparks);
        PlaceFrame(strip, f, layers);
    }
    return strip;
}

}  // namespace maker
