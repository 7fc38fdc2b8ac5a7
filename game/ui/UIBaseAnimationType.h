#pragma once

namespace TavrelGame::UI::InOut {

// The kinds of motion of one animation set; the value indexes its entries.
enum class UIBaseAnimationType : int {
    Move = 0,    // the anchored position (x, y) within the parent
    Scale = 1,   // the local scale
    Rotate = 2,  // the rotation, as Euler angles in degrees
    Fade = 3,    // the opacity of the canvas group
};

inline constexpr int UI_BASE_ANIMATION_TYPE_COUNT = 4;

}  // namespace TavrelGame::UI::InOut
