// The icon's file formats: PNG (signature, IHDR, one IDAT deflated by zlib, IEND, each chunk
// with its CRC) and a 32-bit BMP whose BITMAPV4 header names the alpha mask, which a plain
// 40-byte header cannot.
#include <zlib.h>

#include "Icon.h"
#include "platform/system/Error.h"

namespace maker {
namespace {

void PutBigEndian32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 255);
}
void PutLittleEndian32(std::string& out, uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) out += char((v >> shift) & 255);
}
void PutLittleEndian16(std::string& out, uint32_t v) {
    out += char(v & 255);
    out += char((v >> 8) & 255);
}

// Length, type, data, and the CRC over type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian32(out, uint32_t(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian32(out, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
    std::string header;
    PutBigEndian32(header, uint32_t(image.Width));
    PutBigEndian32(header, uint32_t(image.Height));
    header += char(8);  // bits a channel
    header += char(6);  // RGBA
    header += char(0);  // deflate
    header += char(0);  // adaptive filtering, of which each row uses "none"
    header += char(0);  // not interlaced

    size_t rowBytes = size_t(image.Width) * 4;
    std::string raw;
    raw.reserve((rowBytes + 1) * size_t(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        raw += char(0);
        raw.append(reinterpret_cast<const char*>(image.Bytes.data()) + y * rowBytes, rowBytes);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw platform::Error("Cannot compress the icon");
    packed.resize(packedSize);

    std::string out = "\x89PNG\r\n\x1a\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", "");
    return out;
}

std::string EncodeRgbaBmp(const RgbaImage& image) {
    const uint32_t headerBytes = 108, dataOffset = 14 + headerBytes;
    uint32_t dataBytes = uint32_t(image.Width) * uint32_t(image.Height) * 4;
    std::string out = "BM";
    PutLittleEndian32(out, dataOffset + dataBytes);
    PutLittleEndian32(out, 0);
    PutLittleEndian32(out, dataOffset);
    PutLittleEndian32(out, headerBytes);
    PutLittleEndian32(out, uint32_t(image.Width));
    PutLittleEndian32(out, uint32_t(image.Height));  // positive: bottom-up
    PutLittleEndian16(out, 1);
    PutLittleEndian16(out, 32);
    PutLittleEndian32(out, 3);  // BI_BITFIELDS
    PutLittleEndian32(out, dataBytes);
    PutLittleEndian32(out, 3780);  // 96 dots per inch
    PutLittleEndian32(out, 3780);
    PutLittleEndian32(out, 0);
    PutLittleEndian32(out, 0);
    PutLittleEndian32(out, 0x00FF0000);  // red
    PutLittleEndian32(out, 0x0000FF00);  // green
    PutLittleEndian32(out, 0x000000FF);  // blue
    PutLittleEndian32(out, 0xFF000000);  // alpha
    PutLittleEndian32(out, 0x73524742);  // "sRGB"
    out.append(36 + 12, '\0');           // end points and gamma, unused with sRGB
    for (int y = image.Height - 1; y >= 0; --y)
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t* p = &image.Bytes[(size_t(y) * image.Width + x) * 4];
            out += char(p[2]);
            out += char(p[1]);
            out += char(p[0]);
            out += char(p[3]);
        }
    return out;
}

}  // namespace maker
