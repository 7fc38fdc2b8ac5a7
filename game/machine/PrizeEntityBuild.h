/*
 * Adds a prize colour to the entity build data, Random until it is set.
 */
#pragma once
#include "game/framework/EntityBuildInfo.h"
#include "game/prizes/PrizeColor.h"

namespace TavrelGame {

class PrizeEntityBuild : public EntityBuildInfo {
public:
    GameShuvel::PrizeColor prizeColor = GameShuvel::PrizeColor::Random;
};

}  // namespace TavrelGame
