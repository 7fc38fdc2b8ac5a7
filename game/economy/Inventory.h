#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"
#include "game/storage/SaveSlot.h"

namespace TavrelGame::GameShuvel {

class Player;

// What the player owns: the wallet counts (kept in the player record) and the
// named item counts (prizes by full name, puzzle pieces), saved as
// "inventory.bin". Every change goes through ChangeVirtualItem or ChangeItem,
// which raise the hub's change events; nothing here saves by itself. Counts
// are not clamped: callers check that the player owns enough.
class Inventory : public engine::Component {
public:
    static constexpr const char* SAVE_FILE_NAME = "inventory.bin";

    // 0 (logged) before a player record exists.
    int GetVirtualItem(VirtualItemType type) const;
    // Adds `c` (also 0 or negative), raises OnVirtualItemChanged, returns the new count.
    int ChangeVirtualItem(VirtualItemType type, int c, InventoryItemReasonType reason);

    // 0 for a name never seen; asking does not add it.
    int GetItemCount(const std::string& itemName) const;
    // Adds `c`, storing the name when new (a name once added stays, also at 0),
    // raises OnInventoyItemChanged, returns the new count.
    int ChangeItem(const std::string& itemName, int c, InventoryItemReasonType reason);

    // Names with their counts, in the order the names were first added.
    const std::vector<std::pair<std::string, int>>& Items() const { return m_items; }

    Player* m_player() const;
    void SetPlayer(Player* player);

    // Writes "inventory.bin" (the previous file kept as ".old"): at once, or
    // with `async` in the background in one batch with the player's file.
    // Every collected coin saves the player, so an inventory that has not
    // changed since its last write is not written again.
    void SaveItems(bool async = false);
    // Reads "inventory.bin" (or its ".old" copy); a missing or damaged file
    // leaves the counts as they were, silently.
    void LoadItems();
    std::string SaveFilePath() const;

    // The inventory file's text: one compact JSON object, names in first-added order.
    std::string ToJsonText() const;
    // Replaces the counts with those of `text`. False, with the counts left as
    // they were, when the text is not a JSON object (null reads as empty).
    // Entries whose count is not a number are skipped.
    // `error` says why the text was refused; `notes` gets a line for each entry dropped or mended.
    bool LoadFromJsonText(std::string_view text, std::string* error = nullptr,
                          std::vector<std::string>* notes = nullptr);

    // The bounds of a file the game can have written: far more names than it has prizes and pieces.
    static constexpr size_t MAX_NAMES = 4096;
    static constexpr size_t MAX_NAME_LENGTH = 128;
    static constexpr size_t MAX_FILE_BYTES = size_t(1) << 20;

private:
    engine::Ref<Player> m_owner;
    std::vector<std::pair<std::string, int>> m_items;
    std::unordered_map<std::string, size_t> m_index;
    SaveSlot m_save;
    std::string m_writtenText;  // what the file holds since this inventory last wrote it
};

}  // namespace TavrelGame::GameShuvel
