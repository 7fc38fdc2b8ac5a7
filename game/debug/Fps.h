#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

namespace TavrelGame::GameShuvel::DebugBuild {

// The frame-rate counter: the average rate over each interval, coloured by
// how smooth it is.
class Fps : public engine::Component {
public:
    static constexpr engine::Color SLOW = engine::Color::FromHex(0xff3b3b);
    static constexpr engine::Color CHOPPY = engine::Color::FromHex(0xffd23b);
    static constexpr engine::Color SMOOTH = engine::Color::FromHex(0x4cd26b);

    float updateInterval = 0.5f;

    // The last rate shown; 0 before the first interval ends.
    float m_fps() const { return m_shown; }
    static std::string Format(float fps);
    static engine::Color ColorFor(float fps);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> m_text;
    float m_accum = 0;  // frame time summed over the interval
    int m_frames = 0;
    float m_shown = 0;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
