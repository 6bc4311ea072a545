// Image lists: items whose pictures come from BMP files, drawn with or without the
// colour key black.
#include "ImageList.h"

namespace platform {

void ImageItem::LoadFromFile(const std::string& path) { Picture.TakePicture(LoadBmp(path)); }

void ImageItem::Draw(Surface& destination, int x, int y) const { destination.Draw(x, y, Picture, Transparent); }

ImageItem& ImageList::Add() {
    items_.push_back(std::make_unique<ImageItem>());
    return *items_.back();
}

}  // namespace platform
