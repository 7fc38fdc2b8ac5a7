#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace TavrelGame::GameShuvel::Spin {

// A decorative turning light: turns its node by rotationVector x rotationSpeed
// degrees a second (135 about z by default), without end or for durationTime.
class SpinAnim : public engine::Component {
public:
    int rotationSpeed = 300;
    engine::Vector3 rotationVector;
    bool startAnim = false;
    bool reverseRotate = false;
    bool isAwakePlay = true;
    float curDeltaTime = 0;
    std::function<void()> OnCompleted;
    // 0: endless.
    float durationTime = 0;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace TavrelGame::GameShuvel::Spin
