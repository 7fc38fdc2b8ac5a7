#pragma once
#include "game/economy/ExpType.h"
#include "game/framework/EntityBuilder.h"

namespace TavrelGame {

// Gives an experience coin the experience kind of its ExpCoinBuildInfo.
class ExpCoinBuilder : public EntityBuilder {
public:
    // What an experience coin offers the builder.
    class Target {
    public:
        virtual ~Target() = default;
        virtual void SetExpType(GameShuvel::ExpType expType) = 0;
    };

    bool CanHandle(Entity* entity) override;
    void BuildEntity(Entity* entity, EntityBuildInfo* buildInfo) override;
};

}  // namespace TavrelGame
