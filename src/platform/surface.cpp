// Surfaces of 16-bit RGB565 pixels: colour conversion, fills and clipped copies.
#include "Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Canvas.h"
#include "PixelRows.h"

namespace platform {

uint16_t Rgb565(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

uint16_t ColorToRaw(uint32_t bbggrr) {
    return Rgb565(static_cast<uint8_t>(bbggrr), static_cast<uint8_t>(bbggrr >> 8), static_cast<uint8_t>(bbggrr >> 16));
}

// Bit replication, so that full white stays 255 and black stays 0.
void RawToRgb(uint16_t raw, uint8_t& red, uint8_t& green, uint8_t& blue) {
    unsigned r = (raw >> 11) & 0x1F, g = (raw >> 5) & 0x3F, b = raw & 0x1F;
    red = static_cast<uint8_t>((r << 3) | (r >> 2));
    green = static_cast<uint8_t>((g << 2) | (g >> 4));
    blue = static_cast<uint8_t>((b << 3) | (b >> 2));
}

namespace {

typedef uint16_t Pixels16 __attribute__((vector_size(32)));

}  // namespace

// Sixteen pixels a step; on x86-64 also built for AVX2, chosen when the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void CopyKeyedPixels(uint16_t* to, const uint16_t* from, int count) {
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        Pixels16 source, destination;
        std::memcpy(&source, from + i, sizeof source);
        std::memcpy(&destination, to + i, sizeof destination);
        const Pixels16 clear = reinterpret_cast<Pixels16>(source == 0);  // all ones where transparent
        const Pixels16 result = (source & ~clear) | (destination & clear);
        std::memcpy(to + i, &result, sizeof result);
    }
    for (; i < count; ++i)
        if (from[i] != 0) to[i] = from[i];
}

Surface::Surface() = default;
Surface::Surface(int width, int height) { SetSize(width, height); }
Surface::~Surface() = default;

Surface::Surface(Surface&& other) noexcept { *this = std::move(other); }

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    // The canvas is bound to its surface, so the settings move into a canvas of this one.
    canvas_.reset();
    if (other.canvas_) {
        GetCanvas().Font = other.canvas_->Font;
        canvas_->Pen = other.canvas_->Pen;
        canvas_->Brush = other.canvas_->Brush;
        other.canvas_.reset();
    }
    return *this;
}

void Surface::SetSize(int width, int height) {
    const int newWidth = std::max(0, width), newHeight = std::max(0, height);
    // Allocated before anything changes, so a failure leaves size and pixels agreeing.
    std::vector<uint16_t> pixels(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 0);
    pixels_.swap(pixels);
    width_ = newWidth;
    height_ = newHeight;
}

void Surface::Fill(uint32_t raw) { FillRect(Rect{0, 0, width_, height_}, raw); }

void Surface::FillRect(const Rect& rect, uint32_t raw) {
    int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
    int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
    if (left >= right || top >= bottom) return;
    // One row filled, the others copied from it.
    FillPixels(Row(top) + left, right - left, static_cast<uint16_t>(raw));
    const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint16_t);
    for (int y = top + 1; y < bottom; ++y) std::memcpy(Row(y) + left, Row(top) + left, bytes);
}

void Surface::Draw(int x, int y, const Surface& source, bool transparent) {
    CopyRect(x, y, source, Rect{0, 0, source.Width(), source.Height()}, transparent);
}

void Surface::CopyRect(int x, int y, const Surface& source, const Rect& sourceRect, bool transparent) {
    // Clip the source rectangle to the source, moving the destination corner with it.
    Rect src = sourceRect;
    if (src.Left < 0) {
        x -= src.Left;
        src.Left = 0;
    }
    if (src.Top < 0) {
        y -= src.Top;
        src.Top = 0;
    }
    src.Right = std::min(src.Right, source.Width());
    src.Bottom = std::min(src.Bottom, source.Height());
    // Then clip the placed rectangle to this surface.
    if (x < 0) {
        src.Left -= x;
        x = 0;
    }
    if (y < 0) {
        src.Top -= y;
        y = 0;
    }
    int width = std::min(src.Width(), width_ - x);
    int height = std::min(src.Height(), height_ - y);
    if (width <= 0 || height <= 0) return;
    // Copying a surface onto itself with overlap is not used; rows go top to bottom.
    for (int row = 0; row < height; ++row) {
        const uint16_t* from = source.Row(src.Top + row) + src.Left;
        uint16_t* to = Row(y + row) + x;
        if (transparent)
            CopyKeyedPixels(to, from, width);
        else
            std::memmove(to, from, static_cast<size_t>(width) * sizeof(uint16_t));
    }
}

void Surface::TakePicture(const Picture& picture) {
    SetSize(picture.Width, picture.Height);
    const uint8_t* rgb = picture.Rgb.data();
    size_t needed = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3;
    if (picture.Rgb.size() < needed) return;
    for (uint16_t& pixel : pixels_) {
        pixel = Rgb565(rgb[0], rgb[1], rgb[2]);
        rgb += 3;
    }
}

Canvas& Surface::GetCanvas() {
    if (!canvas_) canvas_ = std::make_unique<Canvas>(*this);
    return *canvas_;
}

}  // namespace platform
