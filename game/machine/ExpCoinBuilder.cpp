/*
 * Passes the kind from the build info to the coin through the Target interface, without needing
 * the coin class itself.
 */
#include "game/machine/ExpCoinBuilder.h"

#include "engine/log/Log.h"
#include "game/framework/Entity.h"
#include "game/machine/ExpCoinBuildInfo.h"

namespace TavrelGame {

bool ExpCoinBuilder::CanHandle(Entity* entity) {
    return entity && entity->m_entityName() == EntityName::ExpCoin;
}

void ExpCoinBuilder::BuildEntity(Entity* entity, EntityBuildInfo* buildInfo) {
    // A cast across to the interface; it gives null for an entity that does not implement Target.
    auto* target = dynamic_cast<Target*>(entity);
    auto* info = dynamic_cast<ExpCoinBuildInfo*>(buildInfo);
    if (!target || !info) {
        engine::Log::Error("ExpCoinBuilder: an experience coin needs an ExpCoinBuildInfo");
        return;
    }
    target->SetExpType(info->expType);
}

}  // namespace TavrelGame
