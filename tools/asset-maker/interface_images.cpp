// The interface images: the status bar "Panel", the "Ball" sprite, the "Info" panel, the
// "ScrollBar" slider and (from explosion_strip.cpp) the "Kradd" explosion strip. Pure black is the
// transparent colour of the sprites, so their backgrounds are exactly (0, 0, 0).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Font.h"
#include "Noise.h"
#include "Parts.h"
#include "Raster.h"
#include "assets/AssetTables.h"

namespace maker {
namespace {

// Brushed metal: fine horizontal streaks over a vertical gradient.
void BrushedMetal(Image& image, int left, int top, int right, int bottom, Color upper, Color lower, uint32_t seed) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            float t = float(y - top) / float(std::max(1, bottom - top - 1));
            float streak = 0.06f * Fbm(x * 0.02f, y * 0.9f, 3, seed) + 0.02f * Noise(x * 0.4f, y * 3.1f, seed + 7);
            image.At(x, y) = Mix(upper, lower, t) * (1 + streak);
        }
}

// The status bar: a dark blue metal bar, a light well behind each of the five numbers (which
// the game writes at x = 50, 180, 335, 450, 580 and y = 445 in black 12-point type), and
// the label before each well.
Image MakePanel() {
    Image panel(640, 50);
    BrushedMetal(panel, 0, 0, 640, 50, Hex(0x3A4A6E), Hex(0x141B2E), 31);
    Bevel(panel, 0, 0, 640, 50, 3, Hex(0x8FA3CC), Hex(0x070A12));
    struct Field {
        const char* Label;
        int Left, Right;  // the well, in the bar's own x
    };
    const Field fields[] = {
        {"Area", 46, 124}, {"Lives", 176, 236}, {"Level", 331, 391}, {"Score", 446, 540}, {"FPS", 576, 630}};
    TextStyle labelStyle{9.5f, 2.2f, 0};
    for (const Field& f : fields) {
        // Wells span y 11..37 of the bar (445 - 430 = 15 is the top of the numbers).
        FillRoundBox(panel, f.Left + 1.0f, 12, f.Right + 1.0f, 38, 4, Hex(0x05070C), 0.7f);  // shadow
        FillRoundBox(panel, float(f.Left), 11, float(f.Right), 37, 4, Hex(0x9AA4B8));
        FillRoundBox(panel, f.Left + 1.5f, 12.5f, f.Right - 1.0f, 36, 3, Hex(0xF2EEDC));
        for (int y = 13; y < 36; ++y)  // a soft shade under the well's top edge
            for (int x = f.Left + 2; x < f.Right - 2; ++x)
                Blend(panel, x, y, Hex(0xB8B4A4), 0.35f * std::exp(-(y - 13) / 2.5f));
        float width = TextWidth(f.Label, labelStyle);
        float x = f.Left - 6 - width;
        DrawText(panel, f.Label, x + 0.8f, 29.8f, labelStyle, 1.7f, Hex(0x000000), 0.8f);
        DrawText(panel, f.Label, x, 29, labelStyle, 1.5f, Hex(0xF4D27A));
    }
    return panel;
}

// A glossy red sphere lit from the upper left, drawn eight times larger and reduced.
Image MakeBall() {
    const int scale = 8, size = 11;
    Image big(size * scale, size * scale);
    float c = size * scale / 2.0f, r = 5.2f * scale;
    for (int y = 0; y < big.Height; ++y)
        for (int x = 0; x < big.Width; ++x) {
            float dx = (x + 0.5f - c) / r, dy = (y + 0.5f - c) / r;
            float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            float dz = std::sqrt(1 - d2);
            // Light from the upper left and front.
            float lx = -0.5f, ly = -0.6f, lz = 0.62f;
            float diffuse = std::max(0.0f, dx * lx + dy * ly + dz * lz);
            float hx = lx, hy = ly, hz = lz + 1;
            float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            float specular = std::pow(std::max(0.0f, (dx * hx + dy * hy + dz * hz) / hl), 40.0f);
            float rim = std::pow(1 - dz, 3.0f) * std::max(0.0f, dy) * 0.6f;  // light bounced from below
            Color base = Hex(0xF03A30);
            Color col = base * (0.32f + 0.8f * diffuse) + Hex(0xFFA080) * rim + Color{1, 1, 1} * specular;
            big.At(x, y) = col;
        }
    Image ball = Reduce(big, scale);
    KeyDarkToBlack(ball, 0.035f);
    return ball;
}

