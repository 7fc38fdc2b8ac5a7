/*
 * Turns the items on the table and the pusher's state into a text record, and such a record back
 * into a board. SaveMachine walks the on-board list into a fresh record, writes its text through
 * _save and drops the record. LoadData picks one record and leaves it in _dataDef, where
 * RestoreMachineFromSavedata reads it, so the load has to come first and no save may fall between
 * the two. On the way back, every saved position passes SelectRestorable before an entity is
 * created for it.
 */
#include "game/machine/MachineSerializer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/economy/GameEvents.h"
#include "game/framework/Constants.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/Pusher.h"
#include "game/storage/FileIoUtility.h"

namespace TavrelGame::GameShuvel {

using engine::Log;
using engine::Str;
using GameItemSerialization::BaseItem;
using GameItemSerialization::DataDef;

namespace {
// Rejects NaN, infinity and anything beyond 1000 either way on one axis. The bound also keeps
// CellOf's cast to int64_t and the products in CellHash far from overflow.
bool Sane(const engine::Vector3& v) {
    auto ok = [](float c) { return std::isfinite(c) && std::fabs(c) <= MachineSerializer::MAX_COORDINATE; };
    return ok(v.x) && ok(v.y) && ok(v.z);
}

// The cells of a uniform grid of CROWD_RADIUS-wide cubes.
struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};
struct CellHash {
    size_t operator()(const Cell& c) const {
        // Two cells with the same hash cost only time, since operator== compares all three
        // coordinates.
        return std::hash<int64_t>()(c.x * 73856093 ^ c.y * 19349663 ^ c.z * 83492791);
    }
};
Cell CellOf(const engine::Vector3& p) {
    constexpr float size = MachineSerializer::CROWD_RADIUS;
    // floor keeps the cells equally wide across zero: -0.5 goes to cell -1 and 0.5 to cell 0,
    // where a plain cast would put both in cell 0.
    return {static_cast<int64_t>(std::floor(p.x / size)), static_cast<int64_t>(std::floor(p.y / size)),
            static_cast<int64_t>(std::floor(p.z / size))};
}
}  // namespace

// Greedy and in input order, so the earlier of two clashing items wins and the returned indexes
// ascend. An item is compared only with kept ones: for x = 0, 0.05 and 0.12 on one line, the
// second is refused (0.05 is under 0.08), and the third stays because it is measured against the
// first alone, giving {0, 2}.
std::vector<size_t> MachineSerializer::SelectRestorable(const std::vector<engine::Vector3>& positions) {
    std::vector<size_t> kept;
    std::unordered_map<Cell, std::vector<size_t>, CellHash> grid;
    std::unordered_map<size_t, int> crowd;  // kept item -> kept items within CROWD_RADIUS of it
    std::vector<size_t> near;
    // Refused items do not count towards MAX_RESTORED_ITEMS; the scan ends once that many are
    // kept.
    for (size_t i = 0; i < positions.size() && kept.size() < MAX_RESTORED_ITEMS; ++i) {
        const engine::Vector3& p = positions[i];
        if (!Sane(p)) continue;
        Cell c = CellOf(p);
        near.clear();
        bool refused = false;
        // A cell is as wide as CROWD_RADIUS, so whatever lies closer than that is in the item's
        // own cell or one of the 26 around it.
        for (int64_t dx = -1; dx <= 1 && !refused; ++dx)
            for (int64_t dy = -1; dy <= 1 && !refused; ++dy)
                for (int64_t dz = -1; dz <= 1 && !refused; ++dz) {
                    auto found = grid.find({c.x + dx, c.y + dy, c.z + dz});
                    if (found == grid.end()) continue;
                    for (size_t other : found->second) {
                        float distance = engine::Vector3::Distance(p, positions[other]);
                        if (distance >= CROWD_RADIUS) continue;
                        // Inside another, crowded itself, or crowding a neighbour already kept.
                        if (distance < INSIDE_DISTANCE || near.size() >= size_t(MAX_NEIGHBOURS) ||
                            crowd[other] >= MAX_NEIGHBOURS) {
                            // The break leaves only the innermost loop; the flag in the three loop
                            // conditions ends the others.
                            refused = true;
                            break;
                        }
                        near.push_back(other);
                    }
                }
        if (refused) continue;
        // Counts change only once the item is accepted, so a refused item does not use up its
        // neighbours' room. Both sides are updated: each neighbour gains one, and the new item
        // starts with the number it found.
        for (size_t other : near)
            ++crowd[other];
        // This entry starts at most at MAX_NEIGHBOURS, because a further neighbour would have
        // refused the item above.
        crowd[i] = static_cast<int>(near.size());
        grid[c].push_back(i);
        kept.push_back(i);
    }
    return kept;
}

Machine* MachineSerializer::FindMachine() {
    return Finder::FindObjectInCached<Machine>();
}

ItemManager* MachineSerializer::FindItemManager() {
    return Finder::FindObjectInCached<ItemManager>();
}

