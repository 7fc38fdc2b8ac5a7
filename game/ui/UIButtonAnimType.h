#pragma once

namespace TavrelGame::UI {

// The animation slots of an animated button; the value indexes its sets.
enum class UIButtonAnimType : int {
    Click = 0,      // the press punch
    Normal = 1,     // the idle loop, played when first enabled if asked
    HighLight = 2,  // further loops, played on request
    Custom1 = 3,
    Custom2 = 4,
};

inline constexpr int UI_BUTTON_ANIM_TYPE_COUNT = 5;

const char* UIButtonAnimTypeName(UIButtonAnimType type);

}  // namespace TavrelGame::UI
