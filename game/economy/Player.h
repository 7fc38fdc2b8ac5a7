#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/AbilityType.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/PlayerData.h"
#include "game/economy/VirtualItemType.h"
#include "game/framework/GameItemGroup.h"
#include "game/storage/SaveSlot.h"

namespace TavrelGame::GameShuvel {

class AbilityManager;
class Inventory;

// Owns the player record: level and experience by a fixed curve, the wallet,
// the statistics (kept up to date from the hub's change events) and the
// fields other features store here. Saved as "PlayerDB.bin" after every
// experience gain (in the background) and on every save of the game.
class Player : public engine::Component {
public:
    static constexpr const char* SAVE_FILE_NAME = "PlayerDB.bin";
    // A record is a few hundred bytes; anything near this is not one.
    static constexpr size_t MAX_FILE_BYTES = size_t(64) << 10;

    // The inventory beside the player, set with the scene.
    engine::Ref<Inventory> m_inventory;

    static Player* Instance();
    AbilityManager* m_playerAbility() const;

    // Null until Load has run.
    PlayerData* m_playerData() { return m_record ? &*m_record : nullptr; }
    const PlayerData* m_playerData() const { return m_record ? &*m_record : nullptr; }
    int m_level() const { return m_record ? m_record->level : 0; }
    int m_expSum() const { return m_record ? m_record->expSum : 0; }
    int m_curLevelExp() const { return m_record ? m_record->curLevelExp : 0; }
    int m_nextLevelRequiredExp() const { return m_nextLevelExp; }
    bool m_isAdRemoved() const { return m_record && m_record->removeAd; }
    bool IsNoAdMode() const { return false; }
    Inventory* GetInventory() const;

    // Adds experience, levelling up as often as it suffices; raises a level-up
    // per level gained, then the experience change; saves in the background.
    // True when the level changed.
    bool AddExp(int exp);
    // Experience needed to complete the level before `level` (a level of 0 or less counts as 1).
    static int GetLevelRequireExp(int level);

    // Counts a prize among the prizes collected; called with the group of every item collected with reward.
    void StatisticCollectedGameItem(GameItemGroup itemGroup);

    // Starts from `data` as if it had been loaded (the inventory and abilities are not touched).
    void SetRecord(const PlayerData& data);

    // Reads the player file (or, on a first start or when it is damaged beyond
    // its ".old" copy, the authored default record), then the inventory file
    // and the ability levels. Called once at app start.
    void Load();
    // Writes the inventory file, then the record. The record's text is taken
    // here, on the calling thread; with `async` it is written in the background
    // (see SaveSlot: in order, overtaken snapshots dropped, a burst written
    // once), without it at once.
    void Save(bool async);
    // Blocks until every background write of the record queued so far has finished.
    void WaitSave();
    std::string SaveFilePath() const;

    // Hub handlers.
    void OnInventoryItemChange(VirtualItemType type, int lastValue, int newValue,
                               InventoryItemReasonType reason);
    void OnInventoryItemChanged(const std::string& name, int lastValue, int newValue,
                                InventoryItemReasonType reason);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SaveSlot m_save;
    std::optional<PlayerData> m_record;
    int m_nextLevelExp = 0;
    bool m_subscribed = false;
};

}  // namespace TavrelGame::GameShuvel
