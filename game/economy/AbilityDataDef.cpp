/*
 * Reads the ability tables from JSON and holds one shared set of them for the whole program.
 * FromJson lays the values it finds over those already in the object, so a partial asset is
 * enough. Instance fills the shared pointer when it is empty, and SetInstance swaps or clears it.
 */
#include "game/economy/AbilityDataDef.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel::Ability {

std::shared_ptr<const DataDef> DataDef::s_instance;

namespace {

// null marks a table as missing; any other non-array leaves the class default.
template <typename T>
void ReadTable(const engine::Json& j, const char* name, std::vector<T>& table) {
    auto it = j.find(name);
    // An absent key keeps the default table, unlike null, which empties it.
    if (it == j.end()) return;
    if (it->is_null()) {
        table.clear();
        return;
    }
    engine::FromJson(*it, table);
}

}  // namespace

// Fails only when the JSON value is not an object, and then leaves d unchanged. With m_extraXPBase
// set to 2 and no m_extraXPData, the default table stays, so level 3 gives 2 + 3 = 5.
bool FromJson(const engine::Json& j, DataDef& d) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_wallStayTimeBase", d.m_wallStayTimeBase);
    ReadTable(j, "m_wallStayTimeData", d.m_wallStayTimeData);
    engine::JsonGet(j, "m_coinRegenerationlimitBase", d.m_coinRegenerationlimitBase);
    ReadTable(j, "m_coinRegenerationLimitData", d.m_coinRegenerationLimitData);
    engine::JsonGet(j, "m_extraCoinForCoinShowerBase", d.m_extraCoinForCoinShowerBase);
    ReadTable(j, "m_extraCoinForCoinShowerData", d.m_extraCoinForCoinShowerData);
    engine::JsonGet(j, "m_coinOnlineRegenerationIntervalBase", d.m_coinOnlineRegenerationIntervalBase);
    ReadTable(j, "m_coinOnlineRegenerationIntervalData", d.m_coinOnlineRegenerationIntervalData);
    engine::JsonGet(j, "m_coinOfflineRegenerationIntervalBase", d.m_coinOfflineRegenerationIntervalBase);
    ReadTable(j, "m_coinOfflineRegenerationIntervalData", d.m_coinOfflineRegenerationIntervalData);
    engine::JsonGet(j, "m_spinWinProbabilityBase", d.m_spinWinProbabilityBase);
    ReadTable(j, "m_spinWinProbabilityData", d.m_spinWinProbabilityData);
    engine::JsonGet(j, "m_goldCoinTurnToSilverProbabilityBase", d.m_goldCoinTurnToSilverProbabilityBase);
    ReadTable(j, "m_goldCoinTurnToSilverProbabilityData", d.m_goldCoinTurnToSilverProbabilityData);
    engine::JsonGet(j, "m_sideGiftProbabilityBase", d.m_sideGiftProbabilityBase);
    ReadTable(j, "m_sideGiftProbabilityData", d.m_sideGiftProbabilityData);
    engine::JsonGet(j, "m_extraXPBase", d.m_extraXPBase);
    ReadTable(j, "m_extraXPData", d.m_extraXPData);
    engine::JsonGet(j, "m_coinAfterGiantGoldCoinBase", d.m_coinAfterGiantGoldCoinBase);
    ReadTable(j, "m_coinAfterGiantGoldCoinData", d.m_coinAfterGiantGoldCoinData);
    engine::JsonGet(j, "m_giantCoinPrizeProbabilityBase", d.m_giantCoinPrizeProbabilityBase);
    ReadTable(j, "m_giantCoinPrizeProbabilityData", d.m_giantCoinPrizeProbabilityData);
    return true;
}

// The reference lasts only as long as the held tables, which SetInstance can release. Fetch it
// anew for each use instead of storing it.
const DataDef& DataDef::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::LoadAsset<DataDef>(RESOURCE_PATH);
        if (!s_instance) {
            engine::Log::Error(
                engine::Str("Ability tables ", RESOURCE_PATH, " are missing; using the built-in values"));
            // Holding the defaults keeps later calls from trying the load and logging the error
            // again.
            s_instance = std::make_shared<const DataDef>();
        }
    }
    return *s_instance;
}

void DataDef::SetInstance(std::shared_ptr<const DataDef> tables) {
    s_instance = std::move(tables);
}

}  // namespace TavrelGame::GameShuvel::Ability
