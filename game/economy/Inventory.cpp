/*
 * Keeps two sorts of count: wallet kinds live in the owner's PlayerData, named items in this
 * object. A change adds, stores the result and then raises the hub event. Named items sit in a
 * vector that fixes their order, while m_index maps each name to its position, so the two must
 * change together. Saving turns the vector into JSON text; loading builds a new vector and index
 * and installs them only once the text is accepted. SetPlayer has to come before wallet calls,
 * which otherwise log an error and return 0.
 */
#include "game/economy/Inventory.h"

#include <algorithm>

#include <cstdint>
#include <limits>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/framework/Constants.h"
#include "game/storage/FileIoUtility.h"

namespace TavrelGame::GameShuvel {

namespace {

// Counts are not clamped to what the player owns, only kept inside int.
int AddSaturated(int a, int b) {
    // Added in 64 bits because int overflow is undefined: 2147483647 + 1 is 2147483648 here and
    // comes back as 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

size_t WalletIndex(VirtualItemType type) {
    return static_cast<size_t>(type);
}

// Callers test this before WalletIndex, where a negative value would turn into a huge index.
bool IsWalletKind(VirtualItemType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(VirtualItemType::Count);
}

std::string DataFolder() {
    return Constants::PersistentDataPath.empty() ? engine::Device::PersistentDataPath()
                                                 : Constants::PersistentDataPath;
}

}  // namespace

Player* Inventory::m_player() const {
    return m_owner.Get();
}

void Inventory::SetPlayer(Player* player) {
    m_owner = player;
}

int Inventory::GetVirtualItem(VirtualItemType type) const {
    const Player* player = m_owner.Get();
    const PlayerData* data = player ? player->m_playerData() : nullptr;
    // Reading never grows the wallet: a list too short for this kind is treated like a missing
    // record.
    if (!data || !IsWalletKind(type) || data->virtualItems.size() <= WalletIndex(type)) {
        engine::Log::Error(engine::Str("GetVirtualItem ", VirtualItemTypeName(type), ": no player record"));
        return 0;
    }
    return data->virtualItems[WalletIndex(type)];
}

int Inventory::ChangeVirtualItem(VirtualItemType type, int c, InventoryItemReasonType reason) {
    Player* player = m_owner.Get();
    PlayerData* data = player ? player->m_playerData() : nullptr;
    if (!data || !IsWalletKind(type)) {
        engine::Log::Error(
            engine::Str("ChangeVirtualItem ", VirtualItemTypeName(type), ": no player record"));
        return 0;
    }
    // Must run before the slot reference is taken, since growing the list afterwards could leave
    // that reference dangling.
    data->EnsureWallet();
    int& slot = data->virtualItems[WalletIndex(type)];
    int lastValue = slot;
    slot = AddSaturated(lastValue, c);
    // Copied before the event, because a listener may change this kind again and the caller must
    // still get this call's result.
    int newValue = slot;
    GameEvents::OnVirtualItemChanged(type, lastValue, newValue, reason);
    return newValue;
}

int Inventory::GetItemCount(const std::string& itemName) const {
    auto it = m_index.find(itemName);
    return it == m_index.end() ? 0 : m_items[it->second].second;
}

int Inventory::ChangeItem(const std::string& itemName, int c, InventoryItemReasonType reason) {
    auto it = m_index.find(itemName);
    if (it == m_index.end()) {
        // The size before the append is the position the new entry is about to take, so index and
        // vector agree again after the next line.
        it = m_index.emplace(itemName, m_items.size()).first;
        m_items.emplace_back(itemName, 0);
    }
    int& count = m_items[it->second].second;
    int lastValue = count;
    count = AddSaturated(lastValue, c);
    // A listener that adds a new name can make m_items reallocate, so the count reference is not
    // used after the event.
    int newValue = count;
    GameEvents::OnInventoyItemChanged(itemName, lastValue, newValue, reason);
    return newValue;
}

std::string Inventory::SaveFilePath() const {
    return engine::Files::Join(DataFolder(), SAVE_FILE_NAME);
}

void Inventory::SaveItems(bool async) {
    std::string path = SaveFilePath();
    std::string text = ToJsonText();
    // All three conditions are needed to skip the write. m_writtenText starts empty and LoadItems
    // does not set it, so the first save writes even when nothing changed; a text is remembered
    // only when SaveText returns true.
    if (text == m_writtenText && !m_save.IsFailing() && engine::Files::Exists(path)) return;
    // In the background it lands in one batch with the player file (and the board), never after it.
    if (m_save.SaveText(path, text, async)) m_writtenText = std::move(text);
}

void Inventory::LoadItems() {
    FileIoUtility::ReadTextWithBackup(
        SaveFilePath(),
        [this](const std::string& text, const std::string& source, std::string& reason) {
            // The notes are logged only for an accepted text; a refused one is explained through
            // reason.
            std::vector<std::string> notes;
            if (!LoadFromJsonText(text, &reason, &notes)) return false;
            for (const std::string& line : notes)
                engine::Log::Warning(engine::Str(source, ": ", line));
            return true;
        },
        MAX_FILE_BYTES);
}

std::string Inventory::ToJsonText() const {
    engine::Json j = engine::Json::object();
    for (const auto& [name, count] : m_items)
        j[name] = count;
    return engine::JsonWrite(j);
}

bool Inventory::LoadFromJsonText(std::string_view text, std::string* error, std::vector<std::string>* notes) {
    engine::Json j;
    if (!engine::JsonParse(text, j, error)) return false;
    if (j.is_null()) j = engine::Json::object();
    if (!j.is_object()) {
        if (error) *error = "the inventory is not a JSON object";
        return false;
    }
    auto note = [notes](std::string line) {
        if (notes) notes->push_back(std::move(line));
    };
    std::vector<std::pair<std::string, int>> items;
    std::unordered_map<std::string, size_t> index;
    items.reserve(std::min(j.size(), MAX_NAMES));
    size_t skipped = 0, beyond = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        int count = 0;
        if (!it.value().is_number() || !engine::FromJson(it.value(), count) || it.key().empty() ||
            it.key().size() > MAX_NAME_LENGTH) {
            ++skipped;
            continue;
        }
        // Counts may go below zero during play and are written as they stand, so a saved -3 comes
        // back as 0 with a note.
        if (count < 0) {
            note("\"" + it.key() + "\" counts " + std::to_string(count) + "; using 0");
            count = 0;
        }
        // Tested before the limit, so a repeated name still updates its count when 4096 names are
        // held. The last count wins and the first position stays.
        if (auto found = index.find(it.key()); found != index.end()) {
            items[found->second].second = count;
            continue;
        }
        // More names than the game has items is damage; the file would be rewritten whole at every save.
        if (items.size() >= MAX_NAMES) {
            ++beyond;
            continue;
        }
        index.emplace(it.key(), items.size());
        items.emplace_back(it.key(), count);
    }
    if (skipped) note(std::to_string(skipped) + " entries are not a name with a count; dropped them");
    if (beyond)
        note(std::to_string(beyond) + " names beyond the first " + std::to_string(MAX_NAMES) +
             "; dropped them");
    // No hub event is raised for loaded counts, so listeners that show them have to read them
    // again.
    m_items = std::move(items);
    m_index = std::move(index);
    return true;
}

}  // namespace TavrelGame::GameShuvel
