#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/framework/Event.h"

namespace engine {
class Button;
class UIParticles;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// A HUD button that can draw the eye: sparkles round it play while there is
// something to do with it (a blast to spend, spins to use) and may go when it
// is pressed. Its press reaches the HUD through m_onClickEvent.
class HudButton : public engine::Component {
public:
    // --- set with the scene ---
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::UIParticles> m_particle;
    bool m_dismissParticleOnClick = false;

    Event<HudButton*> m_onClickEvent;

    void PlayEffect();
    void StopEffect();
    bool IsEffectPlaying() const;

protected:
    // Binds the button's click, when first enabled.
    void OnEnable() override;
    void OnDestroy() override;
    virtual void OnButtonClick();

private:
    engine::Ref<engine::Button> m_boundButton;
    engine::UIEvent<>::ListenerId m_clickListener = 0;
};

}  // namespace TavrelGame::GameShuvel
