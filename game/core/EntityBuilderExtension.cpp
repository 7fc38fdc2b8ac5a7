/*
 * Passes an entity to the builders listed in the manager, in list order. Each builder that can
 * handle it builds it, so several may act; without a manager nothing happens.
 */
#include "game/core/EntityBuilderExtension.h"

#include "game/core/EntityBuilder.h"
#include "game/core/EntityBuilderManager.h"
#include "game/core/Finder.h"

namespace TavrelGame {

void EntityBuilderExtension::BuilderEntity(Entity* entity, EntityBuildInfo* buildInfo) {
    auto* manager = Finder::FindObjectInCached<EntityBuilderManager>();
    if (!manager) return;
    for (const auto& ref : manager->m_builders())
        if (EntityBuilder* builder = ref.Get(); builder && builder->CanHandle(entity))
            builder->BuildEntity(entity, buildInfo);
}

}  // namespace TavrelGame
