/*
 * Carries the experience kind that ExpCoinBuilder hands to the coin.
 */
#pragma once
#include "game/economy/ExpType.h"
#include "game/framework/EntityBuildInfo.h"

namespace TavrelGame {

class ExpCoinBuildInfo : public EntityBuildInfo {
public:
    GameShuvel::ExpType expType = GameShuvel::ExpType::Invalid;
};

}  // namespace TavrelGame
