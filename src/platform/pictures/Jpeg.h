// JPEG pictures over libjpeg, with an error manager that returns instead of exiting.
#pragma once

#include <string>

#include "platform/draw/Surface.h"

namespace platform {

// The part of a picture that is shown: its top-left, by default the screen's 640 x 480.
struct ShownArea {
    int Width = 640;
    int Height = 480;
};

// Loads a JPEG file and decodes to 24 bits only its shown part (all of a smaller
// picture): those pixels are exactly those of the whole picture, and a photograph of any
// size costs what its shown part does.
// Errors: "Cannot open file %s", "JPEG error #%d" (libjpeg's message number).
Picture LoadJpeg(const std::string& path, ShownArea shown = ShownArea{});

enum class JpegCoding { Baseline, Progressive };
// Encodes a picture as a JPEG file, baseline unless told. Error: "Cannot create file %s".
void SaveJpeg(const Picture& picture, const std::string& path, int quality, JpegCoding coding = JpegCoding::Baseline);

}  // namespace platform
