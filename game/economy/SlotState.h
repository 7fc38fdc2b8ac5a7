#pragma once

namespace TavrelGame::GameShuvel {

// One drop slot of the coin queue.
struct SlotState {
    // True while the slot is used (not ready).
    bool isEmpty = false;
    // Seconds of recovery still needed.
    float recoveryTimeRemain = 0;
    // Game time of the slot's last use.
    float useTime = 0;
};

}  // namespace TavrelGame::GameShuvel
