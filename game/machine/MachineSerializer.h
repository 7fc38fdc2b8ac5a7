#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/machine/GameItemSerialization.h"
#include "game/storage/SaveSlot.h"

namespace TavrelGame::GameShuvel {

class ItemManager;
class Machine;

// Keeps the board between runs: every item lying on the table, with its exact
// pose and kind, and the pusher's position and direction go into the machine
// file ("Scene_" + the machine's name) at each save, and are rebuilt at the
// next start. A new player gets the default board shipped as a resource of
// the same name.
class MachineSerializer : public engine::Component {
public:
    static constexpr int m_version = 3;
    static constexpr const char* FILE_PREFIX = "Scene_";
    // A file is ours only within these bounds: a damaged or hostile one must
    // not fill the table with thousands of items, stack them inside one another
    // (the first physics step would pair every one with every other) or fling
    // them out of the world. The table holds about 700 coins.
    static constexpr size_t MAX_RESTORED_ITEMS = 1500;
    static constexpr size_t MAX_FILE_BYTES = size_t(4) << 20;
    static constexpr float MAX_COORDINATE = 1000;
    // Two items whose centres are closer than this lie inside each other (a
    // coin is 0.12 thick; stacked coins lie 0.12 apart).
    static constexpr float INSIDE_DISTANCE = 0.08f;
    // At most this many items within one coin's width of an item: a settled
    // heap has up to about 16, a pile pressed into one spot hundreds.
    static constexpr float CROWD_RADIUS = 1.0f;
    static constexpr int MAX_NEIGHBOURS = 48;

    // The items of `positions` that may be restored, in their order: each one
    // that lies inside an earlier kept one, or would crowd its spot beyond
    // MAX_NEIGHBOURS, is left out, as is everything past MAX_RESTORED_ITEMS.
    static std::vector<size_t> SelectRestorable(const std::vector<engine::Vector3>& positions);

    // Builds the record and writes it; with `async` the write runs on the background queue.
    void SaveMachine(bool async);
    // Blocks until every write asked for so far has finished.
    void WaitSave();
    // Reads the record: the player's file, else the default board, else an empty record.
    void LoadData();
    // Rebuilds the board from the loaded record.
    void RestoreMachineFromSavedata();

    // The record loaded at start-up; none once a save has made and dropped its own.
    GameItemSerialization::DataDef* m_dataDef() { return _dataDef.get(); }

    // The player's machine file, and the name of the default board resource.
    std::string UserFullFilePath();
    std::string GameFullFilePath();

    // The record as the file holds it, and back; none for text that is not a
    // record, with the reason in `reason`, or logged when that is not given.
    static std::string ToText(const GameItemSerialization::DataDef& data);
    static std::unique_ptr<GameItemSerialization::DataDef> Parse(const std::string& text,
                                                                 const std::string& source,
                                                                 std::string* reason = nullptr);

private:
    Machine* FindMachine();
    ItemManager* FindItemManager();
    std::string MachineName();
    bool RestoreItem(ItemManager* itemManager, const GameItemSerialization::BaseItem& record);
    // A copy of a damaged board for inspection, before the next save replaces it.
    static bool KeepAsBad(const std::string& path);

    std::unique_ptr<GameItemSerialization::DataDef> _dataDef;
    SaveSlot _save;
    bool _hasPusherRecord = false;
};

}  // namespace TavrelGame::GameShuvel
