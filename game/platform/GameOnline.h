#pragma once
#include <cstdint>

namespace TavrelGame::GameShuvel {

struct PlayerData;

// The game's notion of time passing while it is not running: a wall-clock
// stamp in the player record (`lastOnlineTime`, packed local date-time) taken
// at every save, from which the time away at start and the time paused at
// resume are measured.
class GameOnline {
public:
    static constexpr int MAX_OFFLINE_MINUTES = 2880;

    // Seconds away before this start (whole minutes × 60, at most two days).
    static inline int m_appDurationFromLastStart = 0;
    // Seconds paused before the last resume.
    static inline int m_appPausedDuration = 0;

    static void TouchOnlineTime();
    static void UpdateAppDurationFromLastStart();
    static void UpdateAppPausedDuration();

    // The same measures on a given record, for callers that hold one.
    static void TouchOnlineTime(PlayerData& data);
    static void UpdateAppDurationFromLastStart(const PlayerData& data);
    static void UpdateAppPausedDuration(const PlayerData& data);

private:
    // Seconds from the stamp to now; none when there is no stamp or it cannot be read.
    static bool SecondsSinceStamp(const PlayerData& data, double& seconds);
};

}  // namespace TavrelGame::GameShuvel
