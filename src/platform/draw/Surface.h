// Off-screen and screen surfaces: 16-bit RGB565 pixels with fills and copies, all clipped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "PixelMemory.h"

namespace platform {

class Canvas;
class DrawList;
struct DrawCall;

// The game's screen: a 640 x 480 picture, in a window or full screen.
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

// Left, top, right, bottom; the right and bottom edges are excluded.
struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const Rect&) const = default;
};

inline bool IsEmpty(const Rect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }
inline Rect Intersection(const Rect& a, const Rect& b) {
    return Rect{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right < b.Right ? a.Right : b.Right,
                a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
// The bounding box of both; an empty one adds nothing.
inline Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return Rect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
                a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

// A decoded picture, 24 bits a pixel, rows top to bottom, bytes R, G, B.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;
};

// The largest picture a file may claim: a side of 16384 pixels and 64 million pixels in
// all, far above any asset (640 x 480) and small enough to decode without exhausting memory.
constexpr int64_t MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = int64_t{64} << 20;
inline bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

// Colour conversions to the display's RGB565 format, by truncation.
uint16_t Rgb565(uint8_t red, uint8_t green, uint8_t blue);
// A canvas colour written $BBGGRR.
uint16_t ColorToRaw(uint32_t bbggrr);
void RawToRgb(uint16_t raw, uint8_t& red, uint8_t& green, uint8_t& blue);

class Surface;
void AlphaCopy(Surface& destination, const Rect& destRect, const Surface& source, int opacity);
void WaveCopy(Surface& destination, int x, int y, int width, int height, const Surface& source, const Rect& sourceRect,
              bool transparent, int amp, int len, int ph);
void FindChanges(const Surface& frame, Surface& presented, std::vector<Rect>& changes);
void FindChangesWithin(const Surface& frame, Surface& presented, const Rect& area, std::vector<Rect>& changes);

// The key to a surface's drawing internals: only the platform's drawing code can make one,
// and whoever holds one may pass it on.
class DrawingAccess {
    DrawingAccess() = default;
    friend class Surface;
    friend class DrawList;
    friend struct DrawCall;
    friend class Canvas;
    friend void AlphaCopy(Surface&, const Rect&, const Surface&, int);
    friend void WaveCopy(Surface&, int, int, int, int, const Surface&, const Rect&, bool, int, int, int);
    friend void FindChanges(const Surface&, Surface&, std::vector<Rect>&);
    friend void FindChangesWithin(const Surface&, Surface&, const Rect&, std::vector<Rect>&);
    friend class Presenter;
};

class Surface {
public:
    Surface();
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Moving takes the pixels and the canvas settings; the moved-from surface is empty.
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    // New size; the content becomes black (raw 0). The transparent colour is always raw 0.
    // When the pixels cannot be allocated, std::bad_alloc leaves the surface as it was.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // A row to read; on a surface whose drawing is kept, the frame drawn so far.
    const uint16_t* Row(int y) const {
        if (drawList_) SeeDrawing();
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    // A row to write by hand: the whole surface counts as changed.
    uint16_t* WriteRow(int y) {
        WritingRows();
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    uint16_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, uint16_t raw) { FillRect(Rect{x, y, x + 1, y + 1}, raw); }

    // Raw values keep only their low 16 bits (0x454545 fills with 0x4545).
    void Fill(uint32_t raw);
    void FillRect(const Rect& rect, uint32_t raw);

    // Copies all of source, or a rectangle of it, with its top-left corner at (x, y).
    // With transparent set, source pixels of raw value 0 are skipped.
    void Draw(int x, int y, const Surface& source, bool transparent);
    void CopyRect(int x, int y, const Surface& source, const Rect& sourceRect, bool transparent);

    // Takes a decoded picture: the surface gets its size and holds exactly its pixels.
    void TakePicture(const Picture& picture);

    // The drawing canvas; its font, pen and brush keep their settings between uses.
    Canvas& GetCanvas();

    // The drawing internals. Every change of the pixels gets a new version, unique among all
    // surfaces, and its area is kept (areas merge as they pile up), so that a kept drawing
    // call can tell which of its pixels a change of its source reached.
    uint64_t Version(DrawingAccess) const { return version_; }
    // Calls visit(area) for areas covering every change made after the given version.
    template <class Visit>
    void ChangesSince(uint64_t version, Visit visit, DrawingAccess) const {
        for (int i = 0; i < changeCount_; ++i)
            if (changes_[i].Version > version) visit(changes_[i].Area);
    }
    // Announces a change of area, before the pixels are written through DrawingRow.
    void Changed(const Rect& area, DrawingAccess) { NoteChange(area); }
    uint16_t* DrawingRow(int y, DrawingAccess) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // Draws a call now, or, on a surface whose drawing is kept, at the frame's end.
    void Perform(const DrawCall& call, DrawingAccess);
    // The list keeping this surface's drawing, and the list whose kept calls read it.
    void KeptBy(DrawList* list, DrawingAccess) { drawList_ = list; }
    DrawList*& ReadBy(DrawingAccess) const { return reader_; }

private:
    void NoteChange(const Rect& area);
    void SeeDrawing() const;
    void WritingRows();
    void ReleaseReaders();

    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t, PixelAllocator<uint16_t>> pixels_;
    std::unique_ptr<Canvas> canvas_;

    struct Change {
        uint64_t Version = 0;
        Rect Area;
    };
    static constexpr int KeptChanges = 8;
    uint64_t version_;
    Change changes_[KeptChanges];
    int changeCount_ = 0;
    DrawList* drawList_ = nullptr;        // the list keeping this surface's drawing
    mutable DrawList* reader_ = nullptr;  // a list whose kept calls read this surface
};

// Blends source, stretched into destRect, over destination with opacity 0..255.
void AlphaCopy(Surface& destination, const Rect& destRect, const Surface& source, int opacity);

// The sideways shift of destination row r of a wave copy.
int WaveShift(int row, int amp, int len, int ph);

// Copies sourceRect of source, scaled to width x height, to (x, y), each row shifted
// sideways by WaveShift; nearest-pixel sampling in 16.16 fixed point.
void WaveCopy(Surface& destination, int x, int y, int width, int height, const Surface& source, const Rect& sourceRect,
              bool transparent, int amp, int len, int ph);

}  // namespace platform
