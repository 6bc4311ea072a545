// The title menu's buttons, each in a normal and a highlighted form: a dark plate with a
// silver caption, and a wider lit gold plate with a dark caption and pointers either side.
// They sit in the black box of the "Info" panel; black around them is transparent.
#include <cmath>

#include "Font.h"
#include "Parts.h"
#include "Raster.h"
#include "assets/AssetTables.h"

namespace maker {
namespace {

constexpr int ButtonHeight = 22;
const TextStyle CaptionStyle{12, 2.3f, 0};

Image MakeButton(const std::string& caption, bool lit) {
    const int scale = 3;
    int width = lit ? 184 : 160;
    Image big(width * scale, ButtonHeight * scale);
    float s = scale, w = float(width * scale), h = float(ButtonHeight * scale);
    if (lit) {
        FillRoundBox(big, 0.5f * s, 0.5f * s, w - 0.5f * s, h - 0.5f * s, 8 * s, Hex(0x6A4A10));
        for (int y = 0; y < big.Height; ++y)
            for (int x = 0; x < big.Width; ++x) {
                float d = RoundBoxDistance(x + 0.5f, y + 0.5f, 1.5f * s, 1.5f * s, w - 1.5f * s, h - 1.5f * s, 7 * s);
                if (d > 0) continue;
                float t = (y + 0.5f) / h;
                Color gold = t < 0.5f ? Mix(Hex(0xFFF4C0), Hex(0xF0C040), t * 2)
                                      : Mix(Hex(0xD89820), Hex(0xFFD860), (t - 0.5f) * 2);
                big.At(x, y) = Mix(big.At(x, y), gold, Clamp01(-d / s));
            }
        for (int side = -1; side <= 1; side += 2) {  // pointers at both ends
            float cx = w / 2 + side * (w / 2 - 12 * s);
            for (int y = 0; y < big.Height; ++y)
                for (int x = 0; x < big.Width; ++x) {
                    float dx = std::fabs(x + 0.5f - cx), dy = std::fabs(y + 0.5f - h / 2);
                    float d = (dx + dy - 4.5f * s) / s;
                    if (d < 0.5f) Blend(big, x, y, Hex(0x7A2A08), Clamp01(0.5f - d));
                }
        }
    } else {
        FillRoundBox(big, 2 * s, 1 * s, w - 2 * s, h - 1 * s, 7 * s, Hex(0x5A6A90));
        FillRoundBox(big, 3 * s, 2 * s, w - 3 * s, h - 2 * s, 6 * s, Hex(0x18223C));
        for (int y = 0; y < big.Height; ++y)  // a faint sheen on the upper half
            for (int x = 0; x < big.Width; ++x) {
                Color& p = big.At(x, y);
                if (p.B > 0.2f && y < big.Height / 2) p = p * (1.0f + 0.35f * (1 - float(y) / (big.Height / 2)));
            }
    }
    TextStyle style = CaptionStyle;
    style.CapHeight *= s;
    float textWidth = TextWidth(caption, style);
    float x = (w - textWidth) / 2, baseline = h / 2 + style.CapHeight / 2;
    if (lit) {
        DrawText(big, caption, x, baseline, style, 2.5f * s, Hex(0x3A1804));
    } else {
        DrawText(big, caption, x + 1 * s, baseline + 1 * s, style, 2.0f * s, Hex(0x05070C), 0.8f);
        DrawText(big, caption, x, baseline, style, 2.0f * s, Hex(0xDCE4F4));
    }
    Image button = Reduce(big, scale);
    KeyDarkToBlack(button, 0.03f);
    return button;
}

}  // namespace

void WriteMenuButtons(const std::string& outDir) {
    for (int button = 1; button <= static_cast<int>(MenuButtonNames.size()); ++button) {
        for (bool highlighted : {false, true})
            WriteBmp(TreeFile(outDir, MenuButtonPath(button, highlighted)),
                     MakeButton(MenuButtonNames[button - 1], highlighted));
    }
}

}  // namespace maker
