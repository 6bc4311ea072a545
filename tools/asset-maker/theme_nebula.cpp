// The "Nebula" theme: glowing gas clouds of two or three colours, dark dust lanes and
// a field of stars, a different sky for every level.
#include <cmath>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace maker {
namespace {

struct Palette {
    Color Deep, Gas, Glow, Hot;
};
const Palette Palettes[] = {
    {Hex(0x0A0820), Hex(0xB0307A), Hex(0x30A0C8), Hex(0xFFE0F0)},  // magenta and teal
    {Hex(0x080C1E), Hex(0xE06818), Hex(0x3050C0), Hex(0xFFF0C0)},  // orange and blue
    {Hex(0x0C0818), Hex(0x38B060), Hex(0x7030A0), Hex(0xE8FFE0)},  // green and purple
    {Hex(0x120810), Hex(0xD02828), Hex(0xE8B040), Hex(0xFFF4D8)},  // red and gold
    {Hex(0x06101A), Hex(0x2080B0), Hex(0x80E0D0), Hex(0xF0FFFF)},  // blue and aqua
    {Hex(0x100818), Hex(0x9040C8), Hex(0xF070A0), Hex(0xFFE8FF)},  // violet and rose
    {Hex(0x0A0A14), Hex(0xC89030), Hex(0x50A8A0), Hex(0xFFF8E0)},  // amber and jade
};

// Stars: a dust of faint ones, some brighter with a halo, a few with four spikes, and a
// cluster round the nebula's heart.
void AddStars(Image& image, Rng& rng, float coreX, float coreY) {
    auto tint = [&] {
        float t = rng.Unit();
        return t < 0.25f ? Hex(0xFFD8B0) : (t < 0.75f ? Hex(0xFFFFFF) : Hex(0xB8CCFF));
    };
    for (int i = 0; i < 1500; ++i)
        FillDisc(image, rng.Range(0, 640), rng.Range(0, 480), rng.Range(0.25f, 0.7f), tint(), rng.Range(0.25f, 0.9f));
    for (int i = 0; i < 160; ++i) {
        float x = coreX + rng.Signed() * rng.Unit() * 90, y = coreY + rng.Signed() * rng.Unit() * 70;
        FillDisc(image, x, y, rng.Range(0.4f, 1.1f), tint(), rng.Range(0.5f, 1.0f));
    }
    for (int i = 0; i < 70; ++i) {
        float x = rng.Range(0, 640), y = rng.Range(0, 480), r = rng.Range(0.8f, 1.4f);
        Color c = tint();
        FillDisc(image, x, y, r * 3.5f, c, 0.12f);
        FillDisc(image, x, y, r, c, 1);
    }
    for (int i = 0; i < 7; ++i) {
        float x = rng.Range(0, 640), y = rng.Range(0, 480), length = rng.Range(10, 26);
        Color c = tint();
        FillDisc(image, x, y, 9, c, 0.1f);
        FillDisc(image, x, y, 4, c, 0.25f);
        FillDisc(image, x, y, 1.8f, c, 1);
        DrawLine(image, x - length, y, x + length, y, 1.0f, c, 0.55f);
        DrawLine(image, x, y - length, x, y + length, 1.0f, c, 0.55f);
    }
}

}  // namespace

Image PaintNebula(int n) {
    Image image(PictureWidth, PictureHeight);
    const Palette& p = Palettes[(n - 1) % 7];
    uint32_t seed = 1000u + uint32_t(n) * 7919u;
    Rng rng(seed);
    float scale = rng.Range(0.003f, 0.0055f);
    float ox = rng.Range(-50, 50), oy = rng.Range(-50, 50);
    float swirl = rng.Range(1.0f, 2.0f);
    float coreX = rng.Range(160, 480), coreY = rng.Range(120, 360);
    // Slow layers: where the gas lies, how it is warped, and the faint glow of the background.
    CoarseField mask(image.Width, image.Height, 4, [&](float x, float y) {
        float r = std::hypot(x - coreX, y - coreY);
        return SmoothStep(-0.35f, 0.45f, Fbm(x * scale * 0.7f + ox, y * scale * 0.7f + oy, 3, seed + 5)) * 0.7f +
               std::exp(-r / 200) * 0.6f;
    });
    CoarseField warpX(image.Width, image.Height, 4,
                      [&](float x, float y) { return Fbm(x * scale + ox, y * scale + oy, 4, seed); });
    CoarseField warpY(image.Width, image.Height, 4,
                      [&](float x, float y) { return Fbm(x * scale + ox + 5.2f, y * scale + oy + 1.3f, 4, seed + 1); });
    CoarseField deep(image.Width, image.Height, 4,
                     [&](float x, float y) { return Fbm(x * scale * 3 + ox, y * scale * 3 + oy, 3, seed + 4); });
    CoarseField dustField(image.Width, image.Height, 2, [&](float x, float y) {
        float u = x * scale + ox, v = y * scale + oy;
        return Ridged(u * 2.2f + warpX.At(int(x), int(y)), v * 2.2f + warpY.At(int(x), int(y)), 4, seed + 3);
    });
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            float u = x * scale + ox, v = y * scale + oy;
            float qx = warpX.At(x, y), qy = warpY.At(x, y);
            float wu = u + swirl * qx, wv = v + swirl * qy;
            float body = SmoothStep(-0.25f, 0.6f, Fbm(wu, wv, 4, seed + 2));
            float filament = Ridged(wu * 1.3f + 3.1f, wv * 1.3f, 6, seed + 6);
            float m = mask.At(x, y);
            float glow = m * (0.75f * body + 1.1f * filament * filament * filament);
            float dust = SmoothStep(0.35f, 0.75f, dustField.At(x, y)) * SmoothStep(0.2f, 0.6f, m);
            Color col = p.Deep * (1.0f + 0.8f * deep.At(x, y)) + p.Gas * (0.12f * m);
            Color gas = Mix(p.Gas, p.Glow, SmoothStep(-0.45f, 0.45f, qx - qy + 0.4f * body - 0.2f));
            col = col + gas * glow * 1.35f + p.Hot * std::pow(Clamp01(glow), 3.0f) * 0.6f;
            col = Mix(col, p.Deep * 0.6f + Hex(0x100804), dust * 0.75f);
            image.At(x, y) = col;
        }
    AddStars(image, rng, coreX, coreY);
    return image;
}

}  // namespace maker
