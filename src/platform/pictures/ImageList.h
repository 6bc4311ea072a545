// Image lists: pictures loaded from BMP files, drawn with or without colour-key black.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Surface.h"

namespace platform {

class ImageItem {
public:
    // Errors: "Cannot open file %s" (missing or unreadable), "Bitmap image is not valid".
    void LoadFromFile(const std::string& path);

    Surface Picture;
    bool Transparent = true;  // pure black pixels are not drawn

    int Width() const { return Picture.Width(); }
    int Height() const { return Picture.Height(); }
    // Draws the whole picture with its top-left corner at (x, y), clipped.
    void Draw(Surface& destination, int x, int y) const;
};

class ImageList {
public:
    ImageItem& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    ImageItem& operator[](int index) { return *items_.at(index); }
    const ImageItem& operator[](int index) const { return *items_.at(index); }

private:
    std::vector<std::unique_ptr<ImageItem>> items_;
};

// The largest image an interface needs, far above any of the game's own (the widest, the
// explosion strip, is 1600 pixels; the screen 640 x 480): a few thousand pixels a side. A
// bitmap claiming more is refused before anything of its size is allocated, whatever its
// encoding (a few bytes of runs can claim millions of pixels).
constexpr int64_t MaxInterfaceSide = 4096;
constexpr int64_t MaxInterfacePixels = int64_t{4} << 20;
inline bool InterfaceSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxInterfaceSide && height <= MaxInterfaceSide &&
           width * height <= MaxInterfacePixels;
}

// Reads a BMP file into a 24-bit picture; the same errors as ImageItem::LoadFromFile.
// A file whose header claims more than the file holds, or a picture beyond
// InterfaceSizeAllowed, is not valid.
Picture LoadBmp(const std::string& path);
// The header's promise fits: a readable header, an interface's size and, uncompressed,
// every row's pixels within the file.
bool BmpHeaderFits(const std::vector<uint8_t>& bytes);
// Writes a picture, or a surface, as a 24-bit BMP file, by WriteOutputFile's rule (Files.h).
// Error: "Cannot create file %s: " and what failed.
void SaveBmp24(const Picture& picture, const std::string& path);
void SaveBmp24(const Surface& surface, const std::string& path);

}  // namespace platform
