#include "game/economy/PlayerData.h"

#include <algorithm>
#include <limits>

#include "game/economy/VirtualItemType.h"

namespace TavrelGame::GameShuvel {

namespace {

constexpr size_t WALLET_SIZE = static_cast<size_t>(VirtualItemType::Count);

// Each entry keeps its place: an entry that does not read as a number counts
// 0 rather than shifting the gems into the coins' slot.
void ReadWallet(const engine::Json& j, std::vector<int>& wallet) {
    auto it = j.find("virtualItems");
    if (it == j.end() || !it->is_array()) return;
    wallet.clear();
    wallet.reserve(it->size());
    for (const engine::Json& item : *it) {
        int value = 0;
        engine::FromJson(item, value);
        wallet.push_back(value);
    }
}

}  // namespace

void PlayerData::EnsureWallet() {
    if (virtualItems.size() < WALLET_SIZE) virtualItems.resize(WALLET_SIZE, 0);
}

engine::Json ToJson(const PlayerData& d) {
    engine::Json j = engine::Json::object();
    engine::JsonSet(j, "level", d.level);
    engine::JsonSet(j, "expSum", d.expSum);
    engine::JsonSet(j, "curLevelExp", d.curLevelExp);
    engine::JsonSet(j, "blastLevel", d.blastLevel);
    engine::JsonSet(j, "coinEarn", d.coinEarn);
    engine::JsonSet(j, "coinFromCollected", d.coinFromCollected);
    engine::JsonSet(j, "coinFromAd", d.coinFromAd);
    engine::JsonSet(j, "coinFromBuy", d.coinFromBuy);
    engine::JsonSet(j, "coinFromRegeneration", d.coinFromRegeneration);
    engine::JsonSet(j, "gameItemInWaterCount", d.gameItemInWaterCount);
    engine::JsonSet(j, "prizeCollectedCount", d.prizeCollectedCount);
    engine::JsonSet(j, "gemEarn", d.gemEarn);
    engine::JsonSet(j, "gemFromAd", d.gemFromAd);
    engine::JsonSet(j, "gemFromBuy", d.gemFromBuy);
    engine::JsonSet(j, "gemFromCollected", d.gemFromCollected);
    engine::JsonSet(j, "shopCount", d.shopCount);
    engine::JsonSet(j, "prizeSellCount", d.prizeSellCount);
    engine::JsonSet(j, "virtualItems", d.virtualItems);
    engine::JsonSet(j, "removeAd", d.removeAd);
    engine::JsonSet(j, "beginnerKitRemainTime", d.beginnerKitRemainTime);
    engine::JsonSet(j, "beginnerKitIsVisible", d.beginnerKitIsVisible);
    engine::JsonSet(j, "hideBeginnerKitForever", d.hideBeginnerKitForever);
    engine::JsonSet(j, "isBeginnerKitUnlocked", d.isBeginnerKitUnlocked);
    engine::JsonSet(j, "lastOnlineTime", d.lastOnlineTime);
    engine::JsonSet(j, "freeCoinAdTimeLeft", d.freeCoinAdTimeLeft);
    engine::JsonSet(j, "freeGemAdTimeLeft", d.freeGemAdTimeLeft);
    engine::JsonSet(j, "regenerationTimeLeft", d.regenerationTimeLeft);
    return j;
}

bool FromJson(const engine::Json& j, PlayerData& d) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "level", d.level);
    engine::JsonGet(j, "expSum", d.expSum);
    engine::JsonGet(j, "curLevelExp", d.curLevelExp);
    engine::JsonGet(j, "blastLevel", d.blastLevel);
    engine::JsonGet(j, "coinEarn", d.coinEarn);
    engine::JsonGet(j, "coinFromCollected", d.coinFromCollected);
    engine::JsonGet(j, "coinFromAd", d.coinFromAd);
    engine::JsonGet(j, "coinFromBuy", d.coinFromBuy);
    engine::JsonGet(j, "coinFromRegeneration", d.coinFromRegeneration);
    engine::JsonGet(j, "gameItemInWaterCount", d.gameItemInWaterCount);
    engine::JsonGet(j, "prizeCollectedCount", d.prizeCollectedCount);
    engine::JsonGet(j, "gemEarn", d.gemEarn);
    engine::JsonGet(j, "gemFromAd", d.gemFromAd);
    engine::JsonGet(j, "gemFromBuy", d.gemFromBuy);
    engine::JsonGet(j, "gemFromCollected", d.gemFromCollected);
    engine::JsonGet(j, "shopCount", d.shopCount);
    engine::JsonGet(j, "prizeSellCount", d.prizeSellCount);
    ReadWallet(j, d.virtualItems);
    engine::JsonGet(j, "removeAd", d.removeAd);
    engine::JsonGet(j, "beginnerKitRemainTime", d.beginnerKitRemainTime);
    engine::JsonGet(j, "beginnerKitIsVisible", d.beginnerKitIsVisible);
    engine::JsonGet(j, "hideBeginnerKitForever", d.hideBeginnerKitForever);
    engine::JsonGet(j, "isBeginnerKitUnlocked", d.isBeginnerKitUnlocked);
    engine::JsonGet(j, "lastOnlineTime", d.lastOnlineTime);
    engine::JsonGet(j, "freeCoinAdTimeLeft", d.freeCoinAdTimeLeft);
    engine::JsonGet(j, "freeGemAdTimeLeft", d.freeGemAdTimeLeft);
    engine::JsonGet(j, "regenerationTimeLeft", d.regenerationTimeLeft);
    return true;
}

std::string PlayerData::ToJsonText() const {
    return engine::JsonWrite(ToJson(*this));
}

std::optional<PlayerData> PlayerData::FromJsonText(std::string_view text, std::string* error) {
    engine::Json j;
    if (!engine::JsonParse(text, j, error)) return std::nullopt;
    if (!j.is_object()) {
        if (error) *error = "the player record is not a JSON object";
        return std::nullopt;
    }
    PlayerData data;
    FromJson(j, data);
    return data;
}

}  // namespace TavrelGame::GameShuvel
