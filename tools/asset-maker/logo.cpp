// The title picture: "Ardisle" in gold over a night sky turning to dawn above a calm sea,
// with an island on the right. The middle (where the menu panel sits) and the left column
// (where the balls bob) are kept smooth so that they read well over the picture.
#include <cmath>

#include "Font.h"
#include "Noise.h"
#include "Parts.h"
#include "Raster.h"

namespace assets {

Image MakeLogo() {
    Image image(PictureWidth, PictureHeight);
    const float horizon = 330;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            Color col;
            if (y < horizon) {
                float t = y / horizon;
                col = Mix(Hex(0x0A0C30), Hex(0x4A3A80), SmoothStep(0.0f, 0.6f, t));
                col = Mix(col, Hex(0xF0A870), SmoothStep(0.45f, 1.0f, t));
                float haze = Fbm(x * 0.004f, y * 0.012f, 4, 71);
                col = col * (0.95f + 0.08f * haze);
            } else {
                float d = (y - horizon) / (image.Height - horizon);
                col = Mix(Hex(0xC08070), Hex(0x101838), std::pow(d, 0.5f));
                float wave = Fbm(x * 0.01f * (40 / (y - horizon + 4)), 40 / (y - horizon + 4) * 8, 4, 72);
                col = col * (0.9f + 0.2f * wave);
            }
            image.At(x, y) = col;
        }
    TextStyle style{92, 1.6f, 0.12f};
    float width = TextWidth("Ardisle", style);
    float x = (PictureWidth - width) / 2, baseline = 128;
    DrawText(image, "Ardisle", x + 4, baseline + 4, style, 20, Hex(0x000000), 0.6f);
    DrawText(image, "Ardisle", x, baseline, style, 18, Hex(0x3A2000));
    DrawText(image, "Ardisle", x, baseline, style, 13, Hex(0xF8D060));
    return image;
}

}  // namespace assets
