/*
 * Ties the start button to the wheel and the player's spin count. Enabling sets the wheel up and
 * hooks both callbacks; a press checks the wheel and the count, starts the turn and takes one
 * spin. The wheel's end-of-play callback then reads the count again to settle whether the button
 * stays on.
 */
#include "game/features/LuckyRollPanel.h"

#include "engine/gui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/LuckyRoll.h"
#include "game/features/WrapItem.h"
#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel::Spin {

namespace {

Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}

}  // namespace

void LuckyRollPanel::OnEnable() {
    // Every enabling sets the wheel up again: the spin-win ability may have grown since.
    _isStarted = true;
    InitData();
}

void LuckyRollPanel::InitData() {
    LuckyRoll* roll = m_luckyRoll.Get();
    bool ready = roll && roll->Init(false);
    engine::Ref<LuckyRollPanel> self(this);
    // Assigned anew at every enabling, which replaces the old callback instead of adding a second.
    if (roll)
        roll->OnRollAnimCompleted = [self] {
            if (LuckyRollPanel* panel = self.Get()) panel->OnRollAnimCompleted();
        };
    engine::Button* button = m_startRollBtn.Get();
    if (!button) return;
    button->SetInteractable(ready);
    if (m_wiredButton.Get() == button) return;  // bound once: a second binding would spin twice a press
    m_wiredButton = button;
    m_clickListener = button->OnClick().AddListener([self] {
        if (LuckyRollPanel* panel = self.Get()) panel->OnSpinClicked();
    });
}

void LuckyRollPanel::OnDestroy() {
    // The listener id belongs to the button it was added to, hence m_wiredButton and not
    // m_startRollBtn, which other code can reassign.
    if (engine::Button* button = m_wiredButton.Get()) button->OnClick().RemoveListener(m_clickListener);
}

void LuckyRollPanel::OnSpinClicked() {
    LuckyRoll* roll = m_luckyRoll.Get();
    if (!roll || roll->isRolling()) return;
    Inventory* inventory = TheInventory();
    // A press with no spin left (the button should already be off) turns nothing and charges nothing.
    if (!inventory || inventory->GetVirtualItem(VirtualItemType::Spin) <= 0) return;
    roll->OnStartSpin();
    // The spin is charged only once the wheel reports that it turns, so a start that did not take
    // costs nothing.
    if (!roll->isRolling()) return;
    inventory->ChangeVirtualItem(VirtualItemType::Spin, -1, InventoryItemReasonType::Draw);
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::Spin, GetNode());
}

void LuckyRollPanel::OnRollAnimCompleted() {
    // Having no inventory counts as 0 spins: the button goes off and the event is raised.
    Inventory* inventory = TheInventory();
    int spins = inventory ? inventory->GetVirtualItem(VirtualItemType::Spin) : 0;
    if (engine::Button* button = m_startRollBtn.Get()) button->SetInteractable(spins > 0);
    if (spins <= 0) m_onSpinNotEnoughtToBuyEvent.Raise();
}

}  // namespace TavrelGame::GameShuvel::Spin
