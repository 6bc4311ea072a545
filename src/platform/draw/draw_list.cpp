// A frame's drawing calls kept and drawn at its end only where they differ from the last
// frame's.
//
// The contract (tests/kept_drawing_test.cpp and platform_draw_list_test.cpp judge it against
// drawing every call as it comes):
// - A call is its kind, its arguments and its source's version. Two calls are the same when
//   kind and arguments are equal (DrawArgs compares all its fields); the version says whether
//   what the source holds changed since.
// - Why drawing only where calls differ gives the same pixels: the target holds the last
//   frame, which is the last calls drawn over the frame before. A pixel that no differing
//   call reaches, no blending call reaches and no change of a source reaches is reached only
//   by the same fills and copies of the same pixels as last time, so drawing them again
//   leaves it as it is. Every other pixel lies in a marked tile, and there all of the
//   frame's calls are drawn, in order, over the last frame, just as they would have been.
// - What a kind does decides what is marked (RulesOf, one row a kind, no default): a call
//   that reads the target is marked unless an earlier call of the frame sets every pixel
//   under it; a call that shows its source moved marks only where its source changed.
// - A kept call must draw its source as it was when it was made: a source read by kept
//   calls draws them first when it is about to change or go (Surface::ReleaseReaders), and
//   so does a read of the target before the frame's end (Row is a read, WriteRow a write by
//   other means, after which the next frame is drawn whole).
// - Only the platform's drawing code reaches a surface's internals: they take a
//   DrawingAccess, which only that code can make.
#include <algorithm>
#include <bit>

#include "DrawList.h"
#include "PixelRows.h"
#include "platform/system/FrameStages.h"

