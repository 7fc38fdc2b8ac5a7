/*
 * Gives each panel state its enumerator's exact spelling as a string literal, so callers own
 * nothing; a value outside the enum falls through to "None".
 */
#include "game/framework/PanelState.h"

namespace TavrelGame {

const char* PanelStateName(PanelState state) {
    switch (state) {
        case PanelState::None:
            return "None";
        case PanelState::Openned:
            return "Openned";
        case PanelState::Openning:
            return "Openning";
        case PanelState::Closed:
            return "Closed";
        case PanelState::Closing:
            return "Closing";
    }
    return "None";
}

}  // namespace TavrelGame
