#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::DebugBuild {

// Shows a slider's value beside it, with four decimals.
class SliderToText : public engine::Component {
public:
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::Slider> m_slider;

    // At least one whole digit and four decimals ("0.5000", "-12.2500").
    static std::string Format(float v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Show(float v);
    engine::UIEvent<float>::ListenerId m_listener = 0;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
