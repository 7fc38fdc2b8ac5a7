/*
 * Keeps the player record in memory and on disk. Load reads the file or falls back to the authored
 * default, passes the result to SetRecord, and only then loads the inventory and the abilities, so
 * a record is in place when they run. From there AddExp and the currency handler edit that one
 * record, and Save turns it into text; without a record these three change nothing. Start connects
 * the handlers to the event hub, Awake publishes live readings of the record, and OnDestroy undoes
 * both once the last write is done.
 */
#include "game/economy/Player.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/economy/PlayerDataScriptObject.h"
#include "game/economy/PlayerEventReport.h"
#include "game/framework/Constants.h"
#include "game/framework/Finder.h"
#include "game/framework/GameItemGroup.h"
#include "game/prizes/PrizeDataDef.h"
#include "game/storage/FileIoUtility.h"

namespace TavrelGame::GameShuvel {

namespace {

constexpr int INT_MAXIMUM = std::numeric_limits<int>::max();

// Limits before narrowing, since a plain cast of 2147483648 would come out negative.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), INT_MAXIMUM));
}

// The sum is formed in 64 bits, where two ints cannot overflow, so 2147483647 + 1 stays 2147483647
// instead of wrapping a counter below zero.
int AddSaturated(int a, int b) {
    return ClampToInt(static_cast<int64_t>(a) + b);
}

// A path set in Constants wins over the device's own folder. It is read on each call, so a change
// takes effect with the next load or save.
std::string DataFolder() {
    return Constants::PersistentDataPath.empty() ? engine::Device::PersistentDataPath()
                                                 : Constants::PersistentDataPath;
}

}  // namespace

Player* Player::Instance() {
    return Finder::FindObjectInCached<Player>();
}

// Null when neither the reference nor the node yields an inventory; Load and Save both test for
// that.
Inventory* Player::GetInventory() const {
    if (Inventory* set = m_inventory.Get()) return set;
    // The inventory sits beside the player; a scene that forgot the reference still finds it.
    engine::Node* node = GetNode();
    return node ? node->GetComponent<Inventory>() : nullptr;
}

// Looked up on each call and not held here; callers must be ready for null.
AbilityManager* Player::m_playerAbility() const {
    return Finder::FindObjectInCached<AbilityManager>();
}

// Rises by one more per level in each block of ten: 65 at level 1, 73 at 9, 74 at 10, 92 at 19, 94
// at 20. Within a block the step is b + 1, and the base of each block continues from the last
// level of the one before.
int Player::GetLevelRequireExp(int level) {
    int64_t a = std::max(level, 1);
    int64_t b = a / 10;
    int64_t c = a % 10;
    if (b == 0) return static_cast<int>(64 + c);
    // The product of two neighbouring numbers is even, so the halving loses nothing. Level 35 has
    // b = 3 and c = 5: 60 + 10 + 54 = 124, plus 5 * 4, gives 144. The 64-bit arithmetic holds the
    // square for the highest int level, and the clamp brings it back.
    int64_t d = 20 * b + 10 * (((b - 1) * (b - 2)) / 2) + 54;
    return ClampToInt(d + c * (b + 1));
}

// Works on a copy, so widening the wallet leaves the caller's record alone.
void Player::SetRecord(const PlayerData& data) {
    m_record = data;
    m_record->EnsureWallet();
    // Derived from the level and not saved, so it must be set again whenever the level changes. It
    // is the curve's value for the level being worked towards: 66 for a player at level 1.
    m_nextLevelExp = GetLevelRequireExp(AddSaturated(m_record->level, 1));
}

std::string Player::SaveFilePath() const {
    return engine::Files::Join(DataFolder(), SAVE_FILE_NAME);
}

void Player::Load() {
    std::optional<PlayerData> record;
    // The callback decides whether a text is acceptable: false, with the reason filled in, rejects
    // it. A record that parses but needed repairs is accepted, and each repair is logged with the
    // source it came from.
    FileIoUtility::ReadTextWithBackup(
        SaveFilePath(),
        [&record](const std::string& text, const std::string& source, std::string& reason) {
            std::vector<std::string> notes;
            record = PlayerData::FromJsonText(text, &reason, &notes);
            if (!record) return false;
            for (const std::string& line : notes)
                engine::Log::Warning(engine::Str(source, ": ", line));
            return true;
        },
        MAX_FILE_BYTES);
    if (!record) {
        // A deep copy: the asset stays as authored.
        record = PlayerDataScriptObject::Default().m_data;
        // The starting coins count as earned, so the statistic begins level with the first wallet
        // entry. A record read from a file has its own total and skips this.
        record->coinEarn = record->virtualItems.empty() ? 0 : record->virtualItems[0];
    }
    SetRecord(*record);
    if (Inventory* inventory = GetInventory()) {
        // SetPlayer comes first, so the inventory already has its player while it reads its items.
        inventory->SetPlayer(this);
        inventory->LoadItems();
    } else {
        engine::Log::Error("Player has no inventory to load");
    }
    if (AbilityManager* abilities = m_playerAbility())
        abilities->LoadAllAbility();
    else
        engine::Log::Error("Player has no ability manager to load");
}

