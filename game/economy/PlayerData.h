#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace TavrelGame::GameShuvel {

// The player record, saved as "PlayerDB.bin". The member order of the file is
// the order of the fields here. No defaults of its own: a new player's values
// come from the authored default record ("DB/PlayerDef").
struct PlayerData {
    int level = 0;
    int expSum = 0;
    int curLevelExp = 0;
    float blastLevel = 0;
    // Statistics.
    int coinEarn = 0;
    int coinFromCollected = 0;
    int coinFromAd = 0;
    int coinFromBuy = 0;
    int coinFromRegeneration = 0;
    int gameItemInWaterCount = 0;
    int prizeCollectedCount = 0;
    int gemEarn = 0;
    int gemFromAd = 0;
    int gemFromBuy = 0;
    int gemFromCollected = 0;
    int shopCount = 0;
    int prizeSellCount = 0;
    // The wallet, indexed by VirtualItemType; at least 4 entries once loaded.
    std::vector<int> virtualItems;
    bool removeAd = false;
    float beginnerKitRemainTime = 0;
    bool beginnerKitIsVisible = false;
    bool hideBeginnerKitForever = false;
    bool isBeginnerKitUnlocked = false;
    // Packed local date-time of the last moment the app was seen running; 0 = never.
    int64_t lastOnlineTime = 0;
    int freeCoinAdTimeLeft = 0;
    int freeGemAdTimeLeft = 0;
    float regenerationTimeLeft = 0;

    bool operator==(const PlayerData&) const = default;

    // Widens a missing or short wallet to 4 entries, keeping the entries it had.
    void EnsureWallet();

    // Compact ASCII JSON, members in field order.
    std::string ToJsonText() const;
    // Parses a JSON object; members that are missing or of the wrong kind keep
    // their zero values, and every value is then brought into its valid range
    // (Repair). None when the text is not a JSON object, with the reason in
    // `error`. `notes` gets one line per member that was of the wrong kind or
    // out of range, naming it.
    static std::optional<PlayerData> FromJsonText(std::string_view text, std::string* error = nullptr,
                                                  std::vector<std::string>* notes = nullptr);

    // The valid ranges of a record read from a file (a hand-edited or damaged
    // file must not give level -5 or negative coins).
    static constexpr int MAX_LEVEL = 100000;
    static constexpr int MAX_AD_COOLDOWN = 300;
    // Brings every field into its valid range; one note per field changed.
    void Repair(std::vector<std::string>& notes);
};

engine::Json ToJson(const PlayerData& data);
bool FromJson(const engine::Json& j, PlayerData& data);

}  // namespace TavrelGame::GameShuvel
