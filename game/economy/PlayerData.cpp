/*
 * Turns a player record into JSON text and back, tolerating damage on the way in. FromJsonText
 * parses the text, ReadRecord copies the members it can use over a zeroed record, and Repair then
 * forces the numbers into range. All of them write to one list of notes, whose wording matters:
 * Clamp recognises a line written by Read and amends it. The plain FromJson stops after the
 * reading step, with no notes and no repair.
 */
#include "game/economy/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "game/economy/VirtualItemType.h"

namespace TavrelGame::GameShuvel {

namespace {

// Follows the enum, so a new currency kind widens the wallet by itself.
constexpr size_t WALLET_SIZE = static_cast<size_t>(VirtualItemType::Count);

// Each entry keeps its place: an entry that does not read as a number counts
// 0 rather than shifting the gems into the coins' slot.
void ReadWallet(const engine::Json& j, std::vector<int>& wallet, std::vector<std::string>* notes) {
    // A missing list is not noted and leaves the wallet as it was.
    auto it = j.find("virtualItems");
    if (it == j.end()) return;
    if (!it->is_array()) {
        if (notes) notes->push_back("virtualItems is not a list; the wallet is empty");
        return;
    }
    // The wallet has one entry per kind: a longer list is damage, not more money.
    size_t kept = std::min(it->size(), WALLET_SIZE);
    if (it->size() > WALLET_SIZE && notes)
        notes->push_back("virtualItems has " + std::to_string(it->size()) + " entries; kept the first " +
                         std::to_string(WALLET_SIZE));
    // Filled with zeros first, so an unreadable entry already has its value: [5, {}, 7] becomes 5,
    // 0, 7 with one note. A short list stays short here; EnsureWallet widens it later.
    wallet.assign(kept, 0);
    for (size_t i = 0; i < kept; ++i)
        if (!engine::FromJson((*it)[i], wallet[i]) && notes)
            notes->push_back("virtualItems[" + std::to_string(i) + "] is not a number; it counts 0");
}

// Reads a member; one that is there but of the wrong kind keeps the default and is noted.
template <typename T>
void Read(const engine::Json& j, const char* name, T& value, std::vector<std::string>* notes) {
    // A missing member passes silently, so files lacking a field load without noise. The offending
    // value is cut to 40 characters to keep a large nested one out of the log. Clamp searches for
    // the words "is not of its kind" and "; using ", so change them in both places.
    if (!engine::JsonGet(j, name, value) && notes && j.contains(name))
        notes->push_back(std::string(name) + " is not of its kind (" + j[name].dump().substr(0, 40) +
                         "); using " + engine::JsonWrite(engine::ToJson(value)));
}

// Leaves a value within low and high alone, without a note. Otherwise it stores the nearest bound
// and says so: a level of -5 becomes 1 with "level -5 is out of range; using 1".
template <typename T>
void Clamp(const char* name, T& value, T low, T high, std::vector<std::string>& notes) {
    bool notANumber = false;
    // NaN and both infinities go to the low bound. NaN needs its own test because std::clamp would
    // hand it back unchanged; an infinite time falls to 0 and not to the largest float.
    if constexpr (std::is_floating_point_v<T>) notANumber = !std::isfinite(value);
    if (!notANumber && value >= low && value <= high) return;
    T fixed = notANumber ? low : std::clamp(value, low, high);
    // A member already noted as of the wrong kind gets one line, with the value finally used.
    std::string wrongKind = std::string(name) + " is not of its kind";
    // Here rfind with position 0 is a test for the prefix. A level given as "abc" was noted by
    // Read as using 0; after this the same line ends in using 1.
    for (std::string& note : notes)
        if (note.rfind(wrongKind, 0) == 0) {
            // Cuts at the last "; using ", so the same words inside the quoted value do no harm.
            note = note.substr(0, note.rfind("; using ")) + "; using " +
                   engine::JsonWrite(engine::ToJson(fixed));
            value = fixed;
            return;
        }
    notes.push_back(std::string(name) + " " + engine::JsonWrite(engine::ToJson(value)) +
                    " is out of range; using " + engine::JsonWrite(engine::ToJson(fixed)));
    value = fixed;
}

}  // namespace

// Only grows the list; added kinds start at 0 and a longer list is left as it is.
void PlayerData::EnsureWallet() {
    if (virtualItems.size() < WALLET_SIZE) virtualItems.resize(WALLET_SIZE, 0);
}

// A new field needs a line here and in ReadRecord, or it is lost between sessions; a number with
// limits also needs one in Repair.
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

namespace {

// False only when the JSON is not an object. A bad member does not fail the record: it keeps the
// value d came with, and is noted if a list was given.
bool ReadRecord(const engine::Json& j, PlayerData& d, std::vector<std::string>* notes) {
    if (!j.is_object()) return false;
    Read(j, "level", d.level, notes);
    Read(j, "expSum", d.expSum, notes);
    Read(j, "curLevelExp", d.curLevelExp, notes);
    Read(j, "blastLevel", d.blastLevel, notes);
    Read(j, "coinEarn", d.coinEarn, notes);
    Read(j, "coinFromCollected", d.coinFromCollected, notes);
    Read(j, "coinFromAd", d.coinFromAd, notes);
    Read(j, "coinFromBuy", d.coinFromBuy, notes);
    Read(j, "coinFromRegeneration", d.coinFromRegeneration, notes);
    Read(j, "gameItemInWaterCount", d.gameItemInWaterCount, notes);
    Read(j, "prizeCollectedCount", d.prizeCollectedCount, notes);
    Read(j, "gemEarn", d.gemEarn, notes);
    Read(j, "gemFromAd", d.gemFromAd, notes);
    Read(j, "gemFromBuy", d.gemFromBuy, notes);
    Read(j, "gemFromCollected", d.gemFromCollected, notes);
    Read(j, "shopCount", d.shopCount, notes);
    Read(j, "prizeSellCount", d.prizeSellCount, notes);
    ReadWallet(j, d.virtualItems, notes);
    Read(j, "removeAd", d.removeAd, notes);
    Read(j, "beginnerKitRemainTime", d.beginnerKitRemainTime, notes);
    Read(j, "beginnerKitIsVisible", d.beginnerKitIsVisible, notes);
    Read(j, "hideBeginnerKitForever", d.hideBeginnerKitForever, notes);
    Read(j, "isBeginnerKitUnlocked", d.isBeginnerKitUnlocked, notes);
    Read(j, "lastOnlineTime", d.lastOnlineTime, notes);
    Read(j, "freeCoinAdTimeLeft", d.freeCoinAdTimeLeft, notes);
    Read(j, "freeGemAdTimeLeft", d.freeGemAdTimeLeft, notes);
    Read(j, "regenerationTimeLeft", d.regenerationTimeLeft, notes);
    return true;
}

}  // namespace

// Values are taken as they stand, out of range or not; the authored default record is read this
// way.
bool FromJson(const engine::Json& j, PlayerData& d) {
    return ReadRecord(j, d, nullptr);
}

// Runs after reading, when defaults are in place. The flags and lastOnlineTime have no range here.
void PlayerData::Repair(std::vector<std::string>& notes) {
    constexpr int INT_TOP = std::numeric_limits<int>::max();
    constexpr float FLOAT_TOP = std::numeric_limits<float>::max();
    // The lowest level is 1, so a file without a level, read as 0, also ends up at 1 and gets a
    // note.
    Clamp("level", level, 1, MAX_LEVEL, notes);
    Clamp("expSum", expSum, 0, INT_TOP, notes);
    Clamp("curLevelExp", curLevelExp, 0, INT_TOP, notes);
    Clamp("blastLevel", blastLevel, 0.0f, FLOAT_TOP, notes);
    // The pairs hold pointers, so Clamp changes the members themselves and not copies.
    for (auto [name, field] : {std::pair{"coinEarn", &coinEarn},
                               {"coinFromCollected", &coinFromCollected},
                               {"coinFromAd", &coinFromAd},
                               {"coinFromBuy", &coinFromBuy},
                               {"coinFromRegeneration", &coinFromRegeneration},
                               {"gameItemInWaterCount", &gameItemInWaterCount},
                               {"prizeCollectedCount", &prizeCollectedCount},
                               {"gemEarn", &gemEarn},
                               {"gemFromAd", &gemFromAd},
                               {"gemFromBuy", &gemFromBuy},
                               {"gemFromCollected", &gemFromCollected},
                               {"shopCount", &shopCount},
                               {"prizeSellCount", &prizeSellCount}})
        Clamp(name, *field, 0, INT_TOP, notes);
    // Each entry is named by its index, so a note tells which currency was changed.
    for (size_t i = 0; i < virtualItems.size(); ++i)
        Clamp(("virtualItems[" + std::to_string(i) + "]").c_str(), virtualItems[i], 0, INT_TOP, notes);
    Clamp("beginnerKitRemainTime", beginnerKitRemainTime, 0.0f, FLOAT_TOP, notes);
    // A cooldown of 500 in the file is cut to 300, so an edited file cannot hold the player back
    // longer than that.
    Clamp("freeCoinAdTimeLeft", freeCoinAdTimeLeft, 0, MAX_AD_COOLDOWN, notes);
    Clamp("freeGemAdTimeLeft", freeGemAdTimeLeft, 0, MAX_AD_COOLDOWN, notes);
    Clamp("regenerationTimeLeft", regenerationTimeLeft, 0.0f, FLOAT_TOP, notes);
}

std::string PlayerData::ToJsonText() const {
    return engine::JsonWrite(ToJson(*this));
}

std::optional<PlayerData> PlayerData::FromJsonText(std::string_view text, std::string* error,
                                                   std::vector<std::string>* notes) {
    engine::Json j;
    if (!engine::JsonParse(text, j, error)) return std::nullopt;
    // Valid JSON such as a list or a bare number gets this far and is turned away with a reason of
    // its own.
    if (!j.is_object()) {
        if (error) *error = "the player record is not a JSON object";
        return std::nullopt;
    }
    PlayerData data;
    // Collected locally even when the caller wants no notes, because Clamp looks back through the
    // list. The caller's list is replaced, not added to, and stays untouched on failure.
    std::vector<std::string> found;
    ReadRecord(j, data, &found);
    data.Repair(found);
    if (notes) *notes = std::move(found);
    return data;
}

}  // namespace TavrelGame::GameShuvel