void Player::Save(bool async) {
    // Without a record there is nothing to write, and a save before Load leaves the existing files
    // as they are.
    if (!m_record) return;
    if (Inventory* inventory = GetInventory()) inventory->SaveItems(async);
    m_save.SaveText(SaveFilePath(), m_record->ToJsonText(), async);
}

// Covers the record's own save slot, not the inventory's writes.
void Player::WaitSave() {
    m_save.WaitSave();
}

bool Player::AddExp(int exp) {
    if (!m_record) {
        engine::Log::Error("AddExp: the player is not loaded");
        return false;
    }
    PlayerData& d = *m_record;
    // The lifetime sum only accumulates; level-ups are paid from curLevelExp, which keeps the
    // remainder.
    d.expSum = AddSaturated(d.expSum, exp);
    d.curLevelExp = AddSaturated(d.curLevelExp, exp);
    int startLevel = d.level;
    // The requirement is at least 65, so the loop ends; a level at the top of int stays there.
    while (d.curLevelExp >= m_nextLevelExp && d.level < INT_MAXIMUM) {
        // At level 1 with no experience, a gain of 140 pays 66 for level 2, leaving 74, then 67
        // for level 3, leaving 7.
        int oldLevel = d.level;
        d.level = oldLevel + 1;
        d.curLevelExp -= m_nextLevelExp;
        m_nextLevelExp = GetLevelRequireExp(AddSaturated(d.level, 1));
        // Raised once the level, the remainder and the next requirement agree, so a listener
        // reading the player sees the state of the new level.
        GameEvents::OnPlayerLevelUp(oldLevel, d.level);
    }
    GameEvents::OnPlayerExpChanged(d.expSum);
    // Saving after the events includes whatever their listeners changed in the record.
    Save(true);
    return d.level != startLevel;
}

void Player::StatisticCollectedGameItem(GameItemGroup itemGroup) {
    if (!m_record) return;
    if (itemGroup == GameItemGroup::Prize)
        m_record->prizeCollectedCount = AddSaturated(m_record->prizeCollectedCount, 1);
}

// Books a currency change under its reason and in the total earned. Gems going from 10 to 15 as
// Collected add 5 to gemFromCollected and 5 to gemEarn. Nothing is written to disk here; the new
// figures go out with the next Save.
void Player::OnInventoryItemChange(VirtualItemType type, int lastValue, int newValue,
                                   InventoryItemReasonType reason) {
    using R = InventoryItemReasonType;
    if (reason == R::Cheat || !m_record) return;
    PlayerData& d = *m_record;
    // Widened before subtracting, because the distance between two ints may not fit in one.
    int delta = ClampToInt(static_cast<int64_t>(newValue) - lastValue);
    if (type == VirtualItemType::Gem) {
        switch (reason) {
            case R::AD:
                d.gemFromAd = AddSaturated(d.gemFromAd, delta);
                PlayerEventReport::ReportAdReward();
                break;
            case R::Collected:
                d.gemFromCollected = AddSaturated(d.gemFromCollected, delta);
                break;
            case R::BuyFromShop:
                d.gemFromBuy = AddSaturated(d.gemFromBuy, delta);
                break;
            // Spending in the shop leaves the function, not just the switch, so it does not reduce
            // the total earned.
            case R::ShopConsume:
                return;
            // Reasons without a counter of their own still reach the total below.
            default:
                break;
        }
        d.gemEarn = AddSaturated(d.gemEarn, delta);
    } else if (type == VirtualItemType::Coin) {
        switch (reason) {
            case R::Regeneration:
                d.coinFromRegeneration = AddSaturated(d.coinFromRegeneration, delta);
                break;
            case R::AD:
                d.coinFromAd = AddSaturated(d.coinFromAd, delta);
                PlayerEventReport::ReportAdReward();
                break;
            case R::Collected:
                d.coinFromCollected = AddSaturated(d.coinFromCollected, delta);
                break;
            case R::BuyFromShop:
                d.coinFromBuy = AddSaturated(d.coinFromBuy, delta);
                break;
            // A sale has no separate coin counter: it is reported, and its coins go into coinEarn
            // alone.
            case R::SellItem:
                PlayerEventReport::ReportPrizeSale();
                break;
            case R::ShopConsume:
                return;
            default:
                break;
        }
        d.coinEarn = AddSaturated(d.coinEarn, delta);
        // Only gains feed the meter; a loss of coins does not take anything back from it.
        if (delta > 0)
            if (auto* meter = Finder::FindObjectInCached<LimitedTimeValue>())
                meter->AddValue(static_cast<float>(delta));
    }
}

