/*
 * Converts between entity keys and their names through one table whose positions are the
 * enumerator values. One direction indexes the table after a range check, the other searches it
 * from the start.
 */
#include "game/framework/EntityNameUtil.h"

#include <array>

#include "engine/log/Log.h"

namespace TavrelGame {

namespace {
// End is the count because the values run from 0 without gaps, so it must stay last.
constexpr int COUNT = static_cast<int>(EntityName::End);

const std::array<std::string, COUNT>& Names() {
    // The order must match EntityName: GoldCoin is 1 and stands at index 1. A new enumerator needs
    // its name at the same place; a list that is too short still compiles and leaves empty names
    // at the end.
    static const std::array<std::string, COUNT> names = {"None",
                                                         "GoldCoin",
                                                         "GiantGoldCoin",
                                                         "WallCoin",
                                                         "GiftCoin",
                                                         "RainCoin",
                                                         "GemCoin",
                                                         "ExpCoin",
                                                         "SilverCoin",
                                                         "SilverBurstCoin",
                                                         "DrawCoin",
                                                         "ParticleSplash",
                                                         "RedCoin",
                                                         "FocusEffect",
                                                         "EarthquakeEffect",
                                                         "BonusBox",
                                                         "CollectEffect",
                                                         "PrizeDropEffect",
                                                         "PrizeCollectedEffect",
                                                         "GemCoinCollectEffect"};
    return names;
}
}  // namespace

const std::string& EntityNameUtil::EntityNameGetString(EntityName name) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    int i = static_cast<int>(name);
    // Value 19 gives the last name, while End (20) and negative values give the empty string.
    return i >= 0 && i < COUNT ? Names()[i] : none;
}

std::optional<EntityName> EntityNameUtil::NameToEntityName(const std::string& text) {
    // The text "None" matches at index 0 and returns EntityName::None, which is a found value and
    // differs from no result. "End" is not in the table and counts as unknown.
    for (int i = 0; i < COUNT; ++i)
        if (Names()[i] == text) return static_cast<EntityName>(i);
    engine::Log::Error(engine::Str("Requested value '", text, "' was not found in EntityName"));
    return std::nullopt;
}

}  // namespace TavrelGame
