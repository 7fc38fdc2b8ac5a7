#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/storage/DateTime.h"

namespace TavrelGame::GameShuvel {

// The daily calendar's claims: once per game day (05:00 to 05:00 local time)
// the player claims the next of seven tiles, in order, whatever the days
// between claims. The claims are kept, oldest first, as packed local
// date-times in "si.bin" (a JSON array), written through the save-file layer
// with its ".old" copy.
//
// The clock is the player's, so the claims may not run in order: a claim is
// due exactly when none of the round's claims lies in the present game day.
// With the clock going forward that is the game day of the last claim; a clock
// set back onto a day already claimed gives nothing twice, and a claim made
// under a clock that ran ahead does not hold back the days before it. A
// damaged file is kept aside and its ".old" copy read instead; a list longer
// than the seven tiles goes on with the round its last claims belong to.
class DailyRewardUtility {
public:
    static constexpr const char* m_fileName = "si.bin";
    static constexpr int TILE_COUNT = 7;
    static constexpr int GAME_DAY_START_HOUR = 5;
    // The key-value store's switch: 1 shows the calendar at every start.
    static constexpr const char* ALWAYS_SHOW_KEY = "AlwaysShowDailyReward";
    // Far more than a round's claims ever take; a larger file is not read.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    static std::string GetDailyRewardFileFullPath();
    // The claims, oldest first; read from the file on first use (again when the data folder changes).
    static const std::vector<int64_t>& GetSignInTime();
    // The file's claims; none when it is missing or cannot be read.
    static std::vector<int64_t> LoadSignInData();
    // Hands the list to the save-file layer (in the background with `async`); an empty list is not written.
    static void SaveSignInData(bool async = true);
    // Blocks until the claims saved so far are on the disk.
    static void WaitSave();
    // The game day holding `inTime`, [start, end), in its kind.
    static std::array<DateTime, 2> GetTimeRange(const DateTime& inTime);
    static bool HasDailyReward();
    static void AddSigninTime();
    static void CleanSignInData();
    // Forgets the claims in memory: the next use reads the file again, as a new start of the game does.
    static void Unload();

    // The tile (0 to 6) the next claim takes.
    static int NextTile();
    // Before the calendar is shown: a full round starts again at tile 1. A
    // list longer than a round keeps the claims of the round it is in.
    static void StartNewRoundIfComplete();
    // When the game day after the present one starts.
    static DateTime NextGameDayStart();

private:
    static std::vector<int64_t>& List();
};

}  // namespace TavrelGame::GameShuvel
