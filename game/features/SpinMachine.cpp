/*
 * Opens and closes the prize wheel through one animator flag and pays out the stored wins when the
 * player leaves. Show activates the node and sets the flag, Hide clears it, and Update deactivates
 * the node once the closed state is reached. The state queries read the animator and keep no copy,
 * so they follow the animation itself. While enabled, the machine listens for item changes to
 * refresh the spin count and for the roll panel running out of spins.
 */
#include "game/features/SpinMachine.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/LuckyRoll.h"
#include "game/features/LuckyRollPanel.h"
#include "game/features/SpinHelper.h"
#include "game/platform/AdvertisementPolicy.h"

namespace TavrelGame::GameShuvel::Spin {

void SpinMachine::Awake() {
    m_rectTransform = engine::RectTransform::Of(GetNode());
    m_hashIdOpen = engine::Animator::StringToHash(OPEN);
    if (engine::Animator* animator = m_animator.Get()) animator->SetBool(m_hashIdOpen, false);
    m_hashIdOpening = engine::Animator::StringToHash("Opening");
    m_hashIdOpened = engine::Animator::StringToHash("Opened");
    m_hashIdClosing = engine::Animator::StringToHash("Closing");
    m_hashIdClosed = engine::Animator::StringToHash("Closed");
    m_hashIdClosedToOpening = engine::Animator::StringToHash("Closed -> Opening");
    m_hashIdOpendToClosing = engine::Animator::StringToHash("Opened -> Closing");
    if (engine::RectTransform* rt = m_rectTransform.Get()) {
        engine::Vector2 at = rt->GetAnchoredPosition();
        // Only the horizontal offset is zeroed; the authored height is kept.
        rt->SetAnchoredPosition({0, at.y});
    }
}

void SpinMachine::Start() {
    if (engine::Button* back = m_backButton.Get()) {
        engine::Ref<SpinMachine> self(this);
        m_backListener = back->OnClick().AddListener([self] {
            if (SpinMachine* machine = self.Get()) machine->OnBackClick();
        });
        // Remembers the button that got the listener, so OnDestroy removes it from that one even
        // if m_backButton has changed since.
        m_wiredBack = back;
    }
}

void SpinMachine::OnEnable() {
    // Changes made while the machine was disabled raised no call here, so the count is read
    // afresh.
    ShowSpinCount();
    GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &SpinMachine::OnVirtualItemChanged);
    if (LuckyRollPanel* panel = m_luckRollUI.Get()) {
        panel->m_onSpinNotEnoughtToBuyEvent.Subscribe(this, &SpinMachine::OnSpinNotEnough);
        m_subscribedPanel = panel;
    }
}

void SpinMachine::OnDisable() {
    GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &SpinMachine::OnVirtualItemChanged);
    // Uses the panel recorded in OnEnable, since m_luckRollUI may point to another one by now.
    if (LuckyRollPanel* panel = m_subscribedPanel.Get())
        panel->m_onSpinNotEnoughtToBuyEvent.Unsubscribe(this, &SpinMachine::OnSpinNotEnough);
    m_subscribedPanel = nullptr;
    // Whoever opened the machine subscribes again the next time.
    m_onSpinNotEnoughtToBuyEvent.Clear();
}

void SpinMachine::OnDestroy() {
    if (engine::Button* back = m_wiredBack.Get()) back->OnClick().RemoveListener(m_backListener);
}

void SpinMachine::Update() {
    if (IsClosed()) GetNode()->SetActive(false);
}

bool SpinMachine::Show() {
    // A machine still on its way shut is not closed yet, so a call at that moment is refused.
    if (!IsClosed()) return false;
    GetNode()->SetActive(true);
    if (engine::Animator* animator = m_animator.Get()) animator->SetBool(m_hashIdOpen, true);
    if (auto* policy = Advertisement::AdvertisementPolicy::Instance())
        policy->ShowOnceGameFullAds(FULL_AD_DELAY);
    return true;
}

void SpinMachine::Hide() {
    if (!IsOpened()) return;
    if (engine::Animator* animator = m_animator.Get()) animator->SetBool(m_hashIdOpen, false);
}

bool SpinMachine::IsClosed() const {
    if (!GetNode()->ActiveInHierarchy()) return true;
    const engine::Animator* animator = m_animator.Get();
    // Without an animator the machine counts as closed, so Update switches it off again after a
    // Show.
    if (!animator) return true;
    // Just after Show the animator can still be in its Closed state; testing the flag keeps Update
    // from switching the node off before the opening begins.
    if (animator->GetBool(m_hashIdOpen) || animator->IsInTransition()) return false;
    return animator->GetCurrentStateHash() == m_hashIdClosed;
}

bool SpinMachine::IsOpened() const {
    const engine::Animator* animator = m_animator.Get();
    return animator && !animator->IsInTransition() && animator->GetCurrentStateHash() == m_hashIdOpened;
}

bool SpinMachine::IsClosing() const {
    const engine::Animator* animator = m_animator.Get();
    // The state hash covers Closing itself, and the transition hash covers the blend into it,
    // while the current state can still be Opened.
    return animator &&
           (animator->GetCurrentStateHash() == m_hashIdClosing ||
            (animator->IsInTransition() && animator->GetTransitionHash() == m_hashIdOpendToClosing));
}

bool SpinMachine::IsOpening() const {
    const engine::Animator* animator = m_animator.Get();
    return animator &&
           (animator->GetCurrentStateHash() == m_hashIdOpening ||
            (animator->IsInTransition() && animator->GetTransitionHash() == m_hashIdClosedToOpening));
}

bool SpinMachine::IsRolling() const {
    const LuckyRollPanel* panel = m_luckRollUI.Get();
    const LuckyRoll* roll = panel ? panel->m_luckyRoll.Get() : nullptr;
    return roll && roll->isRolling();
}

void SpinMachine::OnBackClick() {
    // The payout empties the stored list, so a win stored after it would have to wait for the next
    // payout.
    if (IsRolling()) return;
    m_onBackClickEvent.Raise();
    SpinHelper::RewardAllStoredSpinData();
    Hide();
}

void SpinMachine::OnSpinNotEnough() {
    m_onBackClickEvent.Raise();
    SpinHelper::RewardAllStoredSpinData();
    // Has to be raised while the machine is still enabled, because OnDisable clears this event's
    // subscribers.
    m_onSpinNotEnoughtToBuyEvent.Raise();
    Hide();
}

void SpinMachine::ShowSpinCount() {
    Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (engine::Text* text = m_spinCountText.Get(); text && inventory)
        text->SetText(std::to_string(inventory->GetVirtualItem(VirtualItemType::Spin)));
}

void SpinMachine::OnVirtualItemChanged(VirtualItemType type, int, int, InventoryItemReasonType) {
    // The new amount is not taken from the arguments; ShowSpinCount reads it from the inventory,
    // as it does in OnEnable.
    if (type == VirtualItemType::Spin) ShowSpinCount();
}

}  // namespace TavrelGame::GameShuvel::Spin
