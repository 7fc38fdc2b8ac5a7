#pragma once
#include <cstdint>
#include <memory>
#include <string>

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
    // not fill the table with thousands of items or fling them out of the world.
    static constexpr size_t MAX_RESTORED_ITEMS = 5000;
    static constexpr float MAX_COORDINATE = 1000;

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

    // The record as the file holds it, and back; none (logged) for text that is not a record.
    static std::string ToText(const GameItemSerialization::DataDef& data);
    static std::unique_ptr<GameItemSerialization::DataDef> Parse(const std::string& text,
                                                                 const std::string& source);

private:
    Machine* FindMachine();
    ItemManager* FindItemManager();
    std::string MachineName();
    bool RestoreItem(ItemManager* itemManager, const GameItemSerialization::BaseItem& record);

    std::unique_ptr<GameItemSerialization::DataDef> _dataDef;
    SaveSlot _save;
    bool _hasPusherRecord = false;
};

}  // namespace TavrelGame::GameShuvel
