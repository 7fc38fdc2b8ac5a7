/*
 * Turns show and hide into one boolean on the animator, addressed by a hash computed once and
 * kept.
 */
#include "game/hud/MainHudAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel {

void MainHudAnimation::OnEnable() {
    if (m_hashed) return;
    m_isShowHash = engine::Animator::StringToHash(IS_SHOW);
    m_hashed = true;
}

void MainHudAnimation::Show() {
    SetShown(true);
}

void MainHudAnimation::Hide(bool /*instant*/) {
    SetShown(false);
}

void MainHudAnimation::SetShown(bool shown) {
    engine::Animator* animator = m_animator.Get();
    if (!animator) {
        engine::Log::Warning("MainHudAnimation: no animator to play");
        return;
    }
    // Show or Hide may come before the first enable, when the hash is still 0.
    if (!m_hashed) OnEnable();
    animator->SetBool(m_isShowHash, shown);
}

}  // namespace TavrelGame::GameShuvel
