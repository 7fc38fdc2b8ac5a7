#pragma once

namespace TavrelGame::GameShuvel {

class GameItem;
class Machine;

// What collecting an item pays. An item that reached the front collects its
// coins and experience (with the ability's extra experience), a prize goes
// into the inventory, and each special item starts the bonus of its type; an
// item lost over the sides only fills the blast meter and counts in the
// statistics. The game-play scene
// calls it for every item the batch handler hands over; the bonus effects add
// their rows to the switch on the item's type.
class PayoutRules {
public:
    static void Pay(GameItem* gameItem, Machine* machine);
};

}  // namespace TavrelGame::GameShuvel
