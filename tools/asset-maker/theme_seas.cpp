// The "Seas" theme: skies and seas at every time of day. A layer of clouds seen in
// perspective and lit from the sun, hazy ranges and islands on the horizon, and a sea whose
// waves mirror all of it, so the sun's road and the clouds shimmer on the water.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace maker {
namespace {

struct Weather {
    Color Zenith, Middle, Horizon, CloudLit, CloudShade, Water, Land, Sun;
    float Cover, SunRadius;
    bool Stars, Whitecaps;
};
const Weather Weathers[] = {
    // noon
    {Hex(0x1C4A9C), Hex(0x4F86C8), Hex(0xBFDDF2), Hex(0xFFFFFF), Hex(0x8496B4), Hex(0x0E3A68), Hex(0x3D6A3A),
     Hex(0xFFFBEA), 0.50f, 12, false, false},
    // sunset
    {Hex(0x1E1F55), Hex(0x8A4A7A), Hex(0xFFA85A), Hex(0xFFC080), Hex(0x5A3050), Hex(0x1A1530), Hex(0x1A0E20),
     Hex(0xFFE8A0), 0.55f, 16, false, false},
    // moonlit night
    {Hex(0x040818), Hex(0x0E1A3A), Hex(0x2A3A60), Hex(0xA8B4D8), Hex(0x1A2238), Hex(0x050A18), Hex(0x05070E),
     Hex(0xEEF2FF), 0.45f, 10, true, false},
    // dawn
    {Hex(0x28407A), Hex(0x9080A8), Hex(0xFFD0B0), Hex(0xFFE8E0), Hex(0x7A6A90), Hex(0x2A3A5A), Hex(0x3A3048),
     Hex(0xFFF0D8), 0.50f, 15, false, false},
    // storm
    {Hex(0x2A3038), Hex(0x4A545E), Hex(0x9AA4A8), Hex(0xC8CCD0), Hex(0x30363E), Hex(0x1E262C), Hex(0x22282C),
     Hex(0xD0D8E0), 0.85f, 10, false, true},
    // tropics
    {Hex(0x0870C8), Hex(0x38A8E8), Hex(0xB8F0FF), Hex(0xFFFFFF), Hex(0x90B0C8), Hex(0x0890A8), Hex(0x2E8A3A),
     Hex(0xFFFFF0), 0.35f, 12, false, false},
    // golden afternoon
    {Hex(0x3060A0), Hex(0x80A0C0), Hex(0xF8D890), Hex(0xFFF0C8), Hex(0x8A7A70), Hex(0x204868), Hex(0x4A5A30),
     Hex(0xFFF4D0), 0.50f, 14, false, false},
    // arctic, with snowy islands
    {Hex(0x3A6A9A), Hex(0x8AB0D0), Hex(0xE0F0F8), Hex(0xFFFFFF), Hex(0x98A8C0), Hex(0x1A3A50), Hex(0xE8F0F8),
     Hex(0xFFFFF8), 0.45f, 12, false, true},
};

struct Scene {
    const Weather* W;
    uint32_t Seed;
    float Horizon, SunX, SunY, Cover, Drift;
    float IslandLeft, IslandRight, IslandHeight;  // the near island, if IslandHeight > 0
};

Color SkyGradient(const Scene& s, float y) {
    float t = Clamp01(y / s.Horizon);
    return t < 0.6f ? Mix(s.W->Zenith, s.W->Middle, t / 0.6f) : Mix(s.W->Middle, s.W->Horizon, (t - 0.6f) / 0.4f);
}

// Cloud density: a noise plane above the sea seen in perspective, so clouds grow smaller
// and flatter towards the horizon.
std::vector<float> CloudDensity(const Scene& s) {
    int rows = int(s.Horizon) + 1;
    std::vector<float> density(size_t(PictureWidth) * rows);
    CoarseField warp(PictureWidth, rows, 4, [&](float x, float y) {
        float a = s.Horizon - y + 18;
        return Fbm((x - 320) / a * 1.4f + s.Drift, 220 / a, 3, s.Seed + 20);
    });
    for (int y = 0; y < rows; ++y) {
        float a = s.Horizon - y + 18;
        for (int x = 0; x < PictureWidth; ++x) {
            float u = (x - 320) / a * 1.6f + s.Drift, v = 260 / a;
            float q = warp.At(x, y);
            float d = Fbm(u + q * 0.5f, v * 1.5f + q * 0.4f, 6, s.Seed + 21);
            density[size_t(y) * PictureWidth + x] = d + s.Cover - 0.5f;
        }
    }
    return density;
}

void PaintSky(Image& image, const Scene& s) {
    const Weather& w = *s.W;
    std::vector<float> density = CloudDensity(s);
    Rng rng(s.Seed + 30);
    int rows = int(s.Horizon) + 1;
    for (int y = 0; y < rows && y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            Color col = SkyGradient(s, float(y));
            // High veils of cirrus, long streaks across the sky, so no part of it is bare.
            float a = s.Horizon - y + 18;
            float cirrus = Fbm((x - 320) / a * 0.5f + s.Drift, 900 / a, 4, s.Seed + 22);
            col = Mix(col, w.CloudLit, SmoothStep(-0.1f, 0.5f, cirrus) * 0.3f);
            float sun = std::hypot(x - s.SunX, y - s.SunY);
            col = col + w.Sun * (std::exp(-sun / 70) * 0.35f + std::exp(-sun / 22) * 0.4f);
            if (sun < w.SunRadius + 1) col = Mix(col, w.Sun * 1.1f, Clamp01(w.SunRadius + 0.5f - sun));
            float d = density[size_t(y) * PictureWidth + x];
            float cover = SmoothStep(0.02f, 0.32f, d);
            // Light: the density a few pixels towards the sun; thinner there means a lit edge.
            float dx = s.SunX - x, dy = s.SunY - y, len = std::max(1.0f, std::hypot(dx, dy));
            int sx = std::clamp(int(x + dx / len * 4), 0, PictureWidth - 1);
            int sy = std::clamp(int(y + dy / len * 4), 0, rows - 1);
            float lit = SmoothStep(-0.08f, 0.12f, d - density[size_t(sy) * PictureWidth + sx] + 0.03f);
            Color cloud = Mix(w.CloudShade, w.CloudLit, lit * 0.85f + 0.15f);
            cloud = cloud + w.Sun * std::exp(-sun / 60) * (1 - cover) * 0.8f;  // a silver lining
            float haze = SmoothStep(s.Horizon - 40, s.Horizon, float(y));
            col = Mix(col, cloud, cover * (1 - 0.7f * haze));
            image.At(x, y) = col;
        }
    if (w.Stars)
        for (int i = 0; i < 500; ++i) {
            float x = rng.Range(0, PictureWidth), y = rng.Range(0, s.Horizon - 10);
            float clear = 1 - SmoothStep(0.0f, 0.2f, density[size_t(y) * PictureWidth + int(x)]);
            FillDisc(image, x, y, rng.Range(0.3f, 1.0f), Hex(0xF0F4FF), clear * rng.Range(0.3f, 0.9f));
        }
}

// A range of hills along the horizon: distant ones pale with haze, the near island dark,
// both with a rocky relief lit from the sun's side.
void PaintLand(Image& image, const Scene& s) {
    const Weather& w = *s.W;
    Color haze = Mix(w.Horizon, w.Land, 0.35f);
    for (int x = 0; x < image.Width; ++x) {
        float far = std::max(0.0f, Ridged(x * 0.008f + s.Drift, 1.3f, 5, s.Seed + 40) - 0.35f) * 70;
        float near = 0;
        if (s.IslandHeight > 0 && x > s.IslandLeft && x < s.IslandRight) {
            float t = (x - s.IslandLeft) / (s.IslandRight - s.IslandLeft);
            float shape = std::pow(std::sin(t * Pi), 0.7f);
            near = s.IslandHeight * shape * (0.7f + 0.5f * Fbm(x * 0.02f, 7.1f, 5, s.Seed + 41));
        }
        for (int y = int(s.Horizon - std::max(far, near)); y <= int(s.Horizon); ++y) {
            if (y < 0) continue;
            bool isNear = s.Horizon - y < near;
            float relief = Fbm(x * 0.06f, y * 0.06f, 4, s.Seed + (isNear ? 42 : 43));
            float side = (x < s.SunX ? -1.0f : 1.0f) *
                         (Fbm(x * 0.03f + 0.2f, y * 0.03f, 3, s.Seed + 44) - Fbm(x * 0.03f, y * 0.03f, 3, s.Seed + 44));
            Color land = isNear ? w.Land * (0.8f + 0.35f * relief + 1.5f * side) : haze * (0.92f + 0.12f * relief);
            image.At(x, y) = land;
        }
    }
}

// The sea mirrors what stands above the horizon, displaced by its waves.
void PaintSea(Image& image, const Scene& s) {
    const Weather& w = *s.W;
    int top = int(s.Horizon) + 1;
    for (int y = top; y < image.Height; ++y) {
        float d = y - s.Horizon;
        float z = 900 / (d + 3);  // distance into the picture
        float fresnel = 0.45f + 0.5f * std::exp(-d / 120);
        for (int x = 0; x < image.Width; ++x) {
            // Waves are long across the picture and short in depth, as swell seen from a shore.
            float u = (x - 320) / (d + 3) * 6 + s.Drift * 3, v = z * 0.25f;
            float wave = Fbm(u * 0.5f, v * 3.0f, 5, s.Seed + 50);
            float slopeY = (wave - Fbm(u * 0.5f, v * 3.0f + 0.12f, 5, s.Seed + 50)) * 4;
            float slopeX = Noise(u * 1.2f, v * 5.0f, s.Seed + 51);
            int rx = std::clamp(int(x + slopeX * (1 + d * 0.04f)), 0, image.Width - 1);
            int ry = std::clamp(int(s.Horizon - d * 0.9f - slopeY * (1.5f + d * 0.12f) - 1), 0, top - 1);
            Color mirror = image.At(rx, ry);
            Color deep = w.Water * (0.85f + 0.3f * wave);
            Color col = Mix(deep, mirror, fresnel * (0.8f + 0.2f * wave));
            col = col * (1 + 0.12f * std::clamp(slopeY, -1.5f, 1.5f));
            if (w.Whitecaps) col = Mix(col, Hex(0xF0F4F8), SmoothStep(0.42f, 0.6f, wave) * 0.7f);
            image.At(x, y) = col;
        }
    }
}

}  // namespace

Image PaintSeas(int n) {
    Scene s;
    s.W = &Weathers[(n - 1) % 8];
    s.Seed = 2000u + uint32_t(n) * 104729u;
    Rng rng(s.Seed);
    s.Horizon = rng.Range(195, 275);
    s.SunX = rng.Range(90, 550);
    s.SunY = s.Horizon - rng.Range(35, 150);
    s.Cover = s.W->Cover + rng.Range(-0.08f, 0.08f);
    s.Drift = rng.Range(0, 60);
    s.IslandHeight = rng.Unit() < 0.75f ? rng.Range(35, 95) : 0;
    s.IslandLeft = rng.Range(-80, 380);
    s.IslandRight = s.IslandLeft + rng.Range(180, 360);
    Image image(PictureWidth, PictureHeight);
    PaintSky(image, s);
    PaintLand(image, s);
    PaintSea(image, s);
    return image;
}

}  // namespace maker
