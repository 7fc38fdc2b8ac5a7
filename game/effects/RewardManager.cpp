/*
 * Draws rewards from the reward lists and turns each into drop queue requests or gems. Two events
 * drive it from Start on: a coin attack queues a silver conversion, then a drawn reward and
 * perhaps a prize, while a level-up pays the stored reward and draws the next. Both paths, and the
 * gift task's rewards other than coins, end in DoReward. Draws return pointers into a bag, so
 * callers copy the reward before granting it.
 */
#include "game/effects/RewardManager.h"

#include <memory>

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/economy/RewardDB.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/ExpCoinBuildInfo.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
// The manager whose section the state shows: one of a scene being unloaded must not take away the
// section of the one that replaced it.
engine::Ref<RewardManager> g_sectionOwner;

// Without a player or its data the level reads as 0, which DoPrizeReward treats like any low
// level, making the prize certain.
int PlayerLevel() {
    Player* player = Player::Instance();
    return player && player->m_playerData() ? player->m_level() : 0;
}

// The next entry of `reward`'s bag; none, logged, when nothing in it can be drawn at this level.
const RewardData* Draw(Reward& reward, const char* list) {
    // The returned pointer refers to an entry inside the bag, so it must not be kept across a
    // grant or another use that may rebuild the bag.
    ShuffleBag<RewardData>& bag = reward.GetShuffleBag();
    if (bag.Count() == 0) {
        engine::Log::Error(
            engine::Str("The ", list, " reward list has nothing to draw at level ", PlayerLevel()));
        return nullptr;
    }
    return &bag.NextItem();
}
}  // namespace

RewardManager::~RewardManager() = default;

std::shared_ptr<EntityBuildInfo> RewardManager::CoinBuildInfo(const RewardObject& data) {
    std::shared_ptr<EntityBuildInfo> info;
    // An experience coin needs the derived build info to carry its kind; prefabName is set below
    // for both sorts.
    if (data.m_coinType == EntityName::ExpCoin) {
        auto exp = std::make_shared<ExpCoinBuildInfo>();
        exp->expType = data.m_expType;
        info = exp;
    } else {
        info = std::make_shared<EntityBuildInfo>();
    }
    info->prefabName = data.m_coinType;
    return info;
}

RewardManager* RewardManager::Instance() {
    return Finder::FindObjectInCached<RewardManager>();
}

void RewardManager::Awake() {
    engine::Ref<RewardManager> self(this);
    g_sectionOwner = self;
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const RewardManager* manager = self.Get();
        if (!manager) return nullptr;
        const std::optional<RewardObject>& next = manager->_nextLevelReward;
        engine::AutomationServer::Json nextJson = nullptr;
        if (next)
            nextJson = {{"name", next->m_name},
                        {"type", static_cast<int>(next->m_rewardType)},
                        {"icon", next->m_icon}};
        return {{"nextLevelReward", std::move(nextJson)}};
    });
}

void RewardManager::Start() {
    _itemDropManager = Finder::FindObjectInCached<ItemDropQueue>();
    GameEvents::m_onCoinAttackEvent.Subscribe(this, &RewardManager::OnCoinAttack);
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(this, &RewardManager::OnPlayerLevelUp);
    // OnDestroy reads this flag, so a manager destroyed before its Start ran does not unsubscribe
    // handlers it never added.
    _subscribed = true;
}

void RewardManager::OnDestroy() {
    if (_subscribed) {
        GameEvents::m_onCoinAttackEvent.Unsubscribe(this, &RewardManager::OnCoinAttack);
        GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &RewardManager::OnPlayerLevelUp);
    }
    // A newer manager's Awake has already stored itself in g_sectionOwner, so an older one
    // destroyed afterwards matches neither condition and leaves the section in place. An empty
    // owner means nobody else claims it, and it is removed.
    if (g_sectionOwner.Get() == this || !g_sectionOwner) {
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
        g_sectionOwner.Reset();
    }
}

ItemDropQueue* RewardManager::m_itemDropManager() {
    // Start may run before the queue can be found, so the search is repeated on use until it
    // succeeds.
    if (!_itemDropManager) _itemDropManager = Finder::FindObjectInCached<ItemDropQueue>();
    return _itemDropManager.Get();
}