std::string MachineSerializer::MachineName() {
    Machine* machine = FindMachine();
    return machine ? machine->m_machineName : std::string();
}

std::string MachineSerializer::UserFullFilePath() {
    return Constants::PersistentDataPath + "/" + FILE_PREFIX + MachineName();
}

std::string MachineSerializer::GameFullFilePath() {
    return FILE_PREFIX + MachineName();
}

std::string MachineSerializer::ToText(const DataDef& data) {
    return engine::JsonWrite(GameItemSerialization::ToJson(data));
}

std::unique_ptr<DataDef> MachineSerializer::Parse(const std::string& text, const std::string& source,
                                                  std::string* reason) {
    engine::Json json;
    std::string error;
    auto data = std::make_unique<DataDef>();
    // Well-formed JSON of the wrong shape fails in FromJson, which is given no error string, hence
    // the fallback text below.
    if (!engine::JsonParse(text, json, &error) || !GameItemSerialization::FromJson(json, *data)) {
        if (error.empty()) error = "not a machine record";
        if (reason)
            *reason = error;
        else
            Log::Error(Str("parse machine file ", source, " fail: ", error));
        return nullptr;
    }
    return data;
}

void MachineSerializer::SaveMachine(bool async) {
    Machine* machine = FindMachine();
    if (!machine) {
        Log::Error("SaveMachine: no machine in the scene");
        return;
    }
    _dataDef = std::make_unique<DataDef>();
    DataDef& data = *_dataDef;
    if (ItemManager* itemManager = FindItemManager()) {
        const engine::Node* flat = machine->m_flatHeightTr.Get();
        // Records are stored in list order, which is also the order of preference when
        // SelectRestorable has to choose at the next start.
        for (GameItem* item : itemManager->GetOnBoardItemList()) {
            // Below the table it is on its way off the edge: neither paid nor kept.
            if (flat && item->GetNode()->GetPosition().y < flat->GetPosition().y) continue;
            // The item itself creates the record type that fits it, and OnSave then fills it in; a
            // prize's record, for example, has room for its colour.
            std::unique_ptr<BaseItem> record = item->GetSerializationItem();
            item->OnSave(*record);
            data.m_itemDataList.push_back(std::move(record));
        }
    }
    if (Pusher* pusher = machine->m_pusher.Get())
        pusher->OnSaveData(data.pusherPosition, data.isPusherToTarget);
    // LoadData sets this to true only for the default board, whose pusher data the restore
    // ignores.
    data.fromResource = false;
    data.version = m_version;

    std::string text = ToText(data);
    // The text is all the write needs, so the record can go already; m_dataDef() returns null from
    // here on.
    _dataDef.reset();
    _save.SaveText(UserFullFilePath(), text, async);
}

void MachineSerializer::WaitSave() {
    _save.WaitSave();
}

// Tries the sources in a fixed order: the player's file or its ".old" twin in the current version,
// the default board in the current version, a player's record of another version, and last an
// empty record. With m_version 3, a player's file of version 2 therefore loses to a version 3
// default board and is used only when there is none.
void MachineSerializer::LoadData() {
    std::unique_ptr<DataDef> result;
    std::unique_ptr<DataDef> otherVersion;
    const std::string path = UserFullFilePath();
    // The twin alone is enough to try, as the main file may be missing.
    if (engine::Files::Exists(path) || engine::Files::Exists(path + ".old")) {
        // A damaged file is not the end of the board: its ".old" twin is offered next.
        FileIoUtility::ReadTextWithBackup(
            path,
            [&](const std::string& text, const std::string& source, std::string& reason) {
                std::unique_ptr<DataDef> record = Parse(text, source, &reason);
                if (!record) return false;
                if (record->version == m_version) {
                    result = std::move(record);
                    return true;
                }
                reason = Str("version ", record->version, ", not ", m_version);
                // Only the first readable record of another version is kept, and returning false
                // still turns it down for now.
                if (!otherVersion) otherVersion = std::move(record);
                return false;
            },
            MAX_FILE_BYTES);
    }
    if (!result) {
        const std::string resource = GameFullFilePath();
        if (engine::Resources::Exists(resource)) {
            Log::Info("Load scene file from res");
            std::shared_ptr<const std::string> text = engine::Resources::LoadText(resource);
            // No reason string is passed here, so Parse logs a damaged default board itself.
            std::unique_ptr<DataDef> record = text ? Parse(*text, resource) : nullptr;
            if (record && record->version == m_version) {
                record->fromResource = true;
                result = std::move(record);
            }
        }
    }
    if (!result) result = std::move(otherVersion);
    // An empty record holds no pusher position: the pusher stays where the scene put it.
    _hasPusherRecord = result && !result->fromResource;
    // This comes after _hasPusherRecord is worked out, since an empty record is not from a
    // resource either and would otherwise pass as the player's. After it, _dataDef is never null
    // when LoadData returns.
    if (!result) result = std::make_unique<DataDef>();
    _dataDef = std::move(result);
}

