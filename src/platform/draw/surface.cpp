// Surfaces of 16-bit RGB565 pixels: colour conversion, fills and clipped copies.
#include "Surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "Canvas.h"
#include "DrawList.h"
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
// Pixel by pixel the game takes 27 % more CPU on the title and 7 % more in play
// (bench/paired.sh, median ratios of 8 rounds of 10 s, 2026-12-30). Without the AVX2 build
// it takes 4 % more on the title and 3 % in play (34 rounds in three runs, which read 8, 3
// and 6 % on the title): under 5 %, but kept, because the plain loops elsewhere add up: with
// it the title costs 2 % more than before them, without it 6 % (24 rounds each).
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

namespace {

uint64_t NextVersion() {
    static std::atomic<uint64_t> versions{0};
    return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The copy of a call placed within clip: the source clipped to the source first, the
// corner moving with it, then the placed rectangle to clip. False when nothing is left.
bool PlaceCopy(const DrawArgs& call, const Rect& clip, Rect& src, int& x, int& y) {
    src = call.SourceRect;
    x = call.Place.Left;
    y = call.Place.Top;
    if (src.Left < 0) {
        x -= src.Left;
        src.Left = 0;
    }
    if (src.Top < 0) {
        y -= src.Top;
        src.Top = 0;
    }
    src.Right = std::min(src.Right, call.Source->Width());
    src.Bottom = std::min(src.Bottom, call.Source->Height());
    if (x < clip.Left) {
        src.Left += clip.Left - x;
        x = clip.Left;
    }
    if (y < clip.Top) {
        src.Top += clip.Top - y;
        y = clip.Top;
    }
    src.Right = std::min(src.Right, src.Left + clip.Right - x);
    src.Bottom = std::min(src.Bottom, src.Top + clip.Bottom - y);
    return src.Width() > 0 && src.Height() > 0;
}

}  // namespace

Surface::Surface() : version_(NextVersion()) {}
Surface::Surface(int width, int height) : Surface() { SetSize(width, height); }
Surface::~Surface() { ReleaseReaders(); }

Surface::Surface(Surface&& other) noexcept : Surface() { *this = std::move(other); }

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    ReleaseReaders();
    other.ReleaseReaders();
    if (drawList_) drawList_->Forget();
    if (other.drawList_) other.drawList_->Forget();
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    NoteChange(Rect{0, 0, width_, height_});
    other.NoteChange(Rect{});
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
    const size_t count = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    // Allocated before anything changes, so a failure leaves size and pixels agreeing; the
    // same size keeps its memory (and its place in the display surfaces' page).
    std::vector<uint16_t, PixelAllocator<uint16_t>> pixels;
    if (count != pixels_.size()) pixels.assign(count, 0);
    ReleaseReaders();
    if (drawList_) drawList_->Forget();
    if (count == pixels_.size())
        std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    else
        pixels_.swap(pixels);
    width_ = newWidth;
    height_ = newHeight;
    NoteChange(Rect{0, 0, width_, height_});
}

void Surface::NoteChange(const Rect& area) {
    ReleaseReaders();
    version_ = NextVersion();
    if (changeCount_ == KeptChanges) {
        // The two oldest become one area with the newer version: still every change is covered.
        changes_[1].Area = Union(changes_[0].Area, changes_[1].Area);
        std::copy(changes_ + 1, changes_ + KeptChanges, changes_);
        --changeCount_;
    }
    changes_[changeCount_++] = Change{version_, area};
}

// A kept call still has to read the pixels as they are now.
void Surface::ReleaseReaders() {
    if (reader_) reader_->DrawKeptCalls();
}

void Surface::SeeDrawing() const { drawList_->DrawKeptCalls(); }

void Surface::WritingRows() {
    if (drawList_) drawList_->WrittenOtherwise();
    NoteChange(Rect{0, 0, width_, height_});
}

void Surface::Perform(const DrawCall& call, DrawingAccess) {
    if (IsEmpty(call.Args.Bounds)) return;
    if (drawList_ && drawList_->Defer(call)) return;
    call.Run(*this, call.Args.Bounds);
}

void Surface::Fill(uint32_t raw) { FillRect(Rect{0, 0, width_, height_}, raw); }

void Surface::FillRect(const Rect& rect, uint32_t raw) {
    DrawCall call;
    call.Kind = DrawKind::Fill;
    call.Args.Place = rect;
    call.Args.Raw = static_cast<uint16_t>(raw);
    call.Args.Bounds = Intersection(rect, Rect{0, 0, width_, height_});
    Perform(call, DrawingAccess{});
}

void FillArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key) {
    // One row filled, the others copied from it.
    uint16_t* first = target.DrawingRow(area.Top, key) + area.Left;
    std::fill(first, first + area.Width(), call.Raw);
    const size_t bytes = static_cast<size_t>(area.Width()) * sizeof(uint16_t);
    for (int y = area.Top + 1; y < area.Bottom; ++y) std::memcpy(target.DrawingRow(y, key) + area.Left, first, bytes);
}

void Surface::Draw(int x, int y, const Surface& source, bool transparent) {
    CopyRect(x, y, source, Rect{0, 0, source.Width(), source.Height()}, transparent);
}

void Surface::CopyRect(int x, int y, const Surface& source, const Rect& sourceRect, bool transparent) {
    DrawCall call;
    call.Kind = transparent ? DrawKind::KeyedCopy : DrawKind::Copy;
    DrawArgs& args = call.Args;
    args.Source = &source;
    args.SourceRect = sourceRect;
    args.Place = Rect{x, y, x, y};
    Rect src;
    if (PlaceCopy(args, Rect{0, 0, width_, height_}, src, x, y))
        args.Bounds = Rect{x, y, x + src.Width(), y + src.Height()};
    Perform(call, DrawingAccess{});
}

void CopyArea(Surface& target, const DrawArgs& call, const Rect& area, bool keyed, DrawingAccess key) {
    Rect src;
    int x, y;
    if (!PlaceCopy(call, area, src, x, y)) return;
    // Copying a surface onto itself with overlap is not used; rows go top to bottom.
    const int width = src.Width();
    for (int row = 0; row < src.Height(); ++row) {
        const uint16_t* from = call.Source->Row(src.Top + row) + src.Left;
        uint16_t* to = target.DrawingRow(y + row, key) + x;
        if (keyed)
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
    for (uint16_t& pixel : pixels_) {  // the new size announced the change
        pixel = Rgb565(rgb[0], rgb[1], rgb[2]);
        rgb += 3;
    }
}

Canvas& Surface::GetCanvas() {
    if (!canvas_) canvas_ = std::make_unique<Canvas>(*this);
    return *canvas_;
}

}  // namespace platform