// Prizes drive abilities: a changed prize count has the matching ability worked out again. Other
// items are ignored.
void Player::OnInventoryItemChanged(const std::string& name, int /*lastValue*/, int /*newValue*/,
                                    InventoryItemReasonType /*reason*/) {
    if (!Prize::DataDef::IsPrizeName(name)) return;
    auto prize = Prize::DataDef::PrizeFullNameToPrizeName(name);
    if (!prize) return;
    // Relies on the prize and ability enums using the same numbers; reordering one without the
    // other would update the wrong ability.
    auto type = static_cast<AbilityType>(static_cast<int>(*prize));
    AbilityManager* abilities = m_playerAbility();
    if (!abilities) {
        engine::Log::Error("Player: no ability manager to update");
        return;
    }
    // Must be read before UpdateAbility, which may change it; the event is raised only when the
    // two levels differ.
    int lastLevel = abilities->GetAbilityLevel(type);
    int newLevel = abilities->UpdateAbility(type);
    if (lastLevel != newLevel) GameEvents::OnPlayerAbilityChange(type, lastLevel, newLevel);
    engine::Log::Info(engine::Str("Ability ", AbilityTypeName(type), " changed to ", newLevel));
}

void Player::Awake() {
    using engine::AutomationServer;
    using Json = AutomationServer::Json;
    // The closures handed to the server hold this reference instead of a bare pointer, and test it
    // at each call.
    engine::Ref<Player> self(this);
    // Wraps a reader so that it yields a null JSON value while there is no player or no record.
    // The record is looked up when the closure is called, so the values are current and not those
    // at Awake.
    auto field = [self](auto read) {
        return [self, read]() -> Json {
            const Player* p = self.Get();
            const PlayerData* d = p ? p->m_playerData() : nullptr;
            return d ? read(*p, *d) : Json();
        };
    };
    AutomationServer::SetStateSection("wallet", field([](const Player&, const PlayerData& d) {
                                          auto at = [&d](VirtualItemType t) {
                                              size_t i = static_cast<size_t>(t);
                                              // A kind beyond the end of the wallet reads as 0
                                              // instead of indexing past the list.
                                              return i < d.virtualItems.size() ? d.virtualItems[i] : 0;
                                          };
                                          return Json{{"coin", at(VirtualItemType::Coin)},
                                                      {"gem", at(VirtualItemType::Gem)},
                                                      {"spin", at(VirtualItemType::Spin)}};
                                      }));
    AutomationServer::SetStateSection(
        "level", field([](const Player&, const PlayerData& d) { return Json(d.level); }));
    AutomationServer::SetStateSection(
        "expSum", field([](const Player&, const PlayerData& d) { return Json(d.expSum); }));
    AutomationServer::SetStateSection(
        "curLevelExp", field([](const Player&, const PlayerData& d) { return Json(d.curLevelExp); }));
    // Taken from the player, as the record does not hold this value.
    AutomationServer::SetStateSection("nextLevelRequiredExp", field([](const Player& p, const PlayerData&) {
                                          return Json(p.m_nextLevelRequiredExp());
                                      }));
    AutomationServer::SetStateSection("stats", field([](const Player&, const PlayerData& d) {
                                          return Json{{"coinEarn", d.coinEarn},
                                                      {"coinFromCollected", d.coinFromCollected},
                                                      {"coinFromAd", d.coinFromAd},
                                                      {"coinFromBuy", d.coinFromBuy},
                                                      {"coinFromRegeneration", d.coinFromRegeneration},
                                                      {"gameItemInWaterCount", d.gameItemInWaterCount},
                                                      {"prizeCollectedCount", d.prizeCollectedCount},
                                                      {"gemEarn", d.gemEarn},
                                                      {"gemFromAd", d.gemFromAd},
                                                      {"gemFromBuy", d.gemFromBuy},
                                                      {"gemFromCollected", d.gemFromCollected},
                                                      {"shopCount", d.shopCount},
                                                      {"prizeSellCount", d.prizeSellCount}};
                                      }));
}

void Player::Start() {
    GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &Player::OnInventoryItemChange);
    GameEvents::m_onInventoyItemChangedEvent.Subscribe(this, &Player::OnInventoryItemChanged);
    // Lets OnDestroy skip the unsubscribing for a player destroyed before Start ran.
    m_subscribed = true;
}

void Player::OnDestroy() {
    // The last snapshots reach the disk before the player goes.
    WaitSave();
    if (m_subscribed) {
        GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &Player::OnInventoryItemChange);
        GameEvents::m_onInventoyItemChangedEvent.Unsubscribe(this, &Player::OnInventoryItemChanged);
        m_subscribed = false;
    }
    // These names must match the ones registered in Awake; a section added there needs its name
    // here too.
    for (const char* section : {"wallet", "level", "expSum", "curLevelExp", "nextLevelRequiredExp", "stats"})
        engine::AutomationServer::RemoveStateSection(section);
}

}  // namespace TavrelGame::GameShuvel
