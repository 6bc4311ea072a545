// The screen's drawing calls of one frame, kept so that the next frame is drawn only where
// its calls differ from the last frame's. Screens draw every frame from scratch (the title
// menu fills the screen and copies the title picture under two columns of balls); drawn as
// called, that touches every pixel sixty times a second although only the balls move.
// (Internal to the platform: surfaces, effects and the canvas make the calls, the display
// finishes each frame. The contract is on the first page of draw_list.cpp.)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Surface.h"

namespace platform {

struct TextMask;

// What a drawing call does; a new kind gets its row in RulesOf (below) and its
// drawing in DrawCall::Run, and the build (-Werror=switch) names both until they are written.
enum class DrawKind : uint8_t { Fill, Copy, KeyedCopy, Alpha, Wave, Text };

struct DrawRules {
    // Blends with what lies under it: drawn twice over itself it gives other pixels.
    bool ReadsTarget;
    // Gives every pixel of its bounds a value that does not depend on what lay under it.
    bool SetsEveryPixel;
    // Shows its source moved by a fixed offset: only the source's changes reach the target.
    bool ShiftsSource;
};
constexpr DrawRules RulesOf(DrawKind kind) {
    switch (kind) {
        case DrawKind::Fill: return {.ReadsTarget = false, .SetsEveryPixel = true, .ShiftsSource = false};
        case DrawKind::Copy: return {.ReadsTarget = false, .SetsEveryPixel = true, .ShiftsSource = true};
        case DrawKind::KeyedCopy: return {.ReadsTarget = false, .SetsEveryPixel = false, .ShiftsSource = true};
        case DrawKind::Alpha: return {.ReadsTarget = true, .SetsEveryPixel = false, .ShiftsSource = false};
        case DrawKind::Wave: return {.ReadsTarget = false, .SetsEveryPixel = false, .ShiftsSource = false};
        case DrawKind::Text: return {.ReadsTarget = true, .SetsEveryPixel = false, .ShiftsSource = false};
    }
    return {.ReadsTarget = true, .SetsEveryPixel = false, .ShiftsSource = false};  // not reached
}

// Everything a call's pixels depend on but its source's pixels. Compared as a whole, so a
// new field is compared the day it is added.
struct DrawArgs {
    // The target pixels the call may change, within the target; empty: it changes none.
    Rect Bounds;
    // Copies, Alpha, Wave: what is drawn.
    const Surface* Source = nullptr;
    // Copies, Wave: the part of the source, as the caller gave it.
    Rect SourceRect;
    // Fill: the rectangle; copies, Text: the corner in Left and Top; Alpha: the stretched
    // destination; Wave: the corner and the scaled size.
    Rect Place;
    uint16_t Raw = 0;          // Fill: the colour; Text: the font colour
    bool Transparent = false;  // Wave: source pixels of raw 0 are skipped
    int Opacity = 0;
    int Amp = 0, Len = 0, Ph = 0;
    std::shared_ptr<const TextMask> Mask;

    bool operator==(const DrawArgs&) const = default;
};

// One drawing call on a surface.
struct DrawCall {
    DrawKind Kind = DrawKind::Fill;
    DrawArgs Args;
    // The source's version when the call was made: what it showed then.
    uint64_t SourceVersion = 0;

    // The same call with the same arguments (what its source holds aside).
    bool SameAs(const DrawCall& other) const { return Kind == other.Kind && Args == other.Args; }
    // Draws the call's pixels that lie within clip, announcing them to the target.
    void Run(Surface& target, const Rect& clip) const;
    // Draws the call's pixels within area, which lies within its bounds and has been
    // announced to the target.
    void DrawWithin(Surface& target, const Rect& area, DrawingAccess key) const;
};

// The calls' drawing itself, each within an area of the target (inside the call's bounds).
void FillArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key);
void CopyArea(Surface& target, const DrawArgs& call, const Rect& area, bool keyed, DrawingAccess key);
void AlphaArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key);
void WaveArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key);
void TextArea(Surface& target, const DrawArgs& call, const Rect& area, DrawingAccess key);

