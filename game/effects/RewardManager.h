#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardObject.h"
#include "game/framework/EntityBuildInfo.h"

namespace TavrelGame::GameShuvel {

class ItemDropQueue;

// Pays the rewards that the collected item does not fix: a coin attack's draw
// (and now and then a prize), the reward of each new level, drawn a level ahead
// so the HUD can show what is coming, and the gifts of a gift coin. A reward
// becomes drops on the board through the drop queue, or gems in the wallet.
class RewardManager : public engine::Component {
public:
    static constexpr const char* STATE_SECTION = "rewards";
    // A coin attack's prize comes always below this level and twice as often at it.
    static constexpr int PRIZE_CERTAIN_BELOW_LEVEL = 4;

    static RewardManager* Instance();
    // What makes a reward's coin: an experience coin carries the reward's experience kind.
    static std::shared_ptr<EntityBuildInfo> CoinBuildInfo(const RewardObject& data);

    // --- set with the scene ---
    // The extra reward's random prize.
    RewardObject m_randomPrizeReward;

    // The reward the next level-up pays, drawn in advance; none before the first draw.
    const std::optional<RewardObject>& m_nextLevelReward() const { return _nextLevelReward; }
    ItemDropQueue* m_itemDropManager();

    // Grants `amount` of `data`: coins (converted from gold coins on the board when
    // `convertExisting`, except a giant coin, which always falls with its earthquake),
    // a shower, a burst, a prize, a bonus box, or gems. The other kinds give nothing here.
    void DoReward(const RewardObject& data, int amount, bool convertExisting, bool output, bool random);
    // The next entry of the coin attack's or the gift's bag; none (logged) when the bag is empty.
    const RewardData* GetRandomCoinAttackReward();
    const RewardData* GetRandomGiftReward();
    void DoCoinAttackReward();
    // The occasional prize of a coin attack: never while a prize lies on the board.
    void DoPrizeReward();
    // Draws the reward of the next level-up and tells the HUD; refused while one is pending.
    void UpdatePlayerLevelUpReward(int playerLevel);

    ~RewardManager() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCoinAttack();
    void OnPlayerLevelUp(int oldLevel, int newLevel);

    engine::Ref<ItemDropQueue> _itemDropManager;
    std::optional<RewardObject> _nextLevelReward;
    bool _subscribed = false;
};

}  // namespace TavrelGame::GameShuvel
