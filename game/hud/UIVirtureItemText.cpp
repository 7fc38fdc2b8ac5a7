/*
 * Shows one wallet value as plain digits. Enabling reads the current value once; after that the
 * change event supplies each new value until the component is disabled.
 */
#include "game/hud/UIVirtureItemText.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Text.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel {

void UIVirtureItemText::Awake() {
    m_text = GetNode()->GetComponent<engine::Text>();
}

void UIVirtureItemText::OnEnable() {
    // Subscribed before the state check, so a text enabled too early for the first reading still
    // picks up the next change.
    GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &UIVirtureItemText::OnVirtualItemChanged);
    // Before play begins the wallet is not the player's yet.
    const GameState* state = Finder::FindObjectInCached<GameState>();
    const Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (state && inventory &&
        static_cast<int>(state->m_state()) > static_cast<int>(GameState::State::Initialize))
        Show(inventory->GetVirtualItem(m_itemType));
}

void UIVirtureItemText::OnDisable() {
    GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &UIVirtureItemText::OnVirtualItemChanged);
}

void UIVirtureItemText::OnVirtualItemChanged(VirtualItemType type, int, int newValue,
                                             InventoryItemReasonType) {
    // The event covers other item types too; a gem change, say, must not overwrite a coin text.
    if (type == m_itemType) Show(newValue);
}

void UIVirtureItemText::Show(int count) {
    if (engine::Text* text = m_text.Get()) text->SetText(std::to_string(count));
}

}  // namespace TavrelGame::GameShuvel
