/*
 * Looks up the number of the droppable-item physics layer on waking and keeps it.
 */
#include "game/machine/Shuvel.h"

#include "engine/physics/PhysicsLayers.h"

namespace TavrelGame::GameShuvel {

void Shuvel::Awake() {
    _droppableItemLayer = engine::PhysicsLayers::NameToLayer(DROPPABLE_ITEM_LAYER);
}

}  // namespace TavrelGame::GameShuvel
