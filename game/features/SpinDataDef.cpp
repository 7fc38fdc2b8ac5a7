#include "game/features/SpinDataDef.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel::Spin {

std::shared_ptr<DataDef> DataDef::s_instance;

bool FromJson(const engine::Json& j, DataDef& data) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_spinsDataList", data.m_spinsDataList);
    engine::JsonGet(j, "m_allRewardDataList", data.m_allRewardDataList);
    return true;
}

DataDef* DataDef::Instance() {
    if (!s_instance) {
        // A copy of the cached asset: its bag is this run's own.
        if (std::shared_ptr<const DataDef> asset = engine::Resources::LoadAsset<DataDef>(RESOURCE_PATH)) {
            s_instance = std::make_shared<DataDef>(*asset);
        } else {
            engine::Log::Error(engine::Str("Spin rewards ", RESOURCE_PATH, " are missing"));
            s_instance = std::make_shared<DataDef>();
        }
        s_instance->OnLoad();
    }
    return s_instance.get();
}

void DataDef::SetInstance(std::shared_ptr<DataDef> data) {
    s_instance = std::move(data);
    if (s_instance) s_instance->OnLoad();
}

void DataDef::OnLoad() {
    m_allRewardDataItemList.Clear();
    for (const RewardData& reward : m_allRewardDataList)
        m_allRewardDataItemList.Add(reward, reward.m_weight > 0 ? static_cast<unsigned>(reward.m_weight) : 0u);
}

const RewardData* DataDef::GetRandomGiftboxReward() {
    if (m_allRewardDataItemList.Count() == 0) {
        engine::Log::Warning("The gift box has no reward to give");
        return nullptr;
    }
    return &m_allRewardDataItemList.NextItem();
}

}  // namespace TavrelGame::GameShuvel::Spin
