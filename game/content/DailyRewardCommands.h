#pragma once
#include <nlohmann/json.hpp>

namespace TavrelGame::GameShuvel {

// The automation protocol's view of the daily calendar, the "daily" section of
// "state": the claims (local times, oldest first), whether one is due, the
// tile the next claim takes (1 to 7), when the next game day starts, and
// whether the calendar is open (with the tile it lets the player claim, or
// null). The calendar is claimed as a player claims it:
// {"cmd":"click","path":"DailyRewardPopup/Panel/Claim"}.
class DailyRewardCommands {
public:
    static constexpr const char* STATE_SECTION = "daily";

    static void Register();
    static void Unregister();
    static nlohmann::json State();
};

}  // namespace TavrelGame::GameShuvel
