#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

// The wheel's pointer flicks aside each time a peg between two slots passes
// under it and falls back, so a turning wheel ticks as it slows.
class WheelPointer : public engine::Component {
public:
    engine::Ref<engine::Node> m_wheel;
    float m_slotAngle = 45;
    // The pointer's turn at a tick, in degrees, and how fast it falls back (per second).
    float m_kickAngle = 22;
    float m_returnSpeed = 7;

protected:
    void LateUpdate() override;

private:
    int m_lastSector = 0;
    float m_kick = 0;
};

}  // namespace TavrelGame::GameShuvel
