// Explosions: the list of running 25-frame animations, each drawn centred on the top-left
// corner of the cell where a ball broke a wall.
#include "game/Kradd.h"

#include "app/Form.h"
#include "assets/AssetTables.h"

namespace {

constexpr int FrameSize = KraddFrameSize;
constexpr int LastFrame = KraddFrames - 1;
constexpr uint8_t MaxSlots = 255;  // Count is 8 bits wide

}  // namespace

void TKradd::Add(uint8_t Col, uint8_t Row) {
    uint8_t i = 0;
    while (i < Count && Slots[i].Frame != -1) ++i;
    if (i == Count) {
        // Every slot is live and Count cannot grow: the new explosion is not shown.
        if (Count == MaxSlots) return;
        ++Count;
        Slots.resize(Count);
    }
    Slots[i] = TKraddItem{Col, Row, 0};
}

void TKradd::DrawAndAdvance() {
    const uint8_t n = Count;
    if (n == 0) return;
    platform::Surface& screen = form_.DXDraw1.Screen();
    const platform::Surface& strip = form_.DXImageList1[imgKradd].Picture;
    for (uint8_t i = 0; i < n; ++i) {
        TKraddItem& item = Slots[i];
        if (item.Frame == -1) continue;
        const int left = item.Frame * FrameSize;
        screen.CopyRect(PixelOfCell(item.Col) - FrameSize / 2, PixelOfCell(item.Row) - FrameSize / 2, strip,
                        platform::Rect{left, 0, left + FrameSize, FrameSize}, true);
        if (item.Frame == LastFrame) {
            Remove(i);
        } else {
            ++item.Frame;
        }
    }
}

void TKradd::Remove(uint8_t Index) {
    Slots[Index].Frame = -1;
    // Trailing free slots are given up, so the last slot in use is always live.
    while (Count > 0 && Slots[Count - 1].Frame == -1) --Count;
}

void TKradd::Clear() { Count = 0; }
