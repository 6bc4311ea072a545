// The asset file formats, written byte by byte in little-endian order so that every run
// writes identical files.
#include <cstdio>
#include <filesystem>

#include "FileWriters.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Jpeg.h"
#include "platform/system/Error.h"

namespace maker {
namespace {

// Appends the low 16 bits of v and drops the rest: 0x1234 becomes the bytes 34 12.
void Put16(std::string& out, unsigned v) {
    out += char(v & 255);
    out += char((v >> 8) & 255);
}
void Put32(std::string& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, (v >> 16) & 0xFFFF);
}

}  // namespace

// Creates missing parents too; a folder that already exists is no error, so callers may repeat it
// for each file.
void MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw platform::Error("Cannot create folder " + path);
}

// Creates the file's parent folder as a side effect, so the returned path can be opened for
// writing straight away.
std::string TreeFile(const std::string& outDir, const std::string& relative) {
    const std::string path = outDir + "/" + relative;
    MakeFolder(std::filesystem::path(path).parent_path().string());
    return path;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw platform::Error("Cannot create file " + path);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first in the test so that it runs even after a short write; it also flushes
    // the buffer, so a full disk may show only here.
    if (std::fclose(file) != 0 || !written) throw platform::Error("Cannot create file " + path);
}

void WriteBmp(const std::string& path, const Image& image) {
    platform::Picture picture;
    picture.Width = image.Width;
    picture.Height = image.Height;
    picture.Rgb.reserve(size_t(image.Width) * image.Height * 3);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const Color& c = image.At(x, y);
            picture.Rgb.insert(picture.Rgb.end(), {ToByte(c.R), ToByte(c.G), ToByte(c.B)});
        }
    platform::SaveBmp24(picture, path);
}

void WriteWav(const std::string& path, const Sound& sound) {
    // Samples counts the values of all channels together, two bytes each: 44100 values give 88200
    // data bytes.
    unsigned dataBytes = unsigned(sound.Samples.size()) * 2;
    unsigned blockAlign = unsigned(sound.Channels) * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own field and the tag before it: 44 header bytes less 8.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, unsigned(sound.Channels));
    Put32(out, unsigned(sound.Rate));
    Put32(out, unsigned(sound.Rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : sound.Samples) {
        // Clamping before scaling keeps loud samples from wrapping round to the opposite sign; -1
        // becomes -32767, stored as 0x8001.
        long v = std::lround(std::min(1.0f, std::max(-1.0f, s)) * 32767.0f);
        Put16(out, unsigned(v) & 0xFFFF);
    }
    WriteBytes(path, out);
}

void WriteJpeg(const std::string& path, const Image& image, int quality) {
    platform::Picture picture{image.Width, image.Height, {}};
    picture.Rgb.reserve(image.Pixels.size() * 3);
    // Takes the pixels in storage order, so Pixels must hold exactly Width x Height entries, row
    // by row.
    for (const Color& c : image.Pixels) {
        picture.Rgb.push_back(ToByte(c.R));
        picture.Rgb.push_back(ToByte(c.G));
        picture.Rgb.push_back(ToByte(c.B));
    }
    platform::SaveJpeg(picture, path, quality);
}

}  // namespace maker
