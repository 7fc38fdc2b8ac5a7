#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/SfxName.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel::Audio {

// Gives the button on its node a click sound.
class ButtonSound : public engine::Component {
public:
    // Set with the template: any sound from Coin_Collide1 to Btn1.
    SfxName m_soundName = SfxName::Btn1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Ref<engine::Button> m_button;
    uint32_t m_listener = 0;
};

}  // namespace TavrelGame::GameShuvel::Audio
