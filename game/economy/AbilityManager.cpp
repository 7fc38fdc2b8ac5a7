/*
 * Turns prize counts in the inventory into ability levels, and the levels into game numbers.
 * UpdateAbility stores a level; each getter reads it through GetAbilityLevel, picks the matching
 * table entry and adds the base. The levels are a snapshot, so an inventory change has no effect
 * here until UpdateAbility or LoadAllAbility runs again. The tables are fetched on each getter
 * call, so replaced tables apply at once.
 */
#include "game/economy/AbilityManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/economy/Inventory.h"
#include "game/prizes/PrizeColor.h"
#include "game/prizes/PrizeDataDef.h"
#include "game/prizes/PrizeName.h"

namespace TavrelGame::GameShuvel {

using Ability::DataDef;

// A type outside the range also gives 0, which leads the getters to the first table entry.
int AbilityManager::GetAbilityLevel(AbilityType type) const {
    int i = static_cast<int>(type);
    if (!m_abilityLevel || i < 0 || i >= DataDef::m_abilityCount) return 0;
    return (*m_abilityLevel)[static_cast<size_t>(i)];
}

void AbilityManager::LoadAllAbility() {
    m_abilityLevel.emplace();
    m_abilityLevel->fill(0);
    for (int i = 0; i < DataDef::m_abilityCount; ++i)
        UpdateAbility(static_cast<AbilityType>(i));
}

int AbilityManager::UpdateAbility(AbilityType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= DataDef::m_abilityCount) {
        engine::Log::Error(engine::Str("UpdateAbility: no ability ", i));
        return 0;
    }
    // A single update may come before LoadAllAbility; the other levels then start at 0.
    if (!m_abilityLevel) {
        m_abilityLevel.emplace();
        m_abilityLevel->fill(0);
    }
    // Starts at the cap and lets the scarcest colour pull it down: counts of 4, 2, 7 and 3 give
    // level 2, while 12, 15, 10 and 11 stay at 9.
    int level = DataDef::m_maxLevel;
    Inventory* inventory = m_inventory();
    if (!inventory) {
        engine::Log::Error("AbilityManager has no inventory beside it");
        level = 0;
    } else {
        // The cast relies on abilities and prize kinds sharing the same numbers, so the two enums
        // must be changed together.
        auto prize = static_cast<PrizeName>(i);
        for (PrizeColor color : {PrizeColor::Blue, PrizeColor::Green, PrizeColor::Purple, PrizeColor::Red})
            level = std::min(level, inventory->GetItemCount(Prize::DataDef::GetPrizeFullName(prize, color)));
        // A count below 0 (an over-sold prize) still means no complete set.
        level = std::max(level, 0);
    }
    (*m_abilityLevel)[static_cast<size_t>(i)] = level;
    return level;
}

// Searches the node only while the cached ref yields nothing, so an Inventory that is added later
// is still found.
Inventory* AbilityManager::m_inventory() const {
    if (Inventory* cached = m_cachedInventory.Get()) return cached;
    if (engine::Node* node = GetNode()) m_cachedInventory = node->GetComponent<Inventory>();
    return m_cachedInventory.Get();
}

// An entry is the whole addition to the base, not a step on top of the level before. With the
// class defaults, level 6 gives 20 + 2 = 22 and level 7 gives 20 + 1 = 21.
float AbilityManager::GetWallStayTime() const {
    const DataDef& d = DataDef::Instance();
    return d.m_wallStayTimeBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability1), d.m_wallStayTimeData);
}

int AbilityManager::GetOnlineCoinRegenerationLimit() const {
    const DataDef& d = DataDef::Instance();
    return d.m_coinRegenerationlimitBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability2), d.m_coinRegenerationLimitData);
}

int AbilityManager::GetExtraCoinForCoinShower() const {
    const DataDef& d = DataDef::Instance();
    return d.m_extraCoinForCoinShowerBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability3), d.m_extraCoinForCoinShowerData);
}

int AbilityManager::GetOnlineCoinRegenerationInterval() const {
    const DataDef& d = DataDef::Instance();
    return d.m_coinOnlineRegenerationIntervalBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability4), d.m_coinOnlineRegenerationIntervalData);
}

// Shares Ability4 with the online interval but has its own table. The default base is 0, so the
// entries are whole intervals: 540 at level 0 and 270 at level 9.
float AbilityManager::GetOfflineRegenerationInterval() const {
    const DataDef& d = DataDef::Instance();
    return d.m_coinOfflineRegenerationIntervalBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability4), d.m_coinOfflineRegenerationIntervalData);
}

// Returned as the plain sum, without the division by 100 that the float probabilities get.
int AbilityManager::GetSpinWinProbability() const {
    const DataDef& d = DataDef::Instance();
    return d.m_spinWinProbabilityBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability5), d.m_spinWinProbabilityData);
}

// Base and entry are summed before the division, so both must be in percent: 5 and 10 give 0.15.
float AbilityManager::GetGoldCoinTurnToSilverProbability() const {
    const DataDef& d = DataDef::Instance();
    return (d.m_goldCoinTurnToSilverProbabilityBase +
            GetValueFromArray(GetAbilityLevel(AbilityType::Ability6),
                              d.m_goldCoinTurnToSilverProbabilityData)) /
           100.0f;
}

float AbilityManager::GetSideGiftProbability() const {
    const DataDef& d = DataDef::Instance();
    return (d.m_sideGiftProbabilityBase +
            GetValueFromArray(GetAbilityLevel(AbilityType::Ability7), d.m_sideGiftProbabilityData)) /
           100.0f;
}

int AbilityManager::GetExtraXp() const {
    const DataDef& d = DataDef::Instance();
    return d.m_extraXPBase + GetValueFromArray(GetAbilityLevel(AbilityType::Ability8), d.m_extraXPData);
}

int AbilityManager::GetCoinAfterGiantGoldCoinCount() const {
    const DataDef& d = DataDef::Instance();
    return d.m_coinAfterGiantGoldCoinBase +
           GetValueFromArray(GetAbilityLevel(AbilityType::Ability9), d.m_coinAfterGiantGoldCoinData);
}

float AbilityManager::GetExtraPrizeProbability() const {
    const DataDef& d = DataDef::Instance();
    return (d.m_giantCoinPrizeProbabilityBase +
            GetValueFromArray(GetAbilityLevel(AbilityType::Ability10), d.m_giantCoinPrizeProbabilityData)) /
           100.0f;
}

}  // namespace TavrelGame::GameShuvel
