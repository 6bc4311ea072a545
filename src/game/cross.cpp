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
        // The unused coordinate is 0, which is never the origin's.
        const bool horizontal = Direction == dirHorizontal;
        if (PlusLength != -1) {
            if (horizontal)
                StopArm(armRight, OriginCol + PlusLength, 0, true);
            else
                StopArm(armDown, 0, OriginRow + PlusLength, true);
        }
        if (MinusLength != -1) {
            if (horizontal)
                StopArm(armLeft, OriginCol - MinusLength, 0, true);
            else
                StopArm(armUp, 0, OriginRow - MinusLength, true);
        }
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
    if (PlusLength != -1) {
        ++PlusLength;
        const int32_t col = OriginCol + PlusLength;
        if (GridCell(form_, col, OriginRow) == cellEmpty) {
            form_.FillCell(col, OriginRow);
            GridCell(form_, col, OriginRow) = cellArmPlus;
        } else {
            StopArm(armRight, col, 0, false);
        }
    }
    if (MinusLength != -1) {
        ++MinusLength;
        const int32_t col = OriginCol - MinusLength;
        if (GridCell(form_, col, OriginRow) == cellEmpty) {
            form_.FillCell(col, OriginRow);
            GridCell(form_, col, OriginRow) = cellArmMinus;
        } else {
            StopArm(armLeft, col, 0, false);
        }
    }
}

void TCross::GrowVertical() {
    if (PlusLength != -1) {
        ++PlusLength;
        const int32_t row = OriginRow + PlusLength;
        if (GridCell(form_, OriginCol, row) == cellEmpty) {
            form_.FillCell(OriginCol, row);
            GridCell(form_, OriginCol, row) = cellArmPlus;
        } else {
            StopArm(armDown, 0, row, false);
        }
    }
    if (MinusLength != -1) {
        ++MinusLength;
        const int32_t row = OriginRow - MinusLength;
        if (GridCell(form_, OriginCol, row) == cellEmpty) {
            form_.FillCell(OriginCol, row);
            GridCell(form_, OriginCol, row) = cellArmMinus;
        } else {
            StopArm(armUp, 0, row, false);
        }
    }
}

void TCross::StopArm(uint8_t Arm, uint8_t Col, uint8_t Row, bool Erase) {
    const bool horizontal = Arm == armRight || Arm == armLeft;
    if (Col == OriginCol && Row == OriginRow) {
        // Only a hit on the origin comes here, while both arms grow: the whole wall goes.
        for (int32_t i = -MinusLength; i <= PlusLength; ++i) {
            if (horizontal)
                form_.ClearCell(Col + i, Row);
            else
                form_.ClearCell(Col, Row + i);
        }
        Reset();
        return;
    }
    // The kept part was painted and counted as it grew, so only its code changes.
    switch (Arm) {
        case armRight:
            for (int32_t c = OriginCol; c <= Col - 1; ++c) GridCell(form_, c, OriginRow) = cellWall;
            if (Erase) {
                for (int32_t c = Col; c <= OriginCol + PlusLength; ++c) form_.ClearCell(c, OriginRow);
            }
            PlusLength = -1;
            break;
        case armLeft:
            for (int32_t c = Col + 1; c <= OriginCol; ++c) GridCell(form_, c, OriginRow) = cellWall;
            if (Erase) {
                for (int32_t c = OriginCol - MinusLength; c <= Col; ++c) form_.ClearCell(c, OriginRow);
            }
            MinusLength = -1;
            break;
        case armDown:
            for (int32_t r = OriginRow; r <= Row - 1; ++r) GridCell(form_, OriginCol, r) = cellWall;
            if (Erase) {
                for (int32_t r = Row; r <= OriginRow + PlusLength; ++r) form_.ClearCell(OriginCol, r);
            }
            PlusLength = -1;
            break;
        case armUp:
            for (int32_t r = Row + 1; r <= OriginRow; ++r) GridCell(form_, OriginCol, r) = cellWall;
            if (Erase) {
                for (int32_t r = OriginRow - MinusLength; r <= Row; ++r) form_.ClearCell(OriginCol, r);
            }
            MinusLength = -1;
            break;
        default: break;
    }
}

void TCross::Hit(uint8_t Col, uint8_t Row) {
    form_.DXWaveList1[sndBreak].Play();
    form_.Explosions->Add(Col, Row);
    const bool plus = GridCell(form_, Col, Row) == cellArmPlus;
    uint8_t arm;
    if (Direction == dirHorizontal)
        arm = plus ? armRight : armLeft;
    else
        arm = plus ? armDown : armUp;
    StopArm(arm, Col, Row, true);
}

void TCross::Step() {
    if (Direction == dirHorizontal)
        GrowHorizontal();
    else if (Direction == dirVertical)
        GrowVertical();
    if (PlusLength == -1 && MinusLength == -1 && Direction != dirNone) Capture();
}
