#pragma once

namespace TavrelGame {

// The open/close state of the wall, the full-screen panels and the offer cards.
enum class PanelState { None = 0, Openned = 1, Openning = 2, Closed = 3, Closing = 4 };

// The enumerator's own name ("Openned"), as the automation state shows it.
const char* PanelStateName(PanelState state);

}  // namespace TavrelGame
