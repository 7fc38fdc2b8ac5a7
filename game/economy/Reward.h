#pragma once
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "game/economy/RewardData.h"
#include "game/economy/ShuffleBag.h"

namespace TavrelGame::GameShuvel {

// One authored reward list and the shuffle bag drawn from it. The bag holds
// the entries that are unlocked and within the player's level, each as many
// times as its whole weight; with m_ignorePlayerLevel it is built again when
// the player's level changed, so each level starts a fresh cycle.
class Reward {
public:
    static constexpr unsigned MAX_WEIGHT = 100;

    std::vector<RewardData> m_rewardList;
    bool m_ignorePlayerLevel = true;

    Reward() = default;
    // A copy has the list, not the bag: its draws start a cycle of their own.
    Reward(const Reward& other)
        : m_rewardList(other.m_rewardList), m_ignorePlayerLevel(other.m_ignorePlayerLevel) {}
    Reward& operator=(const Reward& other) {
        if (this != &other) *this = Reward(other);
        return *this;
    }
    Reward(Reward&&) = default;
    Reward& operator=(Reward&&) = default;

    ShuffleBag<RewardData>& GetShuffleBag();
    int m_lastPlayerLevel() const { return _lastPlayerLevel; }

private:
    std::unique_ptr<ShuffleBag<RewardData>> _shuffleBag;
    int _lastPlayerLevel = -1;
};

bool FromJson(const engine::Json& j, Reward& reward);

}  // namespace TavrelGame::GameShuvel
