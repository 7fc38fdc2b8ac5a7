#include "game/platform/GameOnline.h"

#include <algorithm>
#include <cmath>

#include "game/economy/Player.h"
#include "game/economy/PlayerData.h"
#include "game/storage/DateTime.h"

namespace TavrelGame::GameShuvel {

namespace {
PlayerData* Record() {
    Player* player = Player::Instance();
    return player ? player->m_playerData() : nullptr;
}
}  // namespace

void GameOnline::TouchOnlineTime() {
    if (PlayerData* data = Record()) TouchOnlineTime(*data);
}

void GameOnline::UpdateAppDurationFromLastStart() {
    if (const PlayerData* data = Record()) UpdateAppDurationFromLastStart(*data);
}

void GameOnline::UpdateAppPausedDuration() {
    if (const PlayerData* data = Record()) UpdateAppPausedDuration(*data);
}

void GameOnline::TouchOnlineTime(PlayerData& data) {
    data.lastOnlineTime = DateTime::Now().ToBinary();
}

bool GameOnline::SecondsSinceStamp(const PlayerData& data, double& seconds) {
    if (data.lastOnlineTime == 0) return false;
    std::optional<DateTime> stamp = DateTime::FromBinary(data.lastOnlineTime);
    if (!stamp) return false;
    seconds = static_cast<double>(DateTime::Now().ToUtcMicros() - stamp->ToUtcMicros()) / 1e6;
    return true;
}

void GameOnline::UpdateAppDurationFromLastStart(const PlayerData& data) {
    double seconds = 0;
    if (!SecondsSinceStamp(data, seconds)) return;
    double minutes = seconds / 60.0;
    if (minutes <= 0) return;  // the clock was set back: keep what we had
    int whole = static_cast<int>(std::min<double>(std::trunc(minutes), MAX_OFFLINE_MINUTES));
    m_appDurationFromLastStart = whole * 60;
}

void GameOnline::UpdateAppPausedDuration(const PlayerData& data) {
    double seconds = 0;
    // No time passed, or the clock went back: this pause was worth nothing. Keeping the
    // previous pause's value would pay it again at every resume.
    if (!SecondsSinceStamp(data, seconds) || seconds <= 0) {
        m_appPausedDuration = 0;
        return;
    }
    m_appPausedDuration = static_cast<int>(std::min(std::trunc(seconds), 2.0e9));
}

}  // namespace TavrelGame::GameShuvel
