#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel::Prize {

class PrizeModelViewSetup;

// Tilts the prize models with the device: the reading taken when the panel
// opened is the rest position, and tipping the phone away from it turns
// every model holder of every view, up to 60 degrees each way, easing
// towards the new angle. On the desktop the arrow keys tip it.
class PrizeModelRotater : public engine::Component {
public:
    static constexpr float MAX_ANGLE = 60;
    static constexpr float FOLLOW_RATE = 10;  // per second of frame time

    engine::Vector3 m_defaultValue;  // the reading taken as rest
    engine::Vector3 m_deltaValue;
    engine::Vector3 m_lastValue;
    engine::Quaternion m_curModelRotation = engine::Quaternion::Identity();
    engine::Ref<engine::Node> m_transform;
    engine::Ref<PrizeModelViewSetup> m_prizeModelViewSetup;

    // The current reading becomes the rest position, and the models stand straight.
    void ResetValue();
    // The turn a reading this far from rest asks for.
    static engine::Quaternion TargetRotation(const engine::Vector3& delta);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace TavrelGame::GameShuvel::Prize
