/*
 * Hands the colour held in a PrizeEntityBuild to an entity's SetPrize. Both sides are found by
 * dynamic_cast, so an entity qualifies by inheriting Target, whatever its concrete class.
 */
#include "game/machine/PrizeItemBuilder.h"

#include "engine/log/Log.h"
#include "game/framework/Entity.h"
#include "game/machine/PrizeEntityBuild.h"

namespace TavrelGame {

bool PrizeItemBuilder::CanHandle(Entity* entity) {
    return dynamic_cast<Target*>(entity) != nullptr;
}

void PrizeItemBuilder::BuildEntity(Entity* entity, EntityBuildInfo* buildInfo) {
    auto* target = dynamic_cast<Target*>(entity);
    auto* info = dynamic_cast<PrizeEntityBuild*>(buildInfo);
    // Null arguments cast to null as well, so missing and mistyped ones both end here with the
    // entity's colour untouched.
    if (!target || !info) {
        engine::Log::Error("PrizeItemBuilder: a prize item needs a PrizeEntityBuild");
        return;
    }
    target->SetPrize(info->prizeColor);
}

}  // namespace TavrelGame