namespace platform {

void DrawCall::Run(Surface& target, const Rect& clip) const {
    const Rect area = Intersection(Args.Bounds, clip);
    if (IsEmpty(area)) return;
    const DrawingAccess key;
    target.Changed(area, key);
    DrawWithin(target, area, key);
}

void DrawCall::DrawWithin(Surface& target, const Rect& area, DrawingAccess key) const {
    switch (Kind) {
        case DrawKind::Fill: FillArea(target, Args, area, key); break;
        case DrawKind::Copy: CopyArea(target, Args, area, false, key); break;
        case DrawKind::KeyedCopy: CopyArea(target, Args, area, true, key); break;
        case DrawKind::Alpha: AlphaArea(target, Args, area, key); break;
        case DrawKind::Wave: WaveArea(target, Args, area, key); break;
        case DrawKind::Text: TextArea(target, Args, area, key); break;
    }
}

namespace {

constexpr int MaskTiles = 64 * DamageMask::Words;
constexpr int MaxMaskWidth = MaskTiles * DamageMask::TileWidth;

}  // namespace

void DamageMask::Reset(int width, int height) {
    width_ = std::clamp(width, 0, MaxMaskWidth);
    height_ = std::max(0, height);
    const size_t rows = static_cast<size_t>((height_ + TileHeight - 1) / TileHeight);
    tiles_.assign(rows * Words, 0);
    rowsMarked_.assign((rows + 63) / 64, 0);
}

void DamageMask::Mark(const Rect& area) {
    const Rect r = Intersection(area, Rect{0, 0, width_, height_});
    if (IsEmpty(r)) return;
    const int first = r.Left / TileWidth, last = (r.Right - 1) / TileWidth;
    for (int w = 0; w < Words; ++w) {
        const int from = std::max(first, w * 64) - w * 64, to = std::min(last, w * 64 + 63) - w * 64;
        if (from > to) continue;
        const int count = to - from + 1;
        const uint64_t bits = (count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << from;
        for (int row = r.Top / TileHeight; row <= (r.Bottom - 1) / TileHeight; ++row) tiles_[row * Words + w] |= bits;
    }
    for (int row = r.Top / TileHeight; row <= (r.Bottom - 1) / TileHeight; ++row)
        rowsMarked_[row / 64] |= uint64_t{1} << (row % 64);
}

int DamageMask::Next(int row, int from, bool marked) const {
    for (int w = from / 64; w < Words; ++w) {
        uint64_t word = tiles_[row * Words + w];
        if (!marked) word = ~word;
        const int shift = w == from / 64 ? from % 64 : 0;
        word = shift ? word >> shift : word;
        if (word != 0) return w * 64 + shift + std::countr_zero(word);
    }
    return MaskTiles;
}

void DamageMask::Rectangles(std::vector<Rect>& out) const {
    out.clear();
    // Runs of marked tiles in a row; a run the same as one in the row above extends its
    // rectangle. Only the rows with a marked tile are visited (most rows of a frame have none).
    above_.clear();
    int previous = -2;
    for (size_t word = 0; word < rowsMarked_.size(); ++word)
        for (uint64_t rows = rowsMarked_[word]; rows != 0; rows &= rows - 1) {
            const int row = static_cast<int>(word * 64) + std::countr_zero(rows);
            if (row != previous + 1) above_.clear();
            previous = row;
            here_.clear();
            const int top = row * TileHeight, bottom = std::min(height_, top + TileHeight);
            for (int first = Next(row, 0, true); first < MaskTiles;) {
                const int end = Next(row, first, false);
                const int last = end - 1;
                auto same = std::find_if(above_.begin(), above_.end(),
                                         [&](const Run& run) { return run.First == first && run.Last == last; });
                if (same != above_.end()) {
                    out[same->Index].Bottom = bottom;
                    here_.push_back(*same);
                } else {
                    here_.push_back(Run{first, last, out.size()});
                    out.push_back(Rect{first * TileWidth, top, std::min(width_, (last + 1) * TileWidth), bottom});
                }
                first = end < MaskTiles ? Next(row, end, true) : MaskTiles;
            }
            above_.swap(here_);
        }
}

DrawList::DrawList(Surface& target) : target_(target) { target_.KeptBy(this, DrawingAccess{}); }

DrawList::~DrawList() {
    ReleaseSources();
    target_.KeptBy(nullptr, DrawingAccess{});
}

bool DrawList::Defer(DrawCall call) {
    const DrawingAccess key;
    if (call.Args.Source) call.SourceVersion = call.Args.Source->Version(key);
    if (!keep_) {
        DrawKeptCalls();
        if (Keeping()) state_ = State::AsCalled;
    }
    switch (state_) {
        case State::Drawing: return false;
        case State::AsCalled:
        case State::AsCalledSpoilt: calls_.push_back(std::move(call)); return false;
        case State::KeepingWhole:
        case State::KeepingFromLast: break;
    }
    const Surface* source = call.Args.Source;
    if (source && source->ReadBy(key) != this) {
        // A source read by another list's kept calls: those are drawn first, as they came first.
        if (DrawList* other = source->ReadBy(key)) other->DrawKeptCalls();
        source->ReadBy(key) = this;
        sources_.push_back(source);
    }
    calls_.push_back(std::move(call));
    return true;
}

void DrawList::ReleaseSources() {
    const DrawingAccess key;
    for (const Surface* source : sources_)
        if (source->ReadBy(key) == this) source->ReadBy(key) = nullptr;
    sources_.clear();
}

void DrawList::DrawKeptCalls() {
    if (!Keeping() || calls_.empty()) return;
    state_ = State::Drawing;
    const Rect whole{0, 0, target_.Width(), target_.Height()};
    for (const DrawCall& call : calls_) call.Run(target_, whole);
    if (state_ == State::Drawing) state_ = State::AsCalled;
    ReleaseSources();
}

void DrawList::WrittenOtherwise() {
    DrawKeptCalls();
    state_ = State::AsCalledSpoilt;
}

void DrawList::Forget() {
    calls_.clear();
    ReleaseSources();
    state_ = State::AsCalledSpoilt;
}

bool DrawList::CoveredBefore(size_t index) const {
    const Rect& area = calls_[index].Args.Bounds;
    for (size_t i = index; i-- > 0;) {
        const DrawCall& call = calls_[i];
        if (Intersection(call.Args.Bounds, area) != area) continue;
        if (RulesOf(call.Kind).SetsEveryPixel) return true;
        if (call.Kind != DrawKind::KeyedCopy) continue;
        // A keyed copy covers where its source holds no key pixel; the answer is kept as
        // long as the source stays as it is (a screen blends over the same board for long).
        const DrawArgs& args = call.Args;
        const int dx = args.SourceRect.Left - args.Place.Left, dy = args.SourceRect.Top - args.Place.Top;
        const Rect from{area.Left + dx, area.Top + dy, area.Right + dx, area.Bottom + dy};
        if (!(cover_.Source == args.Source && cover_.Version == call.SourceVersion && cover_.Area == from)) {
            cover_ = KeyFree{args.Source, call.SourceVersion, from, true};
            for (int y = from.Top; y < from.Bottom && cover_.Free; ++y) {
                const uint16_t* row = args.Source->Row(y);
                cover_.Free = std::find(row + from.Left, row + from.Right, uint16_t{0}) == row + from.Right;
            }
        }
        if (cover_.Free) return true;
    }
    return false;
}

size_t DrawList::CallsWithin(const Rect& area, uint32_t* within) const {
    // What lies under the last call that sets every pixel of the area is not seen.
    size_t first = 0;
    for (size_t c = covering_.size(); c-- > 0;)
        if (Intersection(bounds_[covering_[c]], area) == area) {
            first = covering_[c];
            break;
        }
    size_t count = 0;
    for (size_t i = first; i < bounds_.size(); ++i)
        if (Overlap(bounds_[i], area)) within[count++] = static_cast<uint32_t>(i);
    return count;
}

// Without it the game takes 7 % more CPU in play and 1 % more on the title (bench/paired.sh,
// median ratios of 26 rounds of 10 s in three runs, 2026-12-30): in play the areas are small
// and scattered, and their rows and their sources' rows all miss the cache after the sleep.
void DrawList::Prefetch(const Rect& area, const uint32_t* within, size_t count) {
    const DrawingAccess key;
    const int width = target_.Width();
    if (IsEmpty(area) || width <= 0) return;
    PrefetchRows(target_.DrawingRow(0, key), width, area.Left, area.Top, area.Right, area.Bottom, true);
    for (size_t c = 0; c < count; ++c) {
        const DrawCall& call = calls_[within[c]];
        if (!RulesOf(call.Kind).ShiftsSource) continue;
        const DrawArgs& args = call.Args;
        const Rect part = Intersection(args.Bounds, area);
        const int dx = args.SourceRect.Left - args.Place.Left, dy = args.SourceRect.Top - args.Place.Top;
        const Surface& source = *args.Source;
        const Rect from = Intersection(Rect{part.Left + dx, part.Top + dy, part.Right + dx, part.Bottom + dy},
                                       Rect{0, 0, source.Width(), source.Height()});
        if (!IsEmpty(from))
            PrefetchRows(source.Row(0), source.Width(), from.Left, from.Top, from.Right, from.Bottom, false);
    }
}

void DrawList::MarkDifferences(DamageMask& changed) const {
    const size_t count = std::max(calls_.size(), last_.size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= calls_.size()) {
            changed.Mark(last_[i].Args.Bounds);
            continue;
        }
        const DrawCall& now = calls_[i];
        if (i >= last_.size()) {
            changed.Mark(now.Args.Bounds);
            continue;
        }
        const DrawCall& was = last_[i];
        const DrawArgs& args = now.Args;
        const DrawRules rules = RulesOf(now.Kind);
        if (!now.SameAs(was)) {
            changed.Mark(args.Bounds);
            changed.Mark(was.Args.Bounds);
        } else if (rules.ReadsTarget && !CoveredBefore(i)) {
            changed.Mark(args.Bounds);
        } else if (args.Source && now.SourceVersion != was.SourceVersion) {
            if (!rules.ShiftsSource) {
                changed.Mark(args.Bounds);
                continue;
            }
            // Only the source's changes count, moved to where the call shows them.
            const int dx = args.Place.Left - args.SourceRect.Left, dy = args.Place.Top - args.SourceRect.Top;
            args.Source->ChangesSince(
                was.SourceVersion,
                [&](const Rect& area) {
                    const Rect part = Intersection(area, args.SourceRect);
                    changed.Mark(Intersection(Rect{part.Left + dx, part.Top + dy, part.Right + dx, part.Bottom + dy},
                                              args.Bounds));
                },
                DrawingAccess{});
        }
    }
}

bool DrawList::Finish(std::vector<Rect>& areas, const std::function<void(const Rect&)>& drawn) {
    const Rect whole{0, 0, target_.Width(), target_.Height()};
    const bool fits = whole.Right <= MaxMaskWidth;
    const bool fromLast = state_ == State::KeepingFromLast && fits;
    const bool drawWhole = state_ == State::KeepingWhole || (state_ == State::KeepingFromLast && !fits);
    const bool spoilt = state_ == State::AsCalledSpoilt;
    state_ = State::Drawing;
    if (fromLast) {
        {
            const StageTimer timer(Stage::KeepCalls);
            damage_.Reset(whole.Right, whole.Bottom);
            MarkDifferences(damage_);
            damage_.Rectangles(areas);
            // The calls' bounds side by side, and the calls that may hide all of an area (of a
            // tile or more) under them: each area looks for the calls that reach it.
            bounds_.clear();
            covering_.clear();
            for (size_t i = 0; i < calls_.size(); ++i) {
                const Rect& bounds = calls_[i].Args.Bounds;
                bounds_.push_back(bounds);
                if (RulesOf(calls_[i].Kind).SetsEveryPixel && bounds.Width() >= DamageMask::TileWidth &&
                    bounds.Height() >= DamageMask::TileHeight)
                    covering_.push_back(i);
            }
        }
        // Area by area, each drawn whole and handed on while its pixels are in the cache; the
        // next one's pixels are asked for meanwhile.
        const DrawingAccess key;
        SplitStages stages;
        within_.resize(bounds_.size());
        withinNext_.resize(bounds_.size());
        size_t count = 0, nextCount = 0;
        if (!areas.empty()) {
            count = CallsWithin(areas[0], within_.data());
            Prefetch(areas[0], within_.data(), count);
        }
        for (size_t a = 0; a < areas.size(); ++a) {
            const Rect& area = areas[a];
            stages.Now(Stage::DrawMarked);
            if (a + 1 < areas.size()) {
                nextCount = CallsWithin(areas[a + 1], withinNext_.data());
                Prefetch(areas[a + 1], withinNext_.data(), nextCount);
            }
            target_.Changed(area, key);
            for (size_t c = 0; c < count; ++c) {
                const uint32_t i = within_[c];
                calls_[i].DrawWithin(target_, Intersection(bounds_[i], area), key);
            }
            if (drawn) drawn(area);
            within_.swap(withinNext_);
            count = nextCount;
        }
    } else if (drawWhole) {
        for (const DrawCall& call : calls_) call.Run(target_, whole);
    }
    const bool spoiltWhileDrawing = state_ == State::AsCalledSpoilt;
    ReleaseSources();
    last_.swap(calls_);
    calls_.clear();
    state_ = spoilt || spoiltWhileDrawing ? State::KeepingWhole : State::KeepingFromLast;
    return fromLast;
}

}  // namespace platform
