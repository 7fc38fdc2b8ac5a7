/*
 * Small checks and lookups that answer with null or false instead of throwing, so a drop routine
 * can test the result and end early.
 */
#include "game/effects/DropTaskSupport.h"

#include "engine/log/Log.h"
#include "game/economy/Player.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/EntityNameUtil.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

GameItem* DropTaskSupport::AsItem(Entity* entity, const std::string& what) {
    auto* item = dynamic_cast<GameItem*>(entity);
    if (!item) {
        engine::Log::Error(engine::Str("CreateEntity for ", what, " fail"));
        // An entity of another type goes back to the factory here, since the caller gets only null
        // and could not return it.
        if (entity) EntityFactory::DestroyEntity(entity);
    }
    return item;
}

GameItem* DropTaskSupport::Create(EntityName name) {
    return AsItem(EntityFactory::CreateEntity(name), EntityNameUtil::EntityNameGetString(name));
}

DropRegionInfo* DropTaskSupport::Regions(ItemManager* items, const char* task) {
    DropRegionInfo* regions = items ? items->m_dropRegionInfo() : nullptr;
    if (!regions) engine::Log::Error(engine::Str(task, ": no drop regions, nothing dropped"));
    return regions;
}

// The reference alone is not enough: a recycled object is alive again under another number.
bool DropTaskSupport::IsSame(const engine::Ref<GameItem>& item, int instanceNum) {
    const GameItem* gi = item.Get();
    return gi && gi->IsSpawned && gi->InstanceNum == instanceNum;
}

AbilityManager* DropTaskSupport::Abilities() {
    Player* player = Player::Instance();
    return player ? player->m_playerAbility() : nullptr;
}

}  // namespace TavrelGame::GameShuvel
