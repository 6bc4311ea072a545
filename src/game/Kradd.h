// The running explosions: 25-frame animations drawn over the play view, one frame each
// time the play view is drawn.
#pragma once

#include <cstdint>
#include <vector>

class TForm1;

struct TKraddItem {
    int32_t Col = 0;
    int32_t Row = 0;
    int32_t Frame = -1;  // the frame to draw next, 0..24; -1 a free slot
};

class TKradd {
public:
    explicit TKradd(TForm1& form) : form_(form) {}

    void Add(uint8_t Col, uint8_t Row);
    void DrawAndAdvance();
    void Remove(uint8_t Index);
    void Clear();

    std::vector<TKraddItem> Slots;
    uint8_t Count = 0;  // slots 0 .. Count - 1 are in use; at most 255

private:
    TForm1& form_;
};
