/*
 * Turns the named events of a skeleton animation into two replaceable callbacks. Start installs
 * the listener, so events from a play begun earlier do not reach them.
 */
#include "game/features/UIRandGiftboxAnimControler.h"

#include "engine/anim/SkeletonAnimation.h"

namespace TavrelGame::GameShuvel::Spin {

void UIRandGiftboxAnimControler::Start() {
    engine::SkeletonAnimation* animation = m_animation.Get();
    if (!animation) return;
    engine::Ref<UIRandGiftboxAnimControler> self(this);
    animation->SetEventListener([self](const engine::SkeletonEvent& event) {
        UIRandGiftboxAnimControler* box = self.Get();
        // The listener holds a Ref, so an event that arrives after this component is destroyed is
        // ignored.
        if (!box) return;
        // Copies: a handler may set the next play's callbacks.
        if (event.name == box->m_openEventName) {
            if (auto opened = box->m_onGiftboxOpenedEvent) opened();
        } else if (event.name == box->m_closeEventName) {
            if (auto closed = box->m_onGiftboxClosedEvent) closed();
        }
    });
}

void UIRandGiftboxAnimControler::PlayOpenAnim(std::function<void()> onCompleted) {
    // Without an animation nothing plays and onCompleted is never called.
    if (engine::SkeletonAnimation* animation = m_animation.Get())
        animation->Play(0, m_startOpenAnimationName, false, std::move(onCompleted));
}

}  // namespace TavrelGame::GameShuvel::Spin
