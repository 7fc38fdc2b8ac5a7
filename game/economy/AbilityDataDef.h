#pragma once
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "game/economy/AbilityType.h"

namespace TavrelGame::GameShuvel::Ability {

// The per-level tables of the ten abilities ("DB/AbilityDataDef"). Each number
// is a base plus the table entry at the ability's level (0..9). The values
// below are the class defaults; the asset overrides what it sets, and a table
// written as null or [] is missing (it then contributes 0).
class DataDef {
public:
    static constexpr const char* RESOURCE_PATH = "DB/AbilityDataDef";
    static constexpr int m_maxLevel = 9;
    static constexpr AbilityType m_firstAbility = AbilityType::Ability1;
    static constexpr AbilityType m_lastAbility = AbilityType::Ability10;
    static constexpr int m_abilityCount = 10;

    float m_wallStayTimeBase = 20;
    std::vector<float> m_wallStayTimeData = {0, 1.0f / 3, 2.0f / 3, 1, 4.0f / 3, 5.0f / 3, 2, 1, 2, 3};
    int m_coinRegenerationlimitBase = 40;
    std::vector<int> m_coinRegenerationLimitData = {0, 5, 10, 15, 20, 25, 30, 37, 47, 50};
    int m_extraCoinForCoinShowerBase = 0;
    std::vector<int> m_extraCoinForCoinShowerData = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int m_coinOnlineRegenerationIntervalBase = 30;
    std::vector<int> m_coinOnlineRegenerationIntervalData = {0, 1, 2, 3, 4, 5, 6, 8, 11, 15};
    float m_coinOfflineRegenerationIntervalBase = 0;
    std::vector<float> m_coinOfflineRegenerationIntervalData = {540, 510, 480, 450, 420,
                                                                390, 360, 330, 300, 270};
    int m_spinWinProbabilityBase = 0;
    std::vector<int> m_spinWinProbabilityData = {0, 1, 2, 3, 4, 5, 6, 8, 11, 15};
    float m_goldCoinTurnToSilverProbabilityBase = 0;
    std::vector<float> m_goldCoinTurnToSilverProbabilityData = std::vector<float>(10, 0.0f);
    float m_sideGiftProbabilityBase = 0;
    std::vector<float> m_sideGiftProbabilityData = std::vector<float>(10, 0.0f);
    int m_extraXPBase = 0;
    std::vector<int> m_extraXPData = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int m_coinAfterGiantGoldCoinBase = 0;
    std::vector<int> m_coinAfterGiantGoldCoinData = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4};
    float m_giantCoinPrizeProbabilityBase = 0;
    std::vector<float> m_giantCoinPrizeProbabilityData = std::vector<float>(10, 0.0f);

    // Loaded on first use and kept; without the asset the class defaults serve (logged once).
    static const DataDef& Instance();
    // Replaces the held tables (a tuning panel, a test); null forgets them so the next use loads the asset.
    static void SetInstance(std::shared_ptr<const DataDef> tables);

private:
    static std::shared_ptr<const DataDef> s_instance;
};

bool FromJson(const engine::Json& j, DataDef& def);

}  // namespace TavrelGame::GameShuvel::Ability
