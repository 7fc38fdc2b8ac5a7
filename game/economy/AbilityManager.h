#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityType.h"

namespace TavrelGame::GameShuvel {

class Inventory;

// The ten ability levels and the numbers they set. An ability's level is the
// number of complete colour sets of its prize kind in the inventory, at most 9.
// Sits on the node of the Inventory.
class AbilityManager : public engine::Component {
public:
    // 0 before LoadAllAbility has run.
    int GetAbilityLevel(AbilityType type) const;
    // Creates the levels and recomputes all ten in order.
    void LoadAllAbility();
    // Recomputes one level from the inventory, stores it and returns it.
    int UpdateAbility(AbilityType type);

    // The table entry for a level, clamped into the table; "Invalid array" and
    // 0 for a missing table.
    template <typename T>
    static T GetValueFromArray(int level, const std::vector<T>& array) {
        if (array.empty()) {
            engine::Log::Error("Invalid array");
            return T{};
        }
        int last = static_cast<int>(array.size()) - 1;
        return array[static_cast<size_t>(level < 0 ? 0 : (level > last ? last : level))];
    }

    float GetWallStayTime() const;
    int GetOnlineCoinRegenerationLimit() const;
    int GetExtraCoinForCoinShower() const;
    int GetOnlineCoinRegenerationInterval() const;
    float GetOfflineRegenerationInterval() const;
    int GetSpinWinProbability() const;
    // The three probabilities are authored in percent and answered as fractions.
    float GetGoldCoinTurnToSilverProbability() const;
    float GetSideGiftProbability() const;
    int GetExtraXp() const;
    int GetCoinAfterGiantGoldCoinCount() const;
    float GetExtraPrizeProbability() const;

    Inventory* m_inventory() const;

private:
    std::optional<std::array<int, Ability::DataDef::m_abilityCount>> m_abilityLevel;
    mutable engine::Ref<Inventory> m_cachedInventory;
};

}  // namespace TavrelGame::GameShuvel
