// The game's icon: a glossy ball beside a wall growing both ways on the green board, drawn
// for each size of its own (not scaled) so that it stays readable at 16 pixels; written as
// PNG files for the desktop and as a BMP that the game sets as its window icon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top-down.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Bytes;
};

// The sizes the desktop's icon theme gets.
inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};
// The window icon's size.
inline constexpr int WindowIconSize = 48;

RgbaImage MakeIcon(int size);

// PNG, colour type 6 (RGBA), deflated by zlib.
std::string EncodePng(const RgbaImage& image);
// 32 bits a pixel with an alpha mask (a BITMAPV4 header), bottom-up.
std::string EncodeRgbaBmp(const RgbaImage& image);

// OUTDIR/hicolor/NxN/apps/ardisle.png for each of IconSizes.
void WriteIcons(const std::string& outDir);
// graph/interface/Icon.bmp in the asset tree.
void WriteWindowIcon(const std::string& outDir);

}  // namespace maker
