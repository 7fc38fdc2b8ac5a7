#pragma once
#include "game/hud/HudButton.h"

namespace engine {
class Text;
}

namespace TavrelGame::GameShuvel {

// The spin button, with the badge that counts the spins held.
class SpinHudButton : public HudButton {
public:
    engine::Ref<engine::Text> m_textCount;  // set with the scene
};

}  // namespace TavrelGame::GameShuvel
