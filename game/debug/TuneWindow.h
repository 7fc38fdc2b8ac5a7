#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Button;
class Light;
class Node;
class Slider;
}  // namespace engine

namespace TavrelGame::GameShuvel::DebugBuild {

// The testers' tuning window: the sun's strength on a slider, and whatever
// other tuning widgets the build puts inside it. Hidden until the HUD's
// tuning button opens it.
class TuneWindow : public engine::Component {
public:
    engine::Ref<engine::Light> m_sun;
    engine::Ref<engine::Node> m_sunTr;
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Slider> m_sunIntensitySlider;

    // The scene's window, hidden or shown; none when the build has none.
    static TuneWindow* Instance() { return s_instance.Get(); }
    void Show();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<TuneWindow> s_instance;
    engine::UIEvent<float>::ListenerId m_sliderListener = 0;
    engine::UIEvent<>::ListenerId m_quitListener = 0;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
