/*
 * Gathers the builders under its node once, in Awake; a builder added later is not in the list.
 */
#include "game/framework/EntityBuilderManager.h"

#include "engine/core/Node.h"
#include "game/framework/EntityBuilder.h"

namespace TavrelGame {

void EntityBuilderManager::Awake() {
    std::vector<EntityBuilder*> found;
    GetNode()->GetComponentsInChildren<EntityBuilder>(found, true);
    _builders.assign(found.begin(), found.end());
}

}  // namespace TavrelGame
