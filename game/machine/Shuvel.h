#pragma once
#include "engine/core/Component.h"
#include "game/economy/AbilityType.h"
#include "game/prizes/PrizeName.h"

namespace TavrelGame::GameShuvel {

// The game's root component: the coin-queue size and the pairing of the ten
// abilities with the ten prizes that raise them.
class Shuvel : public engine::Component {
public:
    static constexpr int MAX_COIN_QUEUE = 6;
    static constexpr const char* DROPPABLE_ITEM_LAYER = "DroppableItem";

    // The physics layer named "DroppableItem" (-1 when no layer has that name).
    int m_droppableItemLayer() const { return _droppableItemLayer; }

    // Ability1 is Prize_1 and so on, by number.
    static PrizeName AbilityTypeToPrizeName(AbilityType type) {
        return static_cast<PrizeName>(static_cast<int>(type));
    }
    static AbilityType PrizeNameToAbilityType(PrizeName name) {
        return static_cast<AbilityType>(static_cast<int>(name));
    }

protected:
    void Awake() override;

private:
    int _droppableItemLayer = -1;
};

}  // namespace TavrelGame::GameShuvel