// Which tiles of 8 x 4 pixels of a surface (up to 1024 pixels wide) may have changed. Small
// tiles: what is marked is drawn, compared and converted, and after the loop's sleep every
// row of it misses the cache. A row of 8 pixels is a fraction of a cache line, so a tile's
// width costs little; its height is rows, and 4 of them (measured against 1, 2 and 8) took
// the title menu's frame from some 500 us of the main thread to some 400.
class DamageMask {
public:
    static constexpr int TileWidth = 8;
    static constexpr int TileHeight = 4;
    static constexpr int Words = 2;  // a bit per tile, two words a row of tiles
    void Reset(int width, int height);
    void Mark(const Rect& area);
    // The marked tiles as rectangles that do not overlap, clipped to the surface.
    void Rectangles(std::vector<Rect>& out) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint64_t> tiles_;       // Words a row of tiles
    std::vector<uint64_t> rowsMarked_;  // a bit a row of tiles: it holds a marked tile
    struct Run {
        int First, Last;
        size_t Index;
    };
    mutable std::vector<Run> above_, here_;  // Rectangles' runs, kept for their room
    // The first tile of a row at or after `from` that is marked (or not), Words * 64 if none.
    int Next(int row, int from, bool marked) const;
};

class DrawList {
public:
    explicit DrawList(Surface& target);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // A call on the target: true when it is kept to be drawn at the frame's end, false when
    // the caller draws it now (the frame is being drawn as called).
    bool Defer(DrawCall call);
    // Draws the kept calls now, as called; the rest of the frame is drawn as called. For
    // whatever must see the frame as drawn so far: a read of the target, a change of a
    // source a kept call reads.
    void DrawKeptCalls();
    // The target's pixels are about to be written by other means (its rows): the kept calls
    // are drawn first, and the next frame is drawn whole.
    void WrittenOtherwise();
    // The target got new pixels (a new size): the kept calls are dropped, and the next frame
    // is drawn whole.
    void Forget();
    // For tests: false draws every call as it comes and compares whole frames, as a reference.
    void KeepCalls(bool keep) { keep_ = keep; }
    // Ends the frame: draws it where its calls differ from the last frame's. True with the
    // areas (not overlapping) outside which the target is as it was at the last Finish;
    // false when all of it may have changed.
    // Each area is handed to `drawn` as soon as it is drawn, while it is still in the cache.
    bool Finish(std::vector<Rect>& areas, const std::function<void(const Rect&)>& drawn = {});

private:
    // Where the list stands, one value, so that no two facts can contradict each other.
    enum class State : uint8_t {
        KeepingWhole,     // calls are kept; the target is no last frame to build on, so
                          // the frame is drawn whole at its end
        KeepingFromLast,  // calls are kept; the target holds last_ drawn over the frame
                          // before, so the frame is drawn only where it differs
        AsCalled,         // calls are drawn as they come (and recorded, for the next frame)
        AsCalledSpoilt,   // the same after a write by other means or a new size: the next
                          // frame is drawn whole
        Drawing,          // the kept calls are being drawn
    };
    bool Keeping() const { return state_ == State::KeepingWhole || state_ == State::KeepingFromLast; }
    void ReleaseSources();
    // The calls of the frame that reach an area, from the last that hides all of it, into
    // within (room for every call); gives their number.
    size_t CallsWithin(const Rect& area, uint32_t* within) const;
    // Asks the cache for the pixels an area's drawing (the calls within it) will touch.
    void Prefetch(const Rect& area, const uint32_t* within, size_t count);
    void MarkDifferences(DamageMask& changed) const;
    // An earlier call of the frame sets every pixel under call `index` to what it draws
    // alone, so that a blend over it gives what it gave last time.
    bool CoveredBefore(size_t index) const;

    Surface& target_;
    std::vector<DrawCall> calls_;
    std::vector<DrawCall> last_;
    State state_ = State::KeepingWhole;
    bool keep_ = true;
    std::vector<const Surface*> sources_;        // read by kept calls
    std::vector<size_t> covering_;               // calls setting every pixel of a tile or more
    std::vector<Rect> bounds_;                   // each call's bounds, while the frame is drawn
    std::vector<uint32_t> within_, withinNext_;  // the calls reaching an area, and the next
    DamageMask damage_;
    struct KeyFree {
        const Surface* Source = nullptr;
        uint64_t Version = 0;
        Rect Area;
        bool Free = false;
    };
    mutable KeyFree cover_;  // the last answer about a keyed copy's source
};

}  // namespace platform
