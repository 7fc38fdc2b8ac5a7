#pragma once

namespace TavrelGame::GameShuvel {

class MainHud;

namespace Spin {
class SpinMachine;
}

// The prize wheel's screen over the table: a lit room, the wheel with its
// eight slots, the rim of blinking bulbs, the pointer that ticks as the slots
// pass it, the turning rays, the SPIN button, the back button and the spins
// held, and the gift box that opens on a win. It is built inactive and counts
// as UI in front of the table while it is open.
class SpinMachineScreen {
public:
    static constexpr const char* CANVAS = "SpinCanvas";
    static constexpr int SORT_ORDER = 14;  // over the HUD, under the panels, windows and popups
    // The wheel's size in canvas units.
    static constexpr float WHEEL = 540;

    static Spin::SpinMachine* Build(MainHud* hud);
};

}  // namespace TavrelGame::GameShuvel
