#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace TavrelGame {

// The word on the loading screen: "Loading", then one, two and three dots,
// and again, each for 0.25 s, for as long as the component is enabled.
class LoadingAnimation : public engine::Component {
public:
    static constexpr float STEP = 0.25f;

    engine::Ref<engine::Text> m_text;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Animate();
    engine::RoutineHandle m_routine;
};

}  // namespace TavrelGame
