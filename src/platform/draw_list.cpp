// A frame's drawing calls kept and drawn at its end only where they differ from the last
// frame's. Why that gives the same pixels as drawing every call as it comes: the target holds
// the last frame, which is the last calls drawn over the frame before. A pixel that no
// differing call reaches, no blending call reaches and no change of a source reaches is
// reached only by the same fills and copies of the same pixels as last time, so drawing them
// again leaves it as it is. Every other pixel lies in a marked tile, and there all of the
// frame's calls are drawn, in order, over the last frame, just as they would have been.
#include <algorithm>
#include <bit>

#include "DrawList.h"

namespace platform {

bool DrawCall::SameAs(const DrawCall& other) const {
    return What == other.What && Bounds == other.Bounds && Source == other.Source && SourceRect == other.SourceRect &&
           Place == other.Place && Raw == other.Raw && Transparent == other.Transparent && Opacity == other.Opacity &&
           Amp == other.Amp && Len == other.Len && Ph == other.Ph && Mask == other.Mask;
}

void DrawCall::Run(Surface& target, const Rect& clip) const {
    const Rect area = Intersection(Bounds, clip);
    if (IsEmpty(area)) return;
    target.Changed(area);
    switch (What) {
        case Kind::Fill: FillArea(target, *this, area); break;
        case Kind::Copy: CopyArea(target, *this, area); break;
        case Kind::Alpha: AlphaArea(target, *this, area); break;
        case Kind::Wave: WaveArea(target, *this, area); break;
        case Kind::Text: TextArea(target, *this, area); break;
    }
}

namespace {

constexpr int MaxMaskWidth = 64 * DamageMask::Tile;

// The bits of the tiles holding columns left..right-1.
uint64_t TileBits(int left, int right) {
    const int first = left / DamageMask::Tile, last = (right - 1) / DamageMask::Tile;
    const int count = last - first + 1;
    return (count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << first;
}

}  // namespace

void DamageMask::Reset(int width, int height) {
    width_ = std::clamp(width, 0, MaxMaskWidth);
    height_ = std::max(0, height);
    tiles_.assign(static_cast<size_t>((height_ + Tile - 1) / Tile), 0);
}

void DamageMask::Mark(const Rect& area) {
    const Rect r = Intersection(area, Rect{0, 0, width_, height_});
    if (IsEmpty(r)) return;
    const uint64_t bits = TileBits(r.Left, r.Right);
    for (int row = r.Top / Tile; row <= (r.Bottom - 1) / Tile; ++row) tiles_[row] |= bits;
}

void DamageMask::Rectangles(std::vector<Rect>& out) const {
    out.clear();
    // Runs of marked tiles in a row; a run the same as one in the row above extends its rectangle.
    struct Run {
        int First, Last;
        size_t Index;
    };
    std::vector<Run> above, here;
    for (int row = 0; row < static_cast<int>(tiles_.size()); ++row) {
        here.clear();
        uint64_t word = tiles_[row];
        const int top = row * Tile, bottom = std::min(height_, top + Tile);
        while (word != 0) {
            const int first = std::countr_zero(word);
            const uint64_t fromFirst = word >> first;
            const int count = fromFirst == ~uint64_t{0} ? 64 - first : std::countr_one(fromFirst);
            const int last = first + count - 1;
            word = count + first >= 64 ? 0 : word & ~(((uint64_t{1} << count) - 1) << first);
            auto same = std::find_if(above.begin(), above.end(),
                                     [&](const Run& run) { return run.First == first && run.Last == last; });
            if (same != above.end()) {
                out[same->Index].Bottom = bottom;
                here.push_back(*same);
            } else {
                here.push_back(Run{first, last, out.size()});
                out.push_back(Rect{first * Tile, top, std::min(width_, (last + 1) * Tile), bottom});
            }
        }
        above.swap(here);
    }
}

DrawList::DrawList(Surface& target) : target_(target) { target_.drawList_ = this; }

DrawList::~DrawList() {
    ReleaseSources();
    target_.drawList_ = nullptr;
}

bool DrawList::Defer(DrawCall call) {
    if (call.Source) call.SourceVersion = call.Source->Version();
    if (!keep_) {
        DrawKeptCalls();
        drawnAsCalled_ = true;
    }
    if (drawnAsCalled_ || drawing_) {
        if (!drawing_) calls_.push_back(std::move(call));
        return false;
    }
    if (call.Source && call.Source->reader_ != this) {
        // A source read by another list's kept calls: those are drawn first, as they came first.
        if (call.Source->reader_) call.Source->reader_->DrawKeptCalls();
        call.Source->reader_ = this;
        sources_.push_back(call.Source);
    }
    calls_.push_back(std::move(call));
    return true;
}

void DrawList::ReleaseSources() {
    for (const Surface* source : sources_)
        if (source->reader_ == this) source->reader_ = nullptr;
    sources_.clear();
}

void DrawList::DrawKeptCalls() {
    if (drawing_ || drawnAsCalled_ || calls_.empty()) return;
    drawing_ = true;
    const Rect whole{0, 0, target_.Width(), target_.Height()};
    for (const DrawCall& call : calls_) call.Run(target_, whole);
    drawing_ = false;
    drawnAsCalled_ = true;
    ReleaseSources();
}

void DrawList::WrittenOtherwise() {
    DrawKeptCalls();
    drawnAsCalled_ = true;
    writtenOtherwise_ = true;
}

void DrawList::Forget() {
    calls_.clear();
    ReleaseSources();
    drawnAsCalled_ = true;
    writtenOtherwise_ = true;
}

bool DrawList::CoveredBefore(size_t index) const {
    const Rect& area = calls_[index].Bounds;
    for (size_t i = index; i-- > 0;) {
        const DrawCall& call = calls_[i];
        if (Intersection(call.Bounds, area) != area) continue;
        if (call.What == DrawCall::Kind::Fill) return true;
        if (call.What != DrawCall::Kind::Copy) continue;
        if (!call.Transparent) return true;
        // A keyed copy covers where its source holds no key pixel; the answer is kept as
        // long as the source stays as it is (a screen blends over the same board for long).
        const int dx = call.SourceRect.Left - call.Place.Left, dy = call.SourceRect.Top - call.Place.Top;
        const Rect from{area.Left + dx, area.Top + dy, area.Right + dx, area.Bottom + dy};
        if (!(cover_.Source == call.Source && cover_.Version == call.SourceVersion && cover_.Area == from)) {
            cover_ = KeyFree{call.Source, call.SourceVersion, from, true};
            for (int y = from.Top; y < from.Bottom && cover_.Free; ++y) {
                const uint16_t* row = call.Source->Row(y);
                cover_.Free = std::find(row + from.Left, row + from.Right, uint16_t{0}) == row + from.Right;
            }
        }
        if (cover_.Free) return true;
    }
    return false;
}

void DrawList::MarkDifferences(DamageMask& changed) const {
    const size_t count = std::max(calls_.size(), last_.size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= calls_.size()) {
            changed.Mark(last_[i].Bounds);
            continue;
        }
        const DrawCall& now = calls_[i];
        if (i >= last_.size()) {
            changed.Mark(now.Bounds);
            continue;
        }
        const DrawCall& was = last_[i];
        if (!now.SameAs(was)) {
            changed.Mark(now.Bounds);
            changed.Mark(was.Bounds);
        } else if (now.ReadsTarget() && !CoveredBefore(i)) {
            changed.Mark(now.Bounds);
        } else if (now.Source && now.SourceVersion != was.SourceVersion) {
            if (now.What != DrawCall::Kind::Copy) {
                changed.Mark(now.Bounds);
                continue;
            }
            // A copy shows its source moved by a fixed offset: only the source's changes count.
            const int dx = now.Place.Left - now.SourceRect.Left, dy = now.Place.Top - now.SourceRect.Top;
            now.Source->ChangesSince(was.SourceVersion, [&](const Rect& area) {
                const Rect part = Intersection(area, now.SourceRect);
                changed.Mark(
                    Intersection(Rect{part.Left + dx, part.Top + dy, part.Right + dx, part.Bottom + dy}, now.Bounds));
            });
        }
    }
}

bool DrawList::Finish(std::vector<Rect>& areas, const std::function<void(const Rect&)>& drawn) {
    const Rect whole{0, 0, target_.Width(), target_.Height()};
    const bool fromLast = !drawnAsCalled_ && lastValid_ && whole.Right <= MaxMaskWidth;
    drawing_ = true;
    if (fromLast) {
        damage_.Reset(whole.Right, whole.Bottom);
        MarkDifferences(damage_);
        damage_.Rectangles(areas);
        for (const Rect& area : areas) {
            for (const DrawCall& call : calls_)
                if (!IsEmpty(Intersection(call.Bounds, area))) call.Run(target_, area);
            if (drawn) drawn(area);
        }
    } else if (!drawnAsCalled_) {
        for (const DrawCall& call : calls_) call.Run(target_, whole);
    }
    drawing_ = false;
    ReleaseSources();
    last_.swap(calls_);
    calls_.clear();
    lastValid_ = !writtenOtherwise_;
    drawnAsCalled_ = false;
    writtenOtherwise_ = false;
    return fromLast;
}

}  // namespace platform
