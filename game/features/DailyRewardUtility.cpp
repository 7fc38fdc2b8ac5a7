/*
 * Keeps one process-wide list of claim moments and works out from it whether a reward is due and
 * which tile comes next. The list is reached through List, which reads the file on first use.
 * Adding, clearing and trimming change memory only; a list with claims in it reaches the disk when
 * SaveSignInData is called, through the one save slot that WaitSave also waits on. The tile
 * position is not stored anywhere: it is the number of claims modulo TILE_COUNT.
 */
#include "game/features/DailyRewardUtility.h"

#include <algorithm>
#include <optional>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "game/framework/Constants.h"
#include "game/storage/FileIoUtility.h"
#include "game/storage/SaveSlot.h"

namespace TavrelGame::GameShuvel {

namespace {

struct Claims {
    std::vector<int64_t> list;
    bool loaded = false;
    std::string path;  // the file the list belongs to
    // The clock-went-back line is written once for each latest claim and game day.
    int64_t loggedLatest = 0, loggedDay = 0;
};

Claims& TheClaims() {
    static Claims claims;
    return claims;
}

SaveSlot& Slot() {
    // Never destroyed: a write asked for at exit must still find it.
    static SaveSlot* slot = new SaveSlot();
    return *slot;
}

// Brings a claim to local time, so that its ticks compare directly with a game day worked out from
// DateTime::Now().
DateTime LocalMoment(int64_t packed) {
    std::optional<DateTime> t = DateTime::FromBinary(packed);
    return t ? t->ToLocalTime() : DateTime();
}

// Every claim must name a moment: a file with one that does not is damaged, and a
// list read in part would hand out its lost tiles again.
bool ParseClaims(const std::string& text, std::vector<int64_t>& out, std::string& reason) {
    engine::Json j;
    if (!engine::JsonParse(text, j, &reason)) return false;
    if (!j.is_array()) {
        reason = "the claims are not a JSON array";
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (const engine::Json& v : j) {
        // An unsigned number counts as an integer too, so one above INT64_MAX would pass the type
        // test alone and then not fit the int64_t read below. A number with a fraction part fails
        // the first test.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX)) {
            reason = "a claim is not a 64-bit integer";
            return false;
        }
        int64_t packed = v.get<int64_t>();
        if (!DateTime::FromBinary(packed)) {
            reason = engine::Str("the claim ", packed, " names no moment");
            return false;
        }
        out.push_back(packed);
    }
    return true;
}

}  // namespace

std::string DailyRewardUtility::GetDailyRewardFileFullPath() {
    const std::string& folder = Constants::PersistentDataPath.empty() ? engine::Device::PersistentDataPath()
                                                                      : Constants::PersistentDataPath;
    return folder + "/" + m_fileName;
}

std::vector<int64_t>& DailyRewardUtility::List() {
    Claims& claims = TheClaims();
    std::string path = GetDailyRewardFileFullPath();
    // The path is compared on every call, so a changed data folder replaces the list with that
    // folder's claims. Callers get a reference to the shared list, and what they change in it
    // stays.
    if (!claims.loaded || claims.path != path) {
        claims.list = LoadSignInData();
        claims.loaded = true;
        claims.path = std::move(path);
    }
    return claims.list;
}

const std::vector<int64_t>& DailyRewardUtility::GetSignInTime() {
    return List();
}

std::vector<int64_t> DailyRewardUtility::LoadSignInData() {
    std::vector<int64_t> list;
    const std::string path = GetDailyRewardFileFullPath();
    FileIoUtility::ReadTextWithBackup(
        path,
        [&list](const std::string& text, const std::string&, std::string& reason) {
            return ParseClaims(text, list, reason);
        },
        MAX_FILE_BYTES);
    if (list.size() > static_cast<size_t>(TILE_COUNT))
        engine::Log::Warning(engine::Str(path, ": ", list.size(), " claims, more than the ", TILE_COUNT,
                                         " tiles: the round goes on at tile ", list.size() % TILE_COUNT + 1));
    return list;
}

void DailyRewardUtility::SaveSignInData(bool async) {
    Claims& claims = TheClaims();
    // After Unload there is neither a path nor a list to write, so nothing is saved until the
    // claims have been read again.
    if (!claims.loaded || claims.list.empty()) return;
    engine::Json j = engine::Json::array();
    for (int64_t packed : claims.list)
        j.push_back(packed);
    // Uses the path the list was read from, not the present one, so claims never land in another
    // folder's file. The text is complete before it is handed over, so later changes to the list
    // do not reach a save under way.
    Slot().SaveText(claims.path, engine::JsonWrite(j), async);
}

void DailyRewardUtility::WaitSave() {
    Slot().WaitSave();
}

std::array<DateTime, 2> DailyRewardUtility::GetTimeRange(const DateTime& inTime) {
    constexpr int64_t hour = 3600 * DateTime::TicksPerSecond;
    // At 03:00 on the 10th the first guess is 05:00 on the 10th, which is still ahead, so the
    // start moves back to 05:00 on the 9th and the range ends at 05:00 on the 10th.
    DateTime start(inTime.Date().Ticks() + GAME_DAY_START_HOUR * hour, inTime.GetKind());
    if (inTime.Ticks() < start.Ticks())
        start = DateTime(start.Ticks() - DateTime::TicksPerDay, start.GetKind());
    return {start, DateTime(start.Ticks() + DateTime::TicksPerDay, start.GetKind())};
}

bool DailyRewardUtility::HasDailyReward() {
    const std::vector<int64_t>& list = List();
    if (list.empty()) return true;
    std::array<DateTime, 2> today = GetTimeRange(DateTime::Now());
    bool claimedToday = false;
    int64_t latest = INT64_MIN;
    for (int64_t packed : list) {
        int64_t t = LocalMoment(packed).Ticks();
        // The end is exclusive: a claim at exactly 05:00 belongs to the day starting then. The
        // whole list is searched, because after a clock change the last entry need not be the
        // latest.
        claimedToday = claimedToday || (t >= today[0].Ticks() && t < today[1].Ticks());
        latest = std::max(latest, t);
    }
    Claims& claims = TheClaims();
    // Only logs; the answer rests on claimedToday alone. With a claim on the 12th and the clock
    // now on the 10th, the line is written and a reward is due unless another claim lies in the
    // 10th's game day. The remembered pair keeps repeated calls from filling the log.
    if (latest >= today[1].Ticks() &&
        (claims.loggedLatest != latest || claims.loggedDay != today[0].Ticks())) {
        claims.loggedLatest = latest;
        claims.loggedDay = today[0].Ticks();
        engine::Log::Warning(
            engine::Str("daily reward: a claim at ", DateTime(latest, DateTime::Kind::Local).ToString(),
                        " lies after this game day (", today[0].ToString(), "): the clock went back; ",
                        claimedToday ? "this day is claimed already" : "a claim is due"));
    }
    return !claimedToday;
}

void DailyRewardUtility::AddSigninTime() {
    List().push_back(DateTime::Now().ToBinary());
}

void DailyRewardUtility::CleanSignInData() {
    List().clear();
}

void DailyRewardUtility::Unload() {
    // Drops claims not yet saved, and the logged pair with them, so the clock warning can be
    // written again.
    TheClaims() = Claims();
}

int DailyRewardUtility::NextTile() {
    // Seven claims give 0 again and nine give 2, the third tile, so a list longer than a round
    // still yields a valid tile.
    return static_cast<int>(List().size() % TILE_COUNT);
}

void DailyRewardUtility::StartNewRoundIfComplete() {
    std::vector<int64_t>& list = List();
    if (list.size() < static_cast<size_t>(TILE_COUNT)) return;
    // Keeps the last size % 7 claims: 7 leaves none, 9 leaves the last 2. Only whole rounds go, so
    // NextTile answers the same before and after.
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(list.size() % TILE_COUNT));
}

DateTime DailyRewardUtility::NextGameDayStart() {
    return GetTimeRange(DateTime::Now())[1];
}

}  // namespace TavrelGame::GameShuvel
