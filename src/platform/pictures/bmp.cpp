// BMP files: any bitmap SDL can read, to a 24-bit picture; a picture or a surface written
// as a bottom-up 24-bit bitmap.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "BmpSurface.h"
#include "ImageList.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"

namespace platform {

namespace {

// One message for an oversized file, a refused header, a failed decode and a failed conversion.
const char* const invalidBitmap = "Bitmap image is not valid";

// Lowest byte first: 28 00 00 00 in hex gives 40. There is no bounds check, so the caller must
// know that at + count lies within bytes, and count may be at most 4.
uint32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Values of the header's compression field for run-length coding. Any other value is measured
// below as plain rows.
constexpr uint32_t rle8 = 1, rle4 = 2;

}  // namespace

// Judges the header fields alone and decodes no pixels. The minimum of 26 bytes is the file header
// plus the 12-byte core header, which covers each read of that branch; the longer header needs 54
// bytes before its fields are read.
bool BmpHeaderFits(const std::vector<uint8_t>& bytes) {
    // A file header of 14 bytes, then the info header's size and its fields.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint32_t pixelsAt = ReadLittleEndian(bytes, 10, 4);
    const uint32_t infoSize = ReadLittleEndian(bytes, 14, 4);
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = 0;
    if (infoSize == 12) {  // the old core header: 16-bit sides
        width = ReadLittleEndian(bytes, 18, 2);
        height = ReadLittleEndian(bytes, 20, 2);
        bitCount = ReadLittleEndian(bytes, 24, 2);
    } else if (infoSize >= 40 && bytes.size() >= 14 + 40) {
        // Sides are signed here, unlike in the core header: a negative height marks top-down rows,
        // and a negative width stays negative and is refused below.
        width = static_cast<int32_t>(ReadLittleEndian(bytes, 18, 4));
        height = static_cast<int32_t>(ReadLittleEndian(bytes, 22, 4));
        bitCount = ReadLittleEndian(bytes, 28, 2);
        compression = ReadLittleEndian(bytes, 30, 4);
    } else {
        return false;
    }
    // In 64 bits even the lowest 32-bit height can be negated without overflow; the side limit
    // then refuses it.
    if (height < 0) height = -height;  // top-down rows
    // From here both sides are 1 to 4096 and a pixel has at most 32 bits, so height - 1 is not
    // negative and the sums below cannot overflow.
    if (!InterfaceSizeAllowed(width, height) || bitCount == 0 || bitCount > 32) return false;
    if (compression == rle8 || compression == rle4) {
        // Runs and skips can stand for any number of pixels: only the bounds above hold.
        return pixelsAt < bytes.size();
    }
    // Uncompressed rows pad to 4 bytes; the last row needs only its pixels.
    const uint64_t rowBits = static_cast<uint64_t>(width) * bitCount;
    const uint64_t rowBytes = (rowBits + 31) / 32 * 4;
    // For 3 x 2 pixels at 24 bits with pixelsAt 54, a row has 72 bits and pads to 12 bytes, while
    // the last needs 9: 54 + 12 + 9 = 75 bytes.
    const uint64_t needed =
        static_cast<uint64_t>(pixelsAt) + rowBytes * static_cast<uint64_t>(height - 1) + (rowBits + 7) / 8;
    return needed <= bytes.size();
}

SDL_Surface* LoadBmpSurface(const std::string& path) {
    // The largest interface image allowed at 32 bits fits in it.
    constexpr size_t maxFileBytes = (size_t{MaxInterfacePixels} * 4) + (size_t{1} << 20);
    const std::vector<uint8_t> bytes = ReadFileBytes(path, maxFileBytes, invalidBitmap);
    // SDL allocates the whole picture before it reads any pixel, so the header is checked first.
    if (!BmpHeaderFits(bytes)) throw Error(invalidBitmap, path);
    // The stream reads straight from bytes, which must outlive the decoding. The size limit of 17
    // MiB keeps the cast to int in range.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) throw std::bad_alloc();
    // The 1 hands the stream to SDL, which closes it on failure too, so it must not be closed
    // here.
    SDL_Surface* loaded = SDL_LoadBMP_RW(memory, 1);
    if (!loaded) throw Error(invalidBitmap, path);
    return loaded;
}

// Goes through LoadBmpSurface for the checks, then has SDL convert whatever format the file had to
// RGB24, so that one copy loop serves every bit depth.
Picture LoadBmp(const std::string& path) {
    SDL_Surface* loaded = LoadBmpSurface(path);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    // Freed before rgb is tested, so that the source surface is released whether or not the
    // conversion worked.
    SDL_FreeSurface(loaded);
    if (!rgb) throw Error(invalidBitmap, path);
    const size_t width = static_cast<size_t>(rgb->w), height = static_cast<size_t>(rgb->h);
    // SDL may pad its rows, while Picture holds them without gaps, so the two strides are kept
    // apart: 5 pixels take 15 bytes, but the pitch can be 16.
    const size_t rowBytes = width * 3, pitch = static_cast<size_t>(rgb->pitch);
    Picture picture;
    try {
        picture.Rgb.resize(rowBytes * height);
    } catch (...) {
        // The surface is a raw pointer that no destructor frees, so a failed allocation must
        // release it before the exception goes on.
        SDL_FreeSurface(rgb);
        throw;
    }
    picture.Width = rgb->w;
    picture.Height = rgb->h;
    SDL_LockSurface(rgb);
    const auto* pixels = static_cast<const uint8_t*>(rgb->pixels);
    for (size_t y = 0; y < height; ++y) std::memcpy(picture.Rgb.data() + y * rowBytes, pixels + y * pitch, rowBytes);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return picture;
}

namespace {

// Appends the lowest byte first, the reverse of ReadLittleEndian: 54 in 4 bytes becomes 36 00 00
// 00 in hex.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// Builds the whole file in memory and hands it over in one call. Rgb must hold width * height * 3
// bytes, top row first and without padding, since the rows are read by that stride unchecked.
void SaveBmp24(const Picture& picture, const std::string& path) {
    const int width = picture.Width, height = picture.Height;
    // A width of 5 gives 15 + 3 = 18, rounded down to 16: one byte of padding.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;  // rows pad to 4 bytes
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> bytes;
    bytes.reserve(54 + dataBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels written below.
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
    // The last row goes first, to match the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = picture.Rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // BMP stores blue, green, red, so the three bytes of each pixel are swapped round.
            bytes.push_back(row[3 * x + 2]);
            bytes.push_back(row[3 * x + 1]);
            bytes.push_back(row[3 * x]);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) bytes.push_back(0);
    }
    // An empty string means success; otherwise it tells what failed and ends the error's text.
    const std::string problem = WriteOutputFile(path, bytes.data(), bytes.size());
    if (!problem.empty()) throw Error("Cannot create file " + path + ": " + problem);
}

// Expands the surface's 16-bit pixels to RGB with RawToRgb, row by row into a picture without
// padding, and leaves the file format to the other overload.
void SaveBmp24(const Surface& surface, const std::string& path) {
    Picture picture;
    picture.Width = surface.Width();
    picture.Height = surface.Height();
    picture.Rgb.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);
    uint8_t* out = picture.Rgb.data();
    for (int y = 0; y < picture.Height; ++y) {
        const uint16_t* row = surface.Row(y);
        for (int x = 0; x < picture.Width; ++x, out += 3) RawToRgb(row[x], out[0], out[1], out[2]);
    }
    SaveBmp24(picture, path);
}

}  // namespace platform
