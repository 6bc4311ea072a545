// Writing the asset files: 24-bit BMP and JPEG through the platform, 16-bit PCM WAV, text.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace maker {

// Interleaved samples in -1..1 at a rate, one or two channels.
struct Sound {
    int Rate = 22050;
    int Channels = 1;
    std::vector<float> Samples;
    size_t Frames() const { return Samples.size() / Channels; }
};

// The folder and its parents; throws platform::Error when one cannot be made.
void MakeFolder(const std::string& path);
// The path of a file of the asset tree under outDir, its folder made.
std::string TreeFile(const std::string& outDir, const std::string& relative);

// Uncompressed, bottom-up, 24 bits a pixel.
void WriteBmp(const std::string& path, const Image& image);
// RIFF WAVE, PCM 16-bit; samples beyond -1..1 are clamped (callers normalise first).
void WriteWav(const std::string& path, const Sound& sound);
void WriteJpeg(const std::string& path, const Image& image, int quality);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace maker
