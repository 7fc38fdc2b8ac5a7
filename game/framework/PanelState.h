#pragma once

namespace TavrelGame {

// The open/close state of the wall, the full-screen panels and the offer cards.
enum class PanelState { None = 0, Openned = 1, Openning = 2, Closed = 3, Closing = 4 };

}  // namespace TavrelGame
