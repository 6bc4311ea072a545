// JPEG pictures over libjpeg, with an error manager that returns instead of exiting.
#pragma once

#include <string>

#include "Surface.h"

namespace platform {

// Loads and decodes a JPEG file at full size to 24 bits.
// Errors: "Cannot open file %s", "JPEG error #%d" (libjpeg's message number).
Picture LoadJpeg(const std::string& path);
// Starts decoding a JPEG file on a thread of its own for the next LoadJpeg of the same
// path, which waits for it and takes the picture instead of decoding the file again. A file
// that fails is left for that LoadJpeg to report.
void DecodeJpegAhead(const std::string& path);

// Encodes a picture as a baseline JPEG file. Error: "Cannot create file %s".
void SaveJpeg(const Picture& picture, const std::string& path, int quality);

}  // namespace platform
