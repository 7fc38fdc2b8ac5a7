#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Node;
class RectTransform;
class Text;
class Toggle;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// Makes a toggle look like a phone's switch: a pill that is green and says
// ON with the knob on the right, grey and says OFF with the knob on the left.
// It follows the toggle however its value was set, with or without notice.
class SwitchLook : public engine::Component {
public:
    static constexpr engine::Vector2 SIZE{150, 64};

    // An on/off switch under `parent` at `at`.
    static engine::Toggle* Make(engine::Node* parent, const char* name, engine::Vector2 at);

    engine::Ref<engine::Toggle> m_toggle;
    engine::Ref<engine::UIImage> m_track;
    engine::Ref<engine::RectTransform> m_knob;
    engine::Ref<engine::Text> m_label;
    engine::Color m_onColor = engine::Color::FromHex(0x4cd26b);
    engine::Color m_offColor = engine::Color::FromHex(0x9a93ad);

protected:
    void LateUpdate() override;

private:
    void Show(bool on, bool instant);

    bool m_shown = false;
    bool m_shownOn = false;
};

}  // namespace TavrelGame::GameShuvel