// The centred panel of the menu, the options and the dialogs: a 5-pixel gilt frame around
// a light, faintly textured face, plain, for every screen writes its own text on it (the
// menu fills the face with black; the others blend the whole panel over the picture).
Image MakeInfo() {
    const int width = 300, height = 140;
    Image info(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float t = float(y) / (height - 1);
            Color face = Mix(Hex(0xF6F3EA), Hex(0xDCD8CC), t);
            float grain = 0.025f * Fbm(x * 0.05f, y * 0.05f, 4, 41);
            info.At(x, y) = face * (1 + grain);
        }
    // The frame: a dark outer line, three rings of gilt bevel, a dark inner line.
    Bevel(info, 0, 0, width, height, 1, Hex(0x2A1C08), Hex(0x1A1004));
    Bevel(info, 1, 1, width - 1, height - 1, 3, Hex(0xFFE9A0), Hex(0x7A5214));
    Bevel(info, 4, 4, width - 4, height - 4, 1, Hex(0x3A2A10), Hex(0xC8A050));
    // A sheen along the gilt, so the frame reads as metal rather than as flat stripes.
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x) {
            bool ring = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            if (!ring) continue;
            float sheen = 0.12f * std::sin((x + y) * 0.07f);
            info.At(x, y) = info.At(x, y) * (1 + sheen);
        }
    return info;
}

// The slider: a sunken groove (x 0..113) and a round knob (x 114..128), on black.
Image MakeScrollBar() {
    const int scale = 4;
    Image big(129 * scale, 15 * scale);
    float s = scale;
    // The groove with its light lower edge and dark upper edge.
    FillRoundBox(big, 1 * s, 4 * s, 113 * s, 11.5f * s, 3.5f * s, Hex(0xC8D2E8));
    FillRoundBox(big, 1 * s, 3.5f * s, 113 * s, 11 * s, 3.5f * s, Hex(0x1A2238));
    FillRoundBox(big, 2 * s, 4.5f * s, 112 * s, 10.5f * s, 3 * s, Hex(0x3C4C78));
    for (int x = 0; x < 114 * scale; ++x)  // a fill that brightens to the right, like a volume
        for (int y = int(5 * s); y < int(10 * s); ++y) {
            float t = float(x) / (114 * s);
            Color& p = big.At(x, y);
            if (p.R + p.G + p.B > 0.05f) p = Mix(p, Mix(Hex(0x2E5AA8), Hex(0x7FC4FF), t), 0.6f);
        }
    for (int tick = 0; tick <= 10; ++tick) {  // ticks every tenth of the range
        float x = (7.5f + tick * 10) * s;
        DrawLine(big, x, 1.2f * s, x, 2.6f * s, 0.9f * s, Hex(0xAEB8D0));
        DrawLine(big, x, 12.4f * s, x, 13.8f * s, 0.9f * s, Hex(0xAEB8D0));
    }
    // The knob: a domed steel disc with a blue centre.
    float cx = 121.5f * s, cy = 7.5f * s;
    for (int y = 0; y < big.Height; ++y)
        for (int x = 114 * scale; x < big.Width; ++x) {
            float dx = (x + 0.5f - cx) / (7.2f * s), dy = (y + 0.5f - cy) / (7.2f * s);
            float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            float dz = std::sqrt(1 - d2);
            float light = std::max(0.0f, -0.45f * dx - 0.55f * dy + 0.7f * dz);
            Color steel = Hex(0xB8C4DC) * (0.35f + 0.75f * light);
            if (d2 < 0.16f) steel = Mix(steel, Hex(0x3070E0) * (0.6f + 0.6f * light), 0.8f);
            steel = steel + Color{1, 1, 1} * std::pow(light, 24.0f) * 0.8f;
            big.At(x, y) = steel;
        }
    Image bar = Reduce(big, scale);
    KeyDarkToBlack(bar, 0.035f);
    return bar;
}

}  // namespace

void WriteInterfaceImages(const std::string& outDir) {
    struct ImageMaker {
        GraphIndex Index;
        Image (*Make)();
    };
    const ImageMaker makers[] = {
        {imgPanel, MakePanel},         {imgBall, MakeBall},   {imgInfo, MakeInfo},
        {imgScrollBar, MakeScrollBar}, {imgKradd, MakeKradd},
    };
    static_assert(std::size(makers) == GraphCount, "one maker per interface image");
    for (const ImageMaker& maker : makers) WriteBmp(TreeFile(outDir, GraphPath(maker.Index)), maker.Make());
}

}  // namespace maker
