/*
 * Gives the name of a button's animation slot for log lines.
 */
#include "game/ui/UIButtonAnimType.h"

namespace TavrelGame::UI {

const char* UIButtonAnimTypeName(UIButtonAnimType type) {
    switch (type) {
        case UIButtonAnimType::Click:
            return "Click";
        case UIButtonAnimType::Normal:
            return "Normal";
        case UIButtonAnimType::HighLight:
            return "HighLight";
        case UIButtonAnimType::Custom1:
            return "Custom1";
        case UIButtonAnimType::Custom2:
            return "Custom2";
    }
    // Reached only by a value outside the enum, such as 7 cast to the type, since the declared
    // slots return above.
    return "Unknown";
}

}  // namespace TavrelGame::UI
