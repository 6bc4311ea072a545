// The wall builder: a two-armed wall that grows from a clicked cell, one cell per arm on
// every motion tick, until each arm meets a non-empty cell or a ball breaks it.
#pragma once

#include <cstdint>

class TForm1;

enum WallDirection : uint8_t { dirNone = 0, dirHorizontal = 1, dirVertical = 2 };
enum ArmCode : uint8_t { armRight = 1, armLeft = 2, armDown = 3, armUp = 4 };

class TCross {
public:
    explicit TCross(TForm1& form) : form_(form) {}

    void Reset();
    void Launch(int32_t Col, int32_t Row, uint8_t NewDirection);
    void Step();
    void Hit(uint8_t Col, uint8_t Row);
    void GrowHorizontal();
    void GrowVertical();
    void StopArm(uint8_t Arm, uint8_t Col, uint8_t Row, bool Erase);
    // The capture of every region without a ball, once both arms have ended.
    void Capture();
    // Marks the cell and every cell reachable from it through empty cells.
    void Mark(int32_t Col, int32_t Row);

    int32_t OriginCol = 0;
    int32_t OriginRow = 0;
    int32_t PlusLength = 0;  // -1: the arm has ended (or no wall)
    int32_t MinusLength = 0;
    uint8_t Direction = dirNone;

private:
    // One arm (plus: right or down) of a wall along the one axis or the other.
    void GrowArm(bool horizontal, bool plus);
    // StopArm on the cell `offset` cells from the origin along the axis.
    void StopArmAt(bool horizontal, bool plus, int32_t offset, bool erase);

    TForm1& form_;
};
