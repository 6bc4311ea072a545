// The screen's drawing calls of one frame, kept so that the next frame is drawn only where
// its calls differ from the last frame's. Screens draw every frame from scratch (the title
// menu fills the screen and copies the title picture under two columns of balls); drawn as
// called, that touches every pixel sixty times a second although only the balls move.
// (Internal to the platform: surfaces, effects and the canvas make the calls, the display
// finishes each frame.)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Surface.h"

namespace platform {

struct TextMask;

// One drawing call on a surface, with everything its pixels depend on.
struct DrawCall {
    enum class Kind : uint8_t { Fill, Copy, Alpha, Wave, Text };
    Kind What = Kind::Fill;
    // The target pixels the call may change, within the target; empty: it changes none.
    Rect Bounds;
    // Copy, Alpha, Wave: what is drawn, and its version when the call was made.
    const Surface* Source = nullptr;
    uint64_t SourceVersion = 0;
    // Copy, Wave: the part of the source, as the caller gave it.
    Rect SourceRect;
    // Fill: the rectangle; Copy, Text: the corner in Left and Top; Alpha: the stretched
    // destination; Wave: the corner and the scaled size.
    Rect Place;
    uint16_t Raw = 0;  // Fill: the colour; Text: the font colour
    bool Transparent = false;
    int Opacity = 0;
    int Amp = 0, Len = 0, Ph = 0;
    std::shared_ptr<const TextMask> Mask;

    // Blends with what lies under it: drawn twice over itself it gives other pixels.
    bool ReadsTarget() const { return What == Kind::Alpha || What == Kind::Text; }
    // The same call with the same arguments (the source's version aside).
    bool SameAs(const DrawCall& other) const;
    // Draws the call's pixels that lie within clip, announcing them to the target.
    void Run(Surface& target, const Rect& clip) const;
};

// The calls' drawing itself, each within an area of the target (inside the call's bounds).
void FillArea(Surface& target, const DrawCall& call, const Rect& area);
void CopyArea(Surface& target, const DrawCall& call, const Rect& area);
void AlphaArea(Surface& target, const DrawCall& call, const Rect& area);
void WaveArea(Surface& target, const DrawCall& call, const Rect& area);
void TextArea(Surface& target, const DrawCall& call, const Rect& area);

// Which 16 x 16 tiles of a surface (up to 1024 pixels wide) may have changed.
class DamageMask {
public:
    static constexpr int Tile = 16;
    void Reset(int width, int height);
    void Mark(const Rect& area);
    // The marked tiles as rectangles that do not overlap, clipped to the surface.
    void Rectangles(std::vector<Rect>& out) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint64_t> tiles_;  // a bit per tile, a word per row of tiles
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
    void ReleaseSources();
    void MarkDifferences(DamageMask& changed) const;
    // An earlier call of the frame sets every pixel under call `index` to what it draws
    // alone, so that a blend over it gives what it gave last time.
    bool CoveredBefore(size_t index) const;

    Surface& target_;
    std::vector<DrawCall> calls_;
    std::vector<DrawCall> last_;
    bool lastValid_ = false;  // the target holds exactly last_ drawn over the frame before
    bool drawnAsCalled_ = false;
    bool writtenOtherwise_ = false;
    bool drawing_ = false;
    bool keep_ = true;
    std::vector<const Surface*> sources_;  // read by kept calls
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
