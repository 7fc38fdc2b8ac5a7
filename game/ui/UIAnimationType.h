#pragma once

namespace TavrelGame::UI::InOut {

// The two directions of an element's in/out animation; the value indexes its sets.
enum class UIAnimationType : int {
    In = 0,
    Out = 1,
};

inline constexpr int UI_ANIMATION_TYPE_COUNT = 2;

}  // namespace TavrelGame::UI::InOut
