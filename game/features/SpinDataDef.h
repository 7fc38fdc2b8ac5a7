#pragma once
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "game/economy/RewardData.h"
#include "game/economy/ShuffleBag.h"

namespace TavrelGame::GameShuvel::Spin {

// The prize wheel's authored rewards ("DB/SpinsDataRef"): one per wheel slot,
// in the order of the slots, and what the gift box slot can give. The gift
// box bag is built once at load and lives for the process, so its cycle runs
// on across plays and openings of the machine.
class DataDef {
public:
    static constexpr const char* RESOURCE_PATH = "DB/SpinsDataRef";

    ShuffleBag<RewardData> m_allRewardDataItemList;
    std::vector<RewardData> m_spinsDataList;
    std::vector<RewardData> m_allRewardDataList;

    // Loaded on first use; a missing asset gives empty lists (logged once).
    static DataDef& Instance();
    // Replaces the held asset (a test); null forgets it so the next use loads the file. The bag is
    // built from `def`'s gift box list.
    static void SetInstance(std::shared_ptr<DataDef> def);

    // The next draw of the gift box bag (a default reward when the bag is empty).
    RewardData GetRandomGiftboxReward();

    // Fills the gift box bag from m_allRewardDataList: each entry as many times as its weight.
    void OnLoad();

private:
    static std::shared_ptr<DataDef> _instance;
};

bool FromJson(const engine::Json& j, DataDef& def);

}  // namespace TavrelGame::GameShuvel::Spin
