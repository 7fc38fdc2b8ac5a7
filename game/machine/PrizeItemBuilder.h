#pragma once
#include "game/framework/EntityBuilder.h"
#include "game/prizes/PrizeColor.h"

namespace TavrelGame {

// Paints a prize item in the colour of its PrizeEntityBuild.
class PrizeItemBuilder : public EntityBuilder {
public:
    // What a prize item offers the builder: the entities that have it are the prize items.
    class Target {
    public:
        virtual ~Target() = default;
        virtual void SetPrize(GameShuvel::PrizeColor prizeColor) = 0;
    };

    bool CanHandle(Entity* entity) override;
    void BuildEntity(Entity* entity, EntityBuildInfo* buildInfo) override;
};

}  // namespace TavrelGame
