/*
 * Takes one banner through arriving, resting and leaving, reading the phase from the node's active
 * flag and the animation rather than from a state variable. A _curTime of 0 means the timeout is
 * not armed: PlayAnim and StopAnim reset it, and Update arms it once the banner rests, counts it
 * down and then calls StopAnim.
 */
#include "game/hud/PraisePopup.h"

#include "engine/core/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UIInOutAnimation.h"

namespace TavrelGame::GameShuvel {

using UI::InOut::UIAnimationType;

void PraisePopup::Start() {
    _curTime = 0;
    GetNode()->SetActive(false);
}

bool PraisePopup::m_isPlaying() const {
    return GetNode()->ActiveSelf();
}

bool PraisePopup::m_isLeaving() const {
    UI::InOut::UIInOutAnimation* animation = _animation.Get();
    return m_isPlaying() && animation && animation->IsAnimating(UIAnimationType::Out);
}

void PraisePopup::PlayAnim() {
    if (m_isPlaying() && !m_isLeaving()) {
        // Stays up; the timeout starts again once it has arrived.
        _curTime = 0;
        if (engine::Node* punched = m_punchTarget.Get()) {
            // The earlier punch is ended before the next begins, so that two never pull on the
            // same scale at once.
            engine::Tweens::Kill(punched, true);
            engine::Tweens::PunchScale(punched, {PUNCH, PUNCH, 0}, PUNCH_SECONDS, 6).SetUpdate(true);
        }
        return;
    }
    _curTime = 0;
    UI::InOut::UIInOutAnimation* animation = _animation.Get();
    if (animation && animation->IsAnimationEnable(UIAnimationType::In)) {
        // From the start: a banner caught leaving comes back from its off-state.
        animation->StopAllAnimation(false);
        animation->PlayAnimation(UIAnimationType::In, false);
    } else {
        GetNode()->SetActive(true);
    }
}

void PraisePopup::StopAnim() {
    if (!m_isPlaying() || m_isLeaving()) return;
    _curTime = 0;
    UI::InOut::UIInOutAnimation* animation = _animation.Get();
    // m_isPlaying reads the node's active flag, so a banner whose Out motion does not switch the
    // node off would still count as showing; it is switched off directly instead.
    if (animation && animation->IsAnimationEnable(UIAnimationType::Out) && animation->m_disableOnOut)
        animation->PlayAnimation(UIAnimationType::Out, false);
    else
        GetNode()->SetActive(false);
}

void PraisePopup::Update() {
    if (!m_autoDismiss || m_isLeaving()) return;
    UI::InOut::UIInOutAnimation* animation = _animation.Get();
    bool arriving = animation && animation->IsAnimating(UIAnimationType::In);
    if (arriving) return;
    // The first resting frame only loads the timeout. With 1.5 s and frames of 0.5 s, the next
    // three frames leave 1.0, 0.5 and 0, and the last of them dismisses the banner.
    if (_curTime <= 0) {
        _curTime = m_timeout;
        return;
    }
    // Real time, as the banner's motions run: it leaves on time even while the game stands still.
    _curTime -= engine::Time::UnscaledDeltaTime();
    if (_curTime <= 0) {
        _curTime = 0;
        StopAnim();
    }
}

}  // namespace TavrelGame::GameShuvel
