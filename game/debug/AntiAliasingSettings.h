#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Toggle;
}

namespace TavrelGame::GameShuvel::DebugBuild {

// The anti-aliasing level, live: toggle i stands for 2^i samples a pixel.
class AntiAliasingSettings : public engine::Component {
public:
    std::vector<engine::Ref<engine::Toggle>> m_toggles;

    // The toggle that stands for `samples` (2 -> 1, 4 -> 2, 8 -> 3, anything else -> 0).
    static int ToggleForSamples(int samples);
    // The level the toggles ask for: 2^i for the first toggle on, 1 when none is.
    int SamplesFromToggles() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<engine::UIEvent<bool>::ListenerId> m_listeners;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
