// JPEG pictures over libjpeg, with an error manager that returns instead of exiting.
#pragma once

#include <string>

#include "Surface.h"

namespace platform {

// Loads and decodes a JPEG file at full size to 24 bits.
// Errors: "Cannot open file %s", "JPEG error #%d" (libjpeg's message number).
Picture LoadJpeg(const std::string& path);

// Encodes a picture as a baseline JPEG file. Error: "Cannot create file %s".
void SaveJpeg(const Picture& picture, const std::string& path, int quality);

}  // namespace platform
