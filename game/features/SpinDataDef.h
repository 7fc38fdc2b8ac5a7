#pragma once
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "game/economy/RewardData.h"
#include "game/economy/ShuffleBag.h"

namespace TavrelGame::GameShuvel::Spin {

// The prize wheel's authored rewards ("DB/SpinsDataRef"): one per wheel slot,
// and the gift box's rewards, whose bag the wheel's gift box slot and the
// free gift box draw from for the rest of the process.
class DataDef {
public:
    static constexpr const char* RESOURCE_PATH = "DB/SpinsDataRef";

    std::vector<RewardData> m_spinsDataList;
    std::vector<RewardData> m_allRewardDataList;

    // Loaded on first use, its gift box bag made then; a missing asset gives empty lists (logged).
    static DataDef* Instance();
    // Replaces the held data and makes its bag (a test); null forgets it, so the next use loads the asset.
    static void SetInstance(std::shared_ptr<DataDef> data);

    // The next gift box draw; none (logged) when the bag is empty.
    const RewardData* GetRandomGiftboxReward();

private:
    void OnLoad();

    ShuffleBag<RewardData> m_allRewardDataItemList;
    static std::shared_ptr<DataDef> s_instance;
};

bool FromJson(const engine::Json& j, DataDef& data);

}  // namespace TavrelGame::GameShuvel::Spin
