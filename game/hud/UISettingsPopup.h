#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace TavrelGame::UI::InOut {
class UIInOutAnimation;
struct InOutAnimationSetInfo;
}  // namespace TavrelGame::UI::InOut

namespace TavrelGame::GameShuvel::Popup {

// The settings popup: the music and sound switches (kept between runs by the
// audio manager), the page that tells how the game works, the rating page
// and the leaderboard. Sits on the popup's node, beside its UIPopup.
class UISettingsPopup : public engine::Component {
public:
    engine::Ref<engine::Button> m_quitButton;
    engine::Ref<engine::Toggle> m_musicToggle;
    engine::Ref<engine::Toggle> m_soundToggle;
    engine::Ref<engine::Button> m_specificationButton;
    engine::Ref<engine::Button> m_rateButton;
    engine::Ref<engine::Button> m_rankButton;

    // The switches show what is stored: on while the music (the sound) is not muted.
    void UpdateFromSettings();

    void OnQuitClick();
    void OnMusicToggle(bool on);
    void OnSoundToggle(bool on);
    void OnSpecificationClick();
    void OnRateClick();
    void OnRankClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMainInComplete(UI::InOut::InOutAnimationSetInfo& set, bool instant);

    engine::Ref<UI::InOut::UIInOutAnimation> m_mainIn;
    std::vector<engine::Ref<engine::Button>> m_boundButtons;
    std::vector<engine::UIEvent<>::ListenerId> m_buttonListeners;
    engine::UIEvent<bool>::ListenerId m_musicListener = 0, m_soundListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Popup
