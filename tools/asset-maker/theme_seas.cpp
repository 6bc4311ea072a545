// The "Seas" theme: skies and seas at every time of day, with clouds, a sun or a moon, its
// glitter on the waves and distant islands on the horizon.
#include <cmath>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace assets {
namespace {

struct Weather {
    Color SkyTop, SkyHorizon, Cloud, CloudShade, SeaFar, SeaNear, Sun, Land;
    float Cloudiness;
};
const Weather Weathers[] = {
    {Hex(0x1E4C9A), Hex(0xA8D0F0), Hex(0xFFFFFF), Hex(0x8098B8), Hex(0x3A78B0), Hex(0x0A2850), Hex(0xFFFBE0), Hex(0x2E5A48), 0.45f},  // noon
    {Hex(0x2A2660), Hex(0xF8A060), Hex(0xFFD0A0), Hex(0x804060), Hex(0xC07050), Hex(0x201838), Hex(0xFFE080), Hex(0x301830), 0.55f},  // sunset
    {Hex(0x081030), Hex(0x304070), Hex(0xA0A8C8), Hex(0x283050), Hex(0x203050), Hex(0x040818), Hex(0xF0F4FF), Hex(0x080C18), 0.4f},   // moonlit night
    {Hex(0x3060A0), Hex(0xF8D0B0), Hex(0xFFF0E0), Hex(0xA08098), Hex(0x6090B0), Hex(0x102840), Hex(0xFFF0D0), Hex(0x404860), 0.5f},   // dawn
    {Hex(0x3A4450), Hex(0x8C98A0), Hex(0xC8CCD0), Hex(0x404850), Hex(0x506068), Hex(0x182028), Hex(0xE0E8F0), Hex(0x283038), 0.8f},   // storm
    {Hex(0x0A78C8), Hex(0x90E8F8), Hex(0xFFFFFF), Hex(0x90B8D0), Hex(0x20B0C0), Hex(0x006070), Hex(0xFFFFF0), Hex(0x308040), 0.3f},   // tropics
};

}  // namespace

Image PaintSeas(int n) {
    Image image(PictureWidth, PictureHeight);
    const Weather& w = Weathers[(n - 1) % 6];
    uint32_t seed = 2000u + uint32_t(n) * 104729u;
    Rng rng(seed);
    float horizon = rng.Range(200, 290);
    float sunX = rng.Range(120, 520), sunY = horizon - rng.Range(40, 150);
    float ox = rng.Range(0, 100);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            Color col;
            float sunDistance = std::hypot(x - sunX, (y - sunY) * 1.0f);
            if (y < horizon) {
                float t = y / horizon;
                col = Mix(w.SkyTop, w.SkyHorizon, std::pow(t, 1.4f));
                // Clouds: stretched noise, lit from the sun's side.
                float u = x * 0.006f + ox, v = y * 0.018f;
                float c = Fbm(u, v, 6, seed) + 0.3f * (1 - t) - (1 - w.Cloudiness);
                float cover = SmoothStep(0.0f, 0.35f, c);
                float lit = SmoothStep(-0.2f, 0.3f, Fbm(u + 0.08f, v - 0.05f, 4, seed) - Fbm(u, v, 4, seed) + 0.1f);
                col = Mix(col, Mix(w.CloudShade, w.Cloud, lit), cover * 0.9f);
                col = col + w.Sun * (std::exp(-sunDistance / 14) * 1.5f + std::exp(-sunDistance / 90) * 0.35f);
            } else {
                float depth = (y - horizon) / (image.Height - horizon);
                col = Mix(w.SeaFar, w.SeaNear, std::pow(depth, 0.6f));
                // Waves: noise squeezed towards the horizon for perspective.
                float distance = 40.0f / (y - horizon + 4);
                float u = x * 0.012f * distance + ox, v = 6.0f * distance;
                float wave = Fbm(u, v * 6, 5, seed + 5);
                col = col * (0.85f + 0.35f * wave);
                // The sun's road of glitter on the water below it.
                float road = std::exp(-std::pow((x - sunX) / (20 + 90 * depth), 2.0f));
                float glitter = SmoothStep(0.15f, 0.5f, wave) * road;
                col = col + w.Sun * glitter * 0.8f + w.SkyHorizon * 0.12f * (1 - depth);
            }
            image.At(x, y) = col;
        }
    // Islands: ridges of noise standing on the horizon.
    for (int x = 0; x < image.Width; ++x) {
        float hill = Ridged(x * 0.006f + ox, 3.7f, 5, seed + 9);
        float height = std::max(0.0f, hill - 0.45f) * 140;
        for (int y = int(horizon - height); y < int(horizon) + 1; ++y)
            if (y >= 0) image.At(x, y) = w.Land * (0.8f + 0.4f * Fbm(x * 0.05f, y * 0.05f, 3, seed + 10));
    }
    return image;
}

}  // namespace assets
