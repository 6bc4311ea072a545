// Image lists: pictures loaded from BMP files, drawn with or without colour-key black.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Surface.h"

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

// Reads a BMP file into a 24-bit picture; the same errors as ImageItem::LoadFromFile.
// A file whose header claims more than the file holds, or a picture beyond
// PictureSizeAllowed, is not valid.
Picture LoadBmp(const std::string& path);
// The header's promise fits: a readable header, sides within bounds and, uncompressed,
// every row's pixels within the file.
bool BmpHeaderFits(const std::vector<uint8_t>& bytes);
// Writes a picture, or a surface, as a 24-bit BMP file. Error: "Cannot create file %s".
void SaveBmp24(const Picture& picture, const std::string& path);
void SaveBmp24(const Surface& surface, const std::string& path);

}  // namespace platform
