// The wall builder: launching a wall at a clicked cell, growing its two arms a cell a
// tick, ending an arm at a non-empty cell or where a ball breaks it.
#include "game/Cross.h"

#include "app/Form.h"
#include "assets/AssetTables.h"
#include "game/Board.h"

void TCross::Reset() {
    PlusLength = -1;
    MinusLength = -1;
    Direction = dirNone;
}

void TCross::Launch(int32_t Col, int32_t Row, uint8_t NewDirection) {
    if (GridCell(form_, Col, Row) != cellEmpty) return;

    if (PlusLength == 0 && MinusLength == 0) {
        // No tick since the last launch: both tips are still the origin.
        form_.ClearCell(OriginCol, OriginRow);
        PlusLength = -1;
        MinusLength = -1;
    } else {
        // The wall in progress ends along its own axis, whatever the new click's button.
        const bool horizontal = Direction == dirHorizontal;
        if (PlusLength != -1) StopArmAt(horizontal, true, PlusLength, true);
        if (MinusLength != -1) StopArmAt(horizontal, false, -MinusLength, true);
    }

    platform::WaveItem& put = form_.DXWaveList1[sndPut];
    put.SetPan((Col - 32) * 150);
    put.Play();

    OriginCol = Col;
    OriginRow = Row;
    PlusLength = 0;
    MinusLength = 0;
    form_.FillCell(Col, Row);
    GridCell(form_, Col, Row) = cellArmPlus;
    Direction = NewDirection;
}

void TCross::GrowHorizontal() {
    GrowArm(true, true);
    GrowArm(true, false);
}

void TCross::GrowVertical() {
    GrowArm(false, true);
    GrowArm(false, false);
}

void TCross::GrowArm(bool horizontal, bool plus) {
    int32_t& length = plus ? PlusLength : MinusLength;
    if (length == -1) return;
    ++length;
    const int32_t offset = plus ? length : -length;
    const int32_t col = horizontal ? OriginCol + offset : OriginCol;
    const int32_t row = horizontal ? OriginRow : OriginRow + offset;
    if (GridCell(form_, col, row) == cellEmpty) {
        form_.FillCell(col, row);
        GridCell(form_, col, row) = plus ? cellArmPlus : cellArmMinus;
    } else {
        StopArmAt(horizontal, plus, offset, false);
    }
}

void TCross::StopArmAt(bool horizontal, bool plus, int32_t offset, bool erase) {
    const uint8_t arm = horizontal ? (plus ? armRight : armLeft) : (plus ? armDown : armUp);
    // The unused coordinate is 0, which is never the origin's.
    StopArm(arm, horizontal ? OriginCol + offset : 0, horizontal ? 0 : OriginRow + offset, erase);
}

void TCross::StopArm(uint8_t Arm, uint8_t Col, uint8_t Row, bool Erase) {
    const bool horizontal = Arm == armRight || Arm == armLeft;
    // The cell `offset` cells from the origin along the arm's axis.
    const auto clear = [&](int32_t offset) {
        if (horizontal)
            form_.ClearCell(OriginCol + offset, OriginRow);
        else
            form_.ClearCell(OriginCol, OriginRow + offset);
    };
    if (Col == OriginCol && Row == OriginRow) {
        // Only a hit on the origin comes here, while both arms grow: the whole wall goes.
        for (int32_t i = -MinusLength; i <= PlusLength; ++i) clear(i);
        Reset();
        return;
    }
    if (Arm < armRight || Arm > armUp) return;
    const bool plus = Arm == armRight || Arm == armDown;
    const int32_t at = horizontal ? Col - OriginCol : Row - OriginRow;
    // The kept part was painted and counted as it grew, so only its code changes.
    for (int32_t i = plus ? 0 : at + 1; i <= (plus ? at - 1 : 0); ++i) {
        if (horizontal)
            GridCell(form_, OriginCol + i, OriginRow) = cellWall;
        else
            GridCell(form_, OriginCol, OriginRow + i) = cellWall;
    }
    if (Erase) {
        for (int32_t i = plus ? at : -MinusLength; i <= (plus ? PlusLength : at); ++i) clear(i);
    }
    (plus ? PlusLength : MinusLength) = -1;
}

void TCross::Hit(uint8_t Col, uint8_t Row) {
    form_.DXWaveList1[sndBreak].Play();
    form_.Explosions->Add(Col, Row);
    const bool plus = GridCell(form_, Col, Row) == cellArmPlus;
    const bool horizontal = Direction == dirHorizontal;
    StopArm(horizontal ? (plus ? armRight : armLeft) : (plus ? armDown : armUp), Col, Row, true);
}

void TCross::Step() {
    if (Direction == dirHorizontal)
        GrowHorizontal();
    else if (Direction == dirVertical)
        GrowVertical();
    if (PlusLength == -1 && MinusLength == -1 && Direction != dirNone) Capture();
}
