// BMP files: any bitmap SDL can read, to a 24-bit picture; a picture or a surface written
// as a bottom-up 24-bit bitmap.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <SDL.h>

#include "Error.h"
#include "ImageList.h"

namespace platform {

Picture LoadBmp(const std::string& path) {
    std::error_code error;
    // A missing path makes is_directory return false without throwing, thanks to the error code,
    // and then fails at the open. A directory is turned away first because on Linux opening one
    // for reading can succeed.
    SDL_RWops* file = std::filesystem::is_directory(path, error) ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    if (!file) throw Error("Cannot open file " + path);
    // The 1 hands the file to SDL, which closes it even when the load fails.
    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (!loaded) throw Error("Bitmap image is not valid");
    // RGB24 means red, green, blue in memory order. The loaded surface is freed before the result
    // is checked, so the throw leaks nothing.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) throw Error("Bitmap image is not valid");
    Picture picture;
    picture.Width = rgb->w;
    picture.Height = rgb->h;
    picture.Rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
    SDL_LockSurface(rgb);
    size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    // Copied row by row, since SDL may pad its rows to pitch while Rgb holds them without gaps.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(picture.Rgb.data() + y * rowBytes, static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return picture;
}

namespace {

// Shifting gives the low byte first on any host: 54 in 4 bytes becomes 54, 0, 0, 0. count may not
// exceed 4, the width of value.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void SaveBmp24(const Picture& picture, const std::string& path) {
    const int width = picture.Width, height = picture.Height;
    // A width of 5 needs 15 bytes, and (15 + 3) & ~3 gives 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;  // rows pad to 4 bytes
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> bytes;
    bytes.reserve(54 + dataBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    // The pixels start at 54, after 14 bytes of file header and 40 of info header. A 5 x 2 picture
    // has 32 data bytes, so the file is 86 long.
    PutLittleEndian(bytes, 54 + dataBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(bytes, static_cast<uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<uint32_t>(height), 4);  // positive: bottom-up
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, dataBytes, 4);
    PutLittleEndian(bytes, 3780, 4);  // 96 dpi in pixels a metre
    PutLittleEndian(bytes, 3780, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    // The positive height promises the bottom row first, while Rgb starts with the top one.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = picture.Rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // BMP stores blue, green, red.
            bytes.push_back(row[3 * x + 2]);
            bytes.push_back(row[3 * x + 1]);
            bytes.push_back(row[3 * x]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) bytes.push_back(0);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw Error("Cannot create file " + path);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that it runs after a short write too. It also flushes
    // buffered bytes, so a full disk may show only here.
    if (std::fclose(file) != 0 || !written) throw Error("Cannot create file " + path);
}

void SaveBmp24(const Surface& surface, const std::string& path) {
    Picture picture;
    picture.Width = surface.Width();
    picture.Height = surface.Height();
    picture.Rgb.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);
    uint8_t* out = picture.Rgb.data();
    for (int y = 0; y < picture.Height; ++y) {
        const uint16_t* row = surface.Row(y);
        // out runs on across rows, as Rgb has no padding.
        for (int x = 0; x < picture.Width; ++x, out += 3) RawToRgb(row[x], out[0], out[1], out[2]);
    }
    SaveBmp24(picture, path);
}

}  // namespace platform
