/*
 * Supplies the prize wheel's rewards and draws gift box rewards from a weighted bag. Instance
 * loads the asset on first use, copies it and calls OnLoad, which fills the bag from the reward
 * list; SetInstance does the same filling for an object handed in.
 */
#include "game/features/SpinDataDef.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel::Spin {

std::shared_ptr<DataDef> DataDef::_instance;

bool FromJson(const engine::Json& j, DataDef& def) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_spinsDataList", def.m_spinsDataList);
    engine::JsonGet(j, "m_allRewardDataList", def.m_allRewardDataList);
    return true;
}

DataDef& DataDef::Instance() {
    if (!_instance) {
        // A copy of the cached asset: the bag drawn from is this run's own.
        if (std::shared_ptr<const DataDef> asset = engine::Resources::LoadAsset<DataDef>(RESOURCE_PATH)) {
            _instance = std::make_shared<DataDef>(*asset);
        } else {
            engine::Log::Error(engine::Str("Spin data ", RESOURCE_PATH, " is missing"));
            _instance = std::make_shared<DataDef>();
        }
        _instance->OnLoad();
    }
    return *_instance;
}

void DataDef::SetInstance(std::shared_ptr<DataDef> def) {
    _instance = std::move(def);
    if (_instance) _instance->OnLoad();
}

void DataDef::OnLoad() {
    // Emptied first, so that loading the same object a second time does not add its rewards twice.
    m_allRewardDataItemList.Clear();
    // The cast drops fractions: a weight of 2.7 counts as 2, and 0.5 or a negative weight as 0.
    for (const RewardData& data : m_allRewardDataList)
        m_allRewardDataItemList.Add(data, static_cast<unsigned>(std::max(0.0f, data.m_weight)));
}

RewardData DataDef::GetRandomGiftboxReward() {
    if (m_allRewardDataItemList.Count() == 0) {
        engine::Log::Error("The gift box has no reward to give");
        RewardData none;
        // SpinHelper::StoreSpinResult stores nothing for this type, so an empty bag pays nothing.
        none.m_object.m_rewardType = RewardType::ThankYou;
        return none;
    }
    return m_allRewardDataItemList.NextItem();
}

}  // namespace TavrelGame::GameShuvel::Spin
