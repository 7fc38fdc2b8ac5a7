#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/framework/EntityName.h"
#include "game/machine/SpawnSourceType.h"

namespace TavrelGame {
class Entity;
}

namespace TavrelGame::GameShuvel {

class AbilityManager;
class DropRegionInfo;
class GameItem;
class ItemManager;

// What the drop tasks share: turning a new entity into a board item, and the
// machine's drop regions and registry as they stand when a drop runs.
class DropTaskSupport {
public:
    // `entity` as a board item; none, with the entity given back and one line naming `what`, when it is none.
    static GameItem* AsItem(Entity* entity, const std::string& what);
    // The item from its catalogue template, or none (logged).
    static GameItem* Create(EntityName name);
    // The registry's drop regions; none (logged) when the registry or the regions are gone.
    static DropRegionInfo* Regions(ItemManager* items, const char* task);
    // Whether `item` is still the item it was when it had `instanceNum` (not given back, not recycled).
    static bool IsSame(const engine::Ref<GameItem>& item, int instanceNum);
    // The player's abilities, or none before the player is loaded.
    static AbilityManager* Abilities();
};

}  // namespace TavrelGame::GameShuvel
