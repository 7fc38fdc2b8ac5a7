#pragma once

namespace TavrelGame::UI::InOut {

// How the off-state position of a move is found (UIInOutAnimation::GetMoveTarget).
enum class MoveType : int {
    ParentPosition = 0,
    LocalPosition = 1,
    TopScreenEdge = 2,
    RightScreenEdge = 3,
    BottomScreenEdge = 4,
    LeftScreenEdge = 5,
    TopLeft = 6,
    TopCenter = 7,
    TopRight = 8,
    MiddleLeft = 9,
    MiddleCenter = 10,
    MiddleRight = 11,
    BottomLeft = 12,
    BottomCenter = 13,
    BottomRight = 14,
};

}  // namespace TavrelGame::UI::InOut
