/*
 * Fills the treasure tab from the inventory and the player's record, once on enabling and again at
 * every virtual item change until it is disabled. Every redraw reads all values afresh, so the
 * event's arguments are not needed.
 */
#include "game/hud/TreasureTab.h"

#include <string>

#include "engine/gui/Text.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"

namespace TavrelGame::GameShuvel::UIPanel {

namespace {

// Skips a text that is not set, which lets a template leave out any of the fields.
void Show(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
}

}  // namespace

void TreasureTab::OnEnable() {
    GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &TreasureTab::OnVirtualItemChanged);
    Refresh();
}

void TreasureTab::OnDisable() {
    GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &TreasureTab::OnVirtualItemChanged);
}

void TreasureTab::OnVirtualItemChanged(VirtualItemType, int, int, InventoryItemReasonType) {
    // The level and the records are reread here too, but a change to them alone does not bring
    // this call.
    Refresh();
}

void TreasureTab::Refresh() {
    const Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    const PlayerData* record = player ? player->m_playerData() : nullptr;
    if (inventory) {
        Show(m_coinText, inventory->GetVirtualItem(VirtualItemType::Coin));
        Show(m_gemText, inventory->GetVirtualItem(VirtualItemType::Gem));
        Show(m_spinText, inventory->GetVirtualItem(VirtualItemType::Spin));
    }
    // Wallet and record are checked separately: without a record the wallet texts are still
    // updated and the rest keep what they showed.
    if (!record) return;
    Show(m_levelText, record->level);
    Show(m_coinsWonText, record->coinFromCollected);
    Show(m_gemsWonText, record->gemFromCollected);
    Show(m_prizesCollectedText, record->prizeCollectedCount);
    Show(m_lostText, record->gameItemInWaterCount);
}

}  // namespace TavrelGame::GameShuvel::UIPanel
