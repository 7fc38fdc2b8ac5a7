#pragma once
#include <string>

#include "engine/io/Json.h"
#include "game/economy/RewardObject.h"

namespace TavrelGame::GameShuvel {

// One weighted entry of a reward list.
struct RewardData {
    RewardObject m_object;
    // Copies in the shuffle bag (truncated to a whole number); for the
    // occasional prize, a probability.
    float m_weight = 0;
    // The lowest player level at which the entry can be drawn.
    int m_requireLevel = 0;
    bool m_defaultLocked = false;
    // The entry's name; also the settings key of its lock.
    std::string m_name;
    // The entry takes part in locking at all.
    bool m_canLocked = false;
    // How many of it the spin machine and the free gift give.
    int m_numOfReward = 1;
    // Authored, not read by the game.
    bool m_dropToOutput = false;

    // Unlocked unless it can be locked and starts locked; then the settings
    // table's flag under m_name, locked while there is none.
    bool IsLocked() const;
    // Stores the entry as unlocked (false under m_name) when it can be locked.
    void UnLocked() const;

    bool operator==(const RewardData&) const = default;
};

bool FromJson(const engine::Json& j, RewardData& data);

}  // namespace TavrelGame::GameShuvel