void RewardManager::DoReward(const RewardObject& data, int amount, bool convertExisting, bool output,
                             bool random) {
    // Gems are handled before the queue lookup so that they are paid even when there is no drop
    // queue. The amount is credited in one change.
    if (data.m_rewardType == RewardType::AddGem) {
        Player* player = Player::Instance();
        if (Inventory* inventory = player ? player->GetInventory() : nullptr)
            inventory->ChangeVirtualItem(VirtualItemType::Gem, amount, InventoryItemReasonType::Collected);
        return;
    }
    ItemDropQueue* drops = m_itemDropManager();
    if (!drops) {
        engine::Log::Error(engine::Str("DoReward: no drop queue, the reward ", data.m_name, " is lost"));
        return;
    }
    // Only coins repeat by `amount`; the other cases here queue one task whatever the amount.
    switch (data.m_rewardType) {
        case RewardType::Coin:
            for (int i = 0; i < amount; ++i) {
                // Made anew on every pass because the pointer is moved into the request.
                std::shared_ptr<EntityBuildInfo> info = CoinBuildInfo(data);
                // A giant coin is never converted and takes its own drop even with `output` set,
                // where DropNormalCoin would have treated it as an ordinary coin.
                if (convertExisting && data.m_coinType != EntityName::GiantGoldCoin)
                    drops->ConvertRandomGoldCoinToCoin(std::move(info));
                else if (data.m_coinType == EntityName::GiantGoldCoin)
                    drops->DropGiantGoldCoin();
                else
                    drops->DropNormalCoin(std::move(info), output, random);
            }
            break;
        case RewardType::CoinShowerEffect:
            drops->ShowCoinShowerEffect();
            break;
        case RewardType::Prize:
            drops->DropRandomPrize(output, random);
            break;
        case RewardType::BonusBox:
            drops->DropBonusBox();
            break;
        case RewardType::SilverBurstEffect:
            drops->ShowSilverBurstEffect();
            break;
        default:
            break;
    }
}

const RewardData* RewardManager::GetRandomCoinAttackReward() {
    return Draw(RewardDB::Instance().m_coinAttackReward, "coin attack");
}

const RewardData* RewardManager::GetRandomGiftReward() {
    return Draw(RewardDB::Instance().m_giftReward, "gift");
}

void RewardManager::OnCoinAttack() {
    // The silver conversion is queued ahead of the drawn reward, so it plays first, and it is
    // queued even if the draw then yields nothing.
    if (ItemDropQueue* drops = m_itemDropManager()) {
        auto silver = std::make_shared<EntityBuildInfo>();
        silver->prefabName = EntityName::SilverCoin;
        drops->ConvertRandomGoldCoinToCoin(std::move(silver));
    }
    DoCoinAttackReward();
}

void RewardManager::DoCoinAttackReward() {
    // A copy: granting may rebuild the bag the entry lives in.
    if (const RewardData* drawn = GetRandomCoinAttackReward()) {
        RewardObject reward = drawn->m_object;
        DoReward(reward, 1, true, false, false);
    }
    DoPrizeReward();
}

void RewardManager::DoPrizeReward() {
    // One prize on the board is enough to stop here, before any chance is rolled. Without an item
    // manager the check is skipped and the roll goes ahead.
    if (ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        items && items->GetItemListByItemType(GameItemType::Prize).Count() > 0)
        return;
    const RewardData& prize = RewardDB::Instance().m_prizeReward;
    float p = prize.m_weight;
    int level = PlayerLevel();
    // With a weight of 0.1, levels 0 to 3 use a chance of 1, level 4 uses 0.2 and level 5 onwards
    // uses 0.1. Doubling a weight above 0.5 gives more than 1, which simply makes the prize
    // certain.
    if (level < PRIZE_CERTAIN_BELOW_LEVEL)
        p = 1;
    else if (level == PRIZE_CERTAIN_BELOW_LEVEL)
        p = 2 * p;
    if (RandomHelper::Value() <= p) {
        RewardObject reward = prize.m_object;
        DoReward(reward, 1, false, false, false);
    }
}

void RewardManager::UpdatePlayerLevelUpReward(int) {
    // A pending reward is kept, since the HUD has already been told about it; drawing again would
    // replace it unpaid.
    if (_nextLevelReward) {
        engine::Log::Error("error");
        return;
    }
    const RewardData* drawn = Draw(RewardDB::Instance().m_levelUpReward, "level-up");
    if (!drawn) return;
    _nextLevelReward = drawn->m_object;
    // The event receives a pointer to the value stored in _nextLevelReward, which OnPlayerLevelUp
    // destroys with reset(), so a listener must not keep it beyond that.
    GameEvents::OnSetupNextLevelUpReward(&*_nextLevelReward);
}

void RewardManager::OnPlayerLevelUp(int, int newLevel) {
    if (_nextLevelReward) {
        // Copied and cleared before paying: UpdatePlayerLevelUpReward refuses to draw while a
        // reward is pending, so without the reset the next level would get none. If nothing was
        // pending, this level-up pays nothing but still draws for the next.
        RewardObject reward = *_nextLevelReward;
        _nextLevelReward.reset();
        DoReward(reward, 1, false, false, false);
    }
    UpdatePlayerLevelUpReward(newLevel);
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::LevelUp);
}

}  // namespace TavrelGame::GameShuvel
