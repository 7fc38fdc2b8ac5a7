#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel::Popup {

// The page that tells a player how the game works, opened from the settings.
// Its pages are authored with the template; its quit button closes it.
class UIGameInfoPopup : public engine::Component {
public:
    engine::Ref<engine::Button> m_buttonQuit;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::UIEvent<>::ListenerId m_quitListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Popup
