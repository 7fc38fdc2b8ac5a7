#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
}

namespace TavrelGame::UI::InOut {
class UIInOutAnimation;
struct InOutAnimationSetInfo;
}  // namespace TavrelGame::UI::InOut

namespace TavrelGame::GameShuvel::Popup {

// The free-coin (or free-gem) popup: its collect button plays a rewarded
// video, and the plugin's word that the video was watched pays 6 coins (or 3
// gems), starts that button's cool-down and closes the popup. Only the popup
// that is open listens for the word, so a video that ends after it closed, or
// one that never reports back, pays nothing.
class UIFreeAdPopup : public engine::Component {
public:
    static constexpr int COINS = 6;
    static constexpr int GEMS = 3;
    static constexpr const char* COMPLETED_MESSAGE = "FreeCoinPopup:ads video play completed called";

    // --- set with the scene ---
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonCollect;
    bool m_isGem = false;

    // The video was watched: the reward, the cool-down, the sound and the flight to the counter.
    void OnVideoCompleted();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCollectClick();
    void OnMainIn(UI::InOut::InOutAnimationSetInfo& set, bool instant);

    engine::Ref<UI::InOut::UIInOutAnimation> m_main;
    UI::ClickBindings m_clicks;
};

}  // namespace TavrelGame::GameShuvel::Popup
