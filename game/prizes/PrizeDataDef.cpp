/*
 * Serves prize records from one shared catalogue that Instance() loads on first use. FromJson
 * fills the record list and then calls OnLoad, which builds the identifier map from it. Lookups by
 * enumerator index the list, while lookups by string search the map. A failed lookup is logged and
 * answered with null or a fallback value.
 */
#include "game/prizes/PrizeDataDef.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/framework/RandomHelper.h"

namespace TavrelGame::GameShuvel::Prize {

const std::array<PrizeColor, 4> DataDef::_prizeColors = {PrizeColor::Blue, PrizeColor::Green,
                                                         PrizeColor::Purple, PrizeColor::Red};
std::shared_ptr<const DataDef> DataDef::_instance;

namespace {
// A uniform index in [0, count).
int RandomIndex(int count) {
    // With a count of 4, a value of 0.6 scales to 2.4 and is cut to 2; the clamp keeps a value of
    // 1.0 on index 3. The count must be at least 1, or the clamp's bounds would cross.
    int i = static_cast<int>(RandomHelper::Value() * static_cast<float>(count));
    return std::clamp(i, 0, count - 1);
}
}  // namespace

void DataDef::OnLoad() {
    // Cleared first so that a repeated call keeps no identifiers from an earlier list.
    m_prizeInfoDict.clear();
    for (const PrizeInfo& info : m_prizeInfoList)
        m_prizeInfoDict[info.m_nameStr] = info;
}

bool FromJson(const engine::Json& j, DataDef& def) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_prizeInfoList", def.m_prizeInfoList);
    def.OnLoad();
    return true;
}

const DataDef& DataDef::Instance() {
    if (!_instance) {
        _instance = engine::Resources::LoadAsset<DataDef>(RESOURCE_PATH);
        if (!_instance) {
            engine::Log::Error(
                engine::Str("Prize catalogue ", RESOURCE_PATH, " is missing; no prizes are known"));
            // Holding an empty catalogue makes later calls return it instead of trying the load
            // again.
            _instance = std::make_shared<const DataDef>();
        }
    }
    return *_instance;
}

void DataDef::SetInstance(std::shared_ptr<const DataDef> catalogue) {
    _instance = std::move(catalogue);
}

engine::Vector2 DataDef::PrizeColorToOffset(PrizeColor color) {
    switch (color) {
        case PrizeColor::Blue:
            return {0.0f, 0.0f};
        case PrizeColor::Purple:
            return {0.0f, 0.5f};
        case PrizeColor::Red:
            return {0.5f, 0.5f};
        case PrizeColor::Green:
            return {0.5f, 0.0f};
        case PrizeColor::Random:
            break;
    }
    engine::Log::Error(
        engine::Str("PrizeColorToOffset: colour ", static_cast<int>(color), " has no texture offset"));
    return {0.0f, 0.0f};
}

PrizeName DataDef::GetRandomPrizeName() {
    const auto& list = Instance().m_prizeInfoList;
    if (list.empty()) {
        engine::Log::Error("GetRandomPrizeName: the prize catalogue is empty");
        return m_prizeNameFirst;
    }
    // The result is the record's own m_name, not the drawn index.
    return list[RandomIndex(static_cast<int>(list.size()))].m_name;
}

PrizeColor DataDef::GetRandomPrizeColor() {
    // m_prizeColorCount must match the size of the pool; Random is not in the pool, so it cannot
    // be drawn.
    return _prizeColors[RandomIndex(m_prizeColorCount)];
}

const PrizeInfo* DataDef::GetPrizeInfoByPrizeNameStr(const std::string& nameStr) {
    const auto& dict = Instance().m_prizeInfoDict;
    auto it = dict.find(nameStr);
    if (it == dict.end()) {
        engine::Log::Error(engine::Str("GetPrizeInfoByPrizeNameStr: no prize ", nameStr));
        return nullptr;
    }
    // The pointer leads into the held catalogue, so it must not be kept across a SetInstance call.
    return &it->second;
}

const PrizeInfo* DataDef::GetPrizeInfo(PrizeName name) {
    const auto& list = Instance().m_prizeInfoList;
    int i = static_cast<int>(name);
    if (i < 0 || i >= static_cast<int>(list.size())) {
        engine::Log::Error(engine::Str("GetPrizeInfo: no record for prize ", i));
        return nullptr;
    }
    return &list[static_cast<size_t>(i)];
}

std::string DataDef::PrizeNameToString(PrizeName name) {
    // The identifier must equal the enumerator's name, so that name stands in for a missing record.
    if (const PrizeInfo* info = GetPrizeInfo(name)) return info->m_nameStr;
    return std::string(PrizeNameEnumName(name));
}

std::string DataDef::PrizeNameToModelString(PrizeName name) {
    if (const PrizeInfo* info = GetPrizeInfo(name)) return info->m_modelNameStr;
    return {};
}

bool DataDef::IsPrizeName(std::string_view itemName) {
    // Tests the prefix alone: "Prize_99" passes here, though PrizeFullNameToPrizeName finds no
    // prize in it.
    return itemName.starts_with(PRIZE_PREFIX);
}

std::optional<PrizeName> DataDef::PrizeFullNameToPrizeName(std::string_view fullName) {
    // Without a '#', find gives npos and substr takes the whole text, so "Prize_3" and "Prize_3#2"
    // both yield Prize_3.
    std::string_view first = fullName.substr(0, fullName.find('#'));
    auto name = ParsePrizeName(first);
    if (!name) engine::Log::Error(engine::Str("PrizeFullNameToPrizeName: ", fullName, " names no prize"));
    return name;
}

std::string DataDef::GetPrizeFullName(PrizeName name, PrizeColor color) {
    int c = static_cast<int>(color);
    // Colours 0 to 3 pass; Random, which is 4, is refused.
    if (c < static_cast<int>(m_prizeColorStart) || c > static_cast<int>(m_prizeColorLast)) {
        engine::Log::Error(engine::Str("GetPrizeFullName: colour ", c, " is not a prize colour"));
        return {};
    }
    return engine::Str(PrizeNameToString(name), "#", c);
}

}  // namespace TavrelGame::GameShuvel::Prize
