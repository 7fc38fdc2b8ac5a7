/*
 * Drives the box and finger skeletons as a small state machine. PlayInitAnim starts a clip, and
 * the complete listener uses the name of the finished clip to choose what follows. The box button
 * and the finger are switched on together with the idle loop, and off again when a new entry or
 * the opening begins. PlayOpenAnim ends the cycle by hiding the box, which the next PlayInitAnim
 * shows again.
 */
#include "game/hud/UIGiftboxAnimControler.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"

namespace TavrelGame::GameShuvel::Popup {

void UIGiftboxAnimControler::Awake() {
    m_clicks.Bind(m_giftboxBtn, this, &UIGiftboxAnimControler::OnBoxClick);
    if (engine::SkeletonAnimation* animation = m_animation.Get()) {
        engine::Ref<UIGiftboxAnimControler> self(this);
        // The listener holds a ref, not this, and OnDestroy also removes it from the skeleton.
        animation->SetCompleteListener([self](int, std::string_view name) {
            if (UIGiftboxAnimControler* box = self.Get()) box->OnAnimationComplete(name);
        });
    }
}

void UIGiftboxAnimControler::OnDestroy() {
    m_clicks.Clear();
    if (engine::SkeletonAnimation* animation = m_animation.Get()) animation->SetCompleteListener(nullptr);
}

void UIGiftboxAnimControler::OnBoxClick() {
    m_onGiftboxClickedEvent.Raise();
}

void UIGiftboxAnimControler::SetBoxInteractable(bool interactable) {
    if (engine::Button* button = m_giftboxBtn.Get()) button->SetInteractable(interactable);
}

bool UIGiftboxAnimControler::IsFingerShown() const {
    const engine::SkeletonAnimation* finger = m_fingerAnim.Get();
    return finger && finger->GetNode()->ActiveSelf();
}

void UIGiftboxAnimControler::ShowFinger(bool shown) {
    engine::SkeletonAnimation* finger = m_fingerAnim.Get();
    if (!finger) return;
    finger->GetNode()->SetActive(shown);
    if (shown) finger->Play(0, m_fingerAnimationName, true);
}

// isLocked wins over isFistUnlock. With (false, true) the unlock clip plays once and the box
// cannot be tapped until OnAnimationComplete sees it end; with (false, false) the box goes
// straight to its idle loop and can be tapped at once.
void UIGiftboxAnimControler::PlayInitAnim(bool isLocked, bool isFistUnlock) {
    SetBoxInteractable(false);
    ShowFinger(false);
    engine::SkeletonAnimation* animation = m_animation.Get();
    if (!animation) return;
    // PlayOpenAnim left the node inactive if the box was opened in an earlier showing.
    animation->GetNode()->SetActive(true);
    if (isLocked) {
        animation->Play(0, m_entryLuckAnimationName, false);
    } else if (isFistUnlock) {
        animation->Play(0, m_startUnLuckAnimationName, false);
    } else {
        SetBoxInteractable(true);
        ShowFinger(true);
        animation->Play(0, m_idleAnimationName, true);
    }
}

// Just the two entry clips have a follow-up. Other names, such as the loops and the opening clip,
// change nothing here; the opening has its own callback.
void UIGiftboxAnimControler::OnAnimationComplete(std::string_view name) {
    engine::SkeletonAnimation* animation = m_animation.Get();
    if (!animation) return;
    if (name == m_entryLuckAnimationName) {
        animation->Play(0, m_luckedAnimationName, true);
    } else if (name == m_startUnLuckAnimationName) {
        animation->Play(0, m_idleAnimationName, true);
        SetBoxInteractable(true);
        ShowFinger(true);
    }
}

void UIGiftboxAnimControler::PlayOpenAnim(std::function<void()> onCompleted) {
    engine::SkeletonAnimation* animation = m_animation.Get();
    // A box opens once a showing: no second tap while it bursts.
    SetBoxInteractable(false);
    ShowFinger(false);
    if (!animation) {
        // With no skeleton to wait for, the callback runs before this method returns, so callers
        // must have their state ready beforehand.
        if (onCompleted) onCompleted();
        return;
    }
    engine::Ref<UIGiftboxAnimControler> self(this);
    animation->Play(0, m_startOpenAnimationName, false, [self, onCompleted] {
        // The caller is told first, even if this component is gone by then; the ref is checked
        // only for hiding the box and finger.
        if (onCompleted) onCompleted();
        UIGiftboxAnimControler* box = self.Get();
        if (!box) return;
        if (engine::SkeletonAnimation* a = box->m_animation.Get()) a->GetNode()->SetActive(false);
        box->ShowFinger(false);
    });
}

}  // namespace TavrelGame::GameShuvel::Popup