// Sets the pusher first, then the items. Without a machine only the pusher step is skipped;
// without an ItemManager the pusher has already been set when the method gives up.
void MachineSerializer::RestoreMachineFromSavedata() {
    if (!_dataDef) {
        Log::Error("RestoreMachineFromSavedata: nothing loaded");
        return;
    }
    const DataDef& data = *_dataDef;
    Machine* machine = FindMachine();
    if (!data.fromResource && _hasPusherRecord && machine) {
        if (Pusher* pusher = machine->m_pusher.Get()) {
            if (!Sane(data.pusherPosition)) {
                Log::Error(
                    Str(UserFullFilePath(), ": pusherPosition out of range; the pusher stays where it is"));
            } else {
                // The pusher only ever travels between its two ends.
                const engine::Vector3 &a = pusher->_startPosition, &b = pusher->_targetPosition;
                const engine::Vector3& saved = data.pusherPosition;
                // Either end may be the larger one on an axis, and std::clamp needs its bounds in
                // order. With ends 2 and -1, a saved 3 becomes 2. Each axis is clamped on its own.
                auto onTrack = [](float v, float end1, float end2) {
                    return std::clamp(v, std::min(end1, end2), std::max(end1, end2));
                };
                engine::Vector3 at{onTrack(saved.x, a.x, b.x), onTrack(saved.y, a.y, b.y),
                                   onTrack(saved.z, a.z, b.z)};
                if (at != data.pusherPosition)
                    Log::Warning(Str(UserFullFilePath(), ": pusherPosition (", data.pusherPosition.x, ", ",
                                     data.pusherPosition.y, ", ", data.pusherPosition.z,
                                     ") is off the pusher's track; using (", at.x, ", ", at.y, ", ", at.z,
                                     ")"));
                pusher->OnRestoreData(at, data.isPusherToTarget);
            }
        }
    }
    ItemManager* itemManager = FindItemManager();
    if (!itemManager) {
        Log::Error("RestoreMachineFromSavedata: no ItemManager in the scene");
        return;
    }
    std::vector<engine::Vector3> positions;
    positions.reserve(data.m_itemDataList.size());
    size_t outOfRange = 0;
    // Bad records get a placeholder instead of being skipped, so that an index from
    // SelectRestorable is also the index into m_itemDataList. The NaN position fails Sane there
    // and is never kept.
    for (const auto& record : data.m_itemDataList) {
        bool sane = record && Sane(record->position) && Sane(record->rotation);
        outOfRange += sane ? 0 : 1;
        // An item with no usable place takes part in no comparison.
        positions.push_back(sane ? record->position : engine::Vector3(NAN, NAN, NAN));
    }
    std::vector<size_t> kept = SelectRestorable(positions);
    // Covers both kinds of loss: of 10 records with 1 out of range and 2 refused for crowding,
    // dropped is 3 and outOfRange 1.
    size_t dropped = data.m_itemDataList.size() - kept.size();
    if (dropped > 0) {
        std::string source = data.fromResource ? GameFullFilePath() : UserFullFilePath();
        std::string note =
            Str(source, ": left out ", dropped, " of ", data.m_itemDataList.size(), " items (", outOfRange,
                " out of range, the rest inside others, crowding one spot or past ", MAX_RESTORED_ITEMS, ")");
        // For the default board, source is a resource name and not a path in the player's data, so
        // no copy is attempted.
        if (!data.fromResource && KeepAsBad(source)) note += Str("; kept the file as ", source, ".bad");
        Log::Error(note);
    }
    for (size_t i : kept)
        RestoreItem(itemManager, *data.m_itemDataList[i]);
}

bool MachineSerializer::KeepAsBad(const std::string& path) {
    std::string error;
    // Both steps report into the same error string, so the log line below serves a failed read and
    // a failed write alike.
    auto bytes = engine::Files::ReadAllBytes(path, &error, MAX_FILE_BYTES);
    if (bytes && engine::Files::WriteAllBytesAtomic(path + ".bad", *bytes, &error)) return true;
    Log::Error(Str("cannot keep ", path, " as .bad: ", error));
    return false;
}

// A failure costs this one item only: the restore loop ignores the result and goes on.
bool MachineSerializer::RestoreItem(ItemManager* itemManager, const BaseItem& record) {
    Entity* entity = EntityFactory::CreateEntity(record.prefabName, record.name, nullptr);
    // A null entity also casts to null, so a failed creation and an entity of the wrong kind share
    // the branch below.
    auto* item = dynamic_cast<GameItem*>(entity);
    if (!item) {
        // A template that is no board item (an effect) goes straight back.
        if (entity) EntityFactory::DestroyEntity(entity);
        Log::Error(Str("CreateEntity for ", record.name, " fail"));
        return false;
    }
    // The record is applied before the item is registered and announced, so listeners of
    // OnCreateGameItem meet a prize with its restored colour.
    item->OnRestore(record);
    itemManager->AddOnBoardGameItem(item);
    GameEvents::OnCreateGameItem(item);
    return true;
}

}  // namespace TavrelGame::GameShuvel
