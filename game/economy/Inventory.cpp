#include "game/economy/Inventory.h"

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
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

size_t WalletIndex(VirtualItemType type) {
    return static_cast<size_t>(type);
}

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
    data->EnsureWallet();
    int& slot = data->virtualItems[WalletIndex(type)];
    int lastValue = slot;
    slot = AddSaturated(lastValue, c);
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
        it = m_index.emplace(itemName, m_items.size()).first;
        m_items.emplace_back(itemName, 0);
    }
    int& count = m_items[it->second].second;
    int lastValue = count;
    count = AddSaturated(lastValue, c);
    int newValue = count;
    GameEvents::OnInventoyItemChanged(itemName, lastValue, newValue, reason);
    return newValue;
}

std::string Inventory::SaveFilePath() const {
    return engine::Files::Join(DataFolder(), SAVE_FILE_NAME);
}

void Inventory::SaveItems() {
    std::string path = SaveFilePath();
    std::string text = ToJsonText();
    if (text == m_writtenText && engine::Files::Exists(path)) return;
    // Written on the main thread, so the player file never lands before it.
    if (m_save.SaveText(path, text, false)) m_writtenText = std::move(text);
}

void Inventory::LoadItems() {
    FileIoUtility::ReadTextWithBackup(SaveFilePath(),
                                      [this](const std::string& text) { return LoadFromJsonText(text); });
}

std::string Inventory::ToJsonText() const {
    engine::Json j = engine::Json::object();
    for (const auto& [name, count] : m_items)
        j[name] = count;
    return engine::JsonWrite(j);
}

bool Inventory::LoadFromJsonText(std::string_view text) {
    engine::Json j;
    if (!engine::JsonParse(text, j)) return false;
    if (j.is_null()) j = engine::Json::object();
    if (!j.is_object()) return false;
    std::vector<std::pair<std::string, int>> items;
    std::unordered_map<std::string, size_t> index;
    items.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
        int count = 0;
        if (!it.value().is_number() || !engine::FromJson(it.value(), count)) continue;
        if (auto found = index.find(it.key()); found != index.end()) {
            items[found->second].second = count;
            continue;
        }
        index.emplace(it.key(), items.size());
        items.emplace_back(it.key(), count);
    }
    m_items = std::move(items);
    m_index = std::move(index);
    return true;
}

}  // namespace TavrelGame::GameShuvel
