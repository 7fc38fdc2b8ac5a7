/*
 * Extends the build info with an ExpType that stays Invalid until set.
 */
#pragma once
#include "game/core/EntityBuildInfo.h"
#include "game/economy/ExpType.h"

namespace TavrelGame {

class ExpCoinBuildInfo : public EntityBuildInfo {
public:
    GameShuvel::ExpType expType = GameShuvel::ExpType::Invalid;
};

}  // namespace TavrelGame
