#include "game/content/screens/WheelPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/time/Time.h"

namespace TavrelGame::GameShuvel {

void WheelPointer::LateUpdate() {
    const engine::Node* wheel = m_wheel.Get();
    if (!wheel) return;
    float angle = wheel->GetLocalEulerAngles().z;
    int sector = static_cast<int>(std::floor((angle + m_slotAngle / 2) / m_slotAngle));
    if (sector != m_lastSector) {
        m_lastSector = sector;
        m_kick = 1;
    }
    m_kick = std::max(0.0f, m_kick - engine::Time::UnscaledDeltaTime() * m_returnSpeed);
    // The pegs drag the tip along with the clockwise wheel; the pointer hangs from its top.
    GetNode()->SetLocalEulerAngles({0, 0, m_kickAngle * m_kick * m_kick});
}

}  // namespace TavrelGame::GameShuvel
