// The "Nebula" theme: glowing gas clouds of two or three colours, dark dust lanes and
// a field of stars, a different sky for every level.
#include <cmath>

#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace assets {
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

void AddStars(Image& image, Rng& rng, int count) {
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(0, float(image.Width)), y = rng.Range(0, float(image.Height));
        float b = std::pow(rng.Unit(), 3.0f);
        float temperature = rng.Unit();
        Color tint = temperature < 0.3f ? Hex(0xFFD0A0) : (temperature < 0.7f ? Hex(0xFFFFFF) : Hex(0xB0C8FF));
        float radius = 0.4f + 1.4f * b;
        FillDisc(image, x, y, radius, tint, 0.45f + 0.55f * b);
        if (b > 0.55f) {  // the brightest get a halo and four spikes
            FillDisc(image, x, y, radius * 4, tint, 0.12f);
            float length = 6 + 18 * b;
            DrawLine(image, x - length, y, x + length, y, 0.9f, tint, 0.5f);
            DrawLine(image, x, y - length, x, y + length, 0.9f, tint, 0.5f);
        }
    }
}

}  // namespace

Image PaintNebula(int n) {
    Image image(PictureWidth, PictureHeight);
    const Palette& p = Palettes[(n - 1) % 7];
    uint32_t seed = 1000u + uint32_t(n) * 7919u;
    Rng rng(seed);
    float scale = rng.Range(0.0035f, 0.006f);
    float ox = rng.Range(-50, 50), oy = rng.Range(-50, 50);
    float swirl = rng.Range(1.2f, 2.4f);
    // Domain warping: the gas is read at a place displaced by two slower noise fields.
    CoarseField warpX(image.Width, image.Height, 4, [&](float x, float y) { return Fbm(x * scale + ox, y * scale + oy, 4, seed); });
    CoarseField warpY(image.Width, image.Height, 4,
                      [&](float x, float y) { return Fbm(x * scale + ox + 5.2f, y * scale + oy + 1.3f, 4, seed + 1); });
    CoarseField deep(image.Width, image.Height, 4,
                     [&](float x, float y) { return Fbm(x * scale * 3 + ox, y * scale * 3 + oy, 3, seed + 4); });
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            float u = x * scale + ox, v = y * scale + oy;
            float qx = warpX.At(x, y), qy = warpY.At(x, y);
            float g = Fbm(u + swirl * qx, v + swirl * qy, 6, seed + 2);
            float density = SmoothStep(-0.35f, 0.6f, g);
            float dust = Ridged(u * 1.7f + qx, v * 1.7f + qy, 5, seed + 3);
            Color col = p.Deep * (1.0f + 0.6f * deep.At(x, y));
            col = col + Mix(p.Gas, p.Glow, SmoothStep(-0.5f, 0.5f, qx - qy)) * density * 0.95f;
            col = col + p.Hot * std::pow(density, 4.0f) * 0.6f;
            col = col * (1 - 0.6f * SmoothStep(0.45f, 0.85f, dust) * density);
            image.At(x, y) = col;
        }
    AddStars(image, rng, 900);
    return image;
}

}  // namespace assets
