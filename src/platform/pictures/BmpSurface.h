// A BMP file as an SDL surface of its own format (alpha kept), for the platform's own use
// (the window's icon): opened and checked as every bitmap of the game is.
#pragma once

#include <string>

struct SDL_Surface;

namespace platform {

// Reads a BMP file through the open that never waits, refuses a header that claims more
// than the file holds or than an interface image may be (see InterfaceSizeAllowed), and
// decodes it with SDL; the caller frees the surface. Errors: "Cannot open file %s",
// "Bitmap image is not valid".
SDL_Surface* LoadBmpSurface(const std::string& path);

}  // namespace platform
