/*
 * Forwards the press of its button to m_onClickEvent and plays or stops the sparkles round it. The
 * click is bound on the first enable that finds a button and stays bound until OnDestroy.
 */
#include "game/hud/HudButton.h"

#include "engine/gui/Button.h"
#include "engine/gui/UIParticles.h"

namespace TavrelGame::GameShuvel {

void HudButton::OnEnable() {
    // Enabling can happen many times; without this check each one would add another listener.
    if (m_boundButton) return;
    engine::Button* button = m_button.Get();
    if (!button) return;
    engine::Ref<HudButton> self(this);
    m_clickListener = button->OnClick().AddListener([self] {
        if (HudButton* hud = self.Get()) hud->OnButtonClick();
    });
    m_boundButton = button;
}

void HudButton::OnDestroy() {
    if (engine::Button* button = m_boundButton.Get()) button->OnClick().RemoveListener(m_clickListener);
    m_boundButton = nullptr;
}

void HudButton::OnButtonClick() {
    // The sparkles stop before the event goes out, so a subscriber that starts them again has the
    // last word.
    if (m_dismissParticleOnClick) StopEffect();
    m_onClickEvent.Raise(this);
}

void HudButton::PlayEffect() {
    if (engine::UIParticles* particle = m_particle.Get()) particle->Play();
}

void HudButton::StopEffect() {
    if (engine::UIParticles* particle = m_particle.Get()) particle->Stop();
}

bool HudButton::IsEffectPlaying() const {
    const engine::UIParticles* particle = m_particle.Get();
    return particle && particle->IsPlaying();
}

}  // namespace TavrelGame::GameShuvel
