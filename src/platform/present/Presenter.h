// Between the game's 640 x 480 RGB565 screen and a window's 32-bit pixels: finding what
// changed since the last presented frame, and converting (and scaling) only that.
#pragma once

#include <cstdint>
#include <vector>

#include "PictureScale.h"
#include "platform/draw/Surface.h"

namespace platform {

// Compares frame with presented, copies every changed pixel into presented, and gives the
// changed parts as rectangles of the frame (empty when nothing changed).
void FindChanges(const Surface& frame, Surface& presented, std::vector<Rect>& changes);
// The same within one area of a frame as large as presented: adds rectangles around the
// area's changed pixels, one for each run of changed rows.
void FindChangesWithin(const Surface& frame, Surface& presented, const Rect& area, std::vector<Rect>& changes);
// Rectangles lying close together become their bounding box: each is one more request to
// the X server. One pass: a rectangle joins the first of the last few kept before it that
// it fits with.
void MergeNearbyChanges(std::vector<Rect>& changes);

// Where a 640 x 480 picture lies in a target of the given size: FitPicture's place
// (PictureScale.h).
Rect PictureRect(int targetWidth, int targetHeight);

// 32-bit pixels to write into: Pitch is in pixels.
struct PixelTarget {
    uint32_t* Pixels = nullptr;
    int Pitch = 0;
    int Width = 0;
    int Height = 0;
};

// The 32-bit value of an RGB565 pixel is Low[raw & 0xFF] | High[raw >> 8]. A row in the
// usual layout (red, green, blue from bit 16 down, an alpha or nothing above) is worked out
// eight pixels at a time in vector registers instead: a third of the instructions, the same
// values.
struct ConversionTables {
    uint32_t Low[256] = {};
    uint32_t High[256] = {};
    // Red at bit 16, green at 8, blue at 0, and the opaque bits only above them.
    bool RedGreenBlue = false;
    uint16_t OpaqueHigh = 0;  // the opaque bits, shifted down by 16
    uint32_t Convert(uint16_t raw) const { return Low[raw & 0xFF] | High[raw >> 8]; }
    void ConvertRow(const uint16_t* from, uint32_t* to, int count) const;
};

// Tables giving RawToRgb's colours (so the window shows what a shot of the frame holds) in
// a 32-bit format with 8-bit channels at the given bit positions, plus `opaque` (an alpha).
// Each channel's bits come from one byte of the pixel, or from both without overlapping,
// which is why two tables of 256 suffice.
ConversionTables TablesFor(int redShift, int greenShift, int blueShift, uint32_t opaque);

class Presenter {
public:
    explicit Presenter(const ConversionTables& tables) : tables_(tables) {}
    // The next Draw paints the whole target: black bars and the whole picture.
    void Invalidate() { whole_ = true; }
    // Whether parts of a frame may be drawn into target one by one (DrawPart) as they are
    // found, rather than by the next Draw: not when the whole target has to be painted.
    bool ReadyForParts(const PixelTarget& target) const { return !whole_ && SamePlace(target); }
    // FindChangesWithin, converting each changed block of eight pixels into target in the
    // same pass and adding the target's rectangle of each change. Unscaled only: false, with
    // nothing done, when the picture is scaled into target. The target holds presented as
    // converted, so the unchanged pixels between changed blocks are right already.
    bool FindAndDrawChangesWithin(const Surface& frame, Surface& presented, const Rect& area, const PixelTarget& target,
                                  std::vector<Rect>& changes, std::vector<Rect>& written);
    // Converts (and scales) one part of picture into target, adding the target's rectangle.
    void DrawPart(const Surface& picture, const Rect& part, const PixelTarget& target, std::vector<Rect>& written);
    // Brings the target up to date with picture, given the parts changed since the last Draw,
    // and gives the target's rectangles it wrote.
    void Draw(const Surface& picture, const std::vector<Rect>& changes, const PixelTarget& target,
              std::vector<Rect>& written);

private:
    bool SamePlace(const PixelTarget& target) const {
        return target.Pixels == placedFor_.Pixels && target.Pitch == placedFor_.Pitch &&
               target.Width == placedFor_.Width && target.Height == placedFor_.Height;
    }
    void Place(const PixelTarget& target);

    // For a place that is no whole-number scale (sharp_bilinear.cpp): the blends' tables,
    // and DrawPart.
    void PlaceSmooth();
    void DrawSmoothPart(const Surface& picture, const Rect& part, const PixelTarget& target,
                        std::vector<Rect>& written);

    const ConversionTables& tables_;
    bool whole_ = true;
    PixelTarget placedFor_;
    Rect place_;
    bool scaled_ = false;
    bool smooth_ = false;  // sharp bilinear: the place is no whole-number scale
    // For the smooth place: the picture converted, and for each target column and row the
    // first of the two source pixels it blends and the second one's weight (0..256).
    std::vector<uint32_t> converted_;
    std::vector<int> smoothColumn_, smoothRow_;
    std::vector<uint16_t> columnWeight_, rowWeight_;
    std::vector<int> columnOf_;  // source column of each picture column in the target
    std::vector<int> rowOf_;     // source row of each picture row in the target
    std::vector<uint32_t> line_;
};

}  // namespace platform
