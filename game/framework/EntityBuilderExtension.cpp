/*
 * Offers an entity to the scene's builders. The loop does not stop at a match, so several builders
 * can work on one entity; without a manager the entity stays unbuilt.
 */
#include "game/framework/EntityBuilderExtension.h"

#include "game/framework/EntityBuilder.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/Finder.h"

namespace TavrelGame {

void EntityBuilderExtension::BuilderEntity(Entity* entity, EntityBuildInfo* buildInfo) {
    auto* manager = Finder::FindObjectInCached<EntityBuilderManager>();
    if (!manager) return;
    for (const auto& ref : manager->m_builders())
        if (EntityBuilder* builder = ref.Get(); builder && builder->CanHandle(entity))
            builder->BuildEntity(entity, buildInfo);
}

}  // namespace TavrelGame
