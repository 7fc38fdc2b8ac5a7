/*
 * Turns a node a little on each fixed step while startAnim is set, and stops and reports once a
 * positive duration has run out.
 */
#include "game/features/SpinAnim.h"

#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace TavrelGame::GameShuvel::Spin {

void SpinAnim::Start() {
    if (!isAwakePlay) return;
    rotationVector = {0, 0, 0.45f};
    reverseRotate = false;
    startAnim = true;
}

void SpinAnim::FixedUpdate() {
    if (!startAnim) return;
    float dt = engine::Time::FixedDeltaTime();
    float sign = reverseRotate ? -1.0f : 1.0f;
    // With the defaults, a step of 0.02 seconds turns 0.45 x 300 x 0.02 = 2.7 degrees about z.
    engine::Vector3 turn = rotationVector * (dt * sign * static_cast<float>(rotationSpeed));
    engine::Node* node = GetNode();
    node->SetLocalRotation(node->GetLocalRotation() * engine::Quaternion::Euler(turn));
    if (durationTime <= 0) return;
    curDeltaTime += dt;
    if (curDeltaTime < durationTime) return;
    // Reset before the callback, so that OnCompleted can start another run.
    curDeltaTime = 0;
    startAnim = false;
    if (OnCompleted) OnCompleted();
}

}  // namespace TavrelGame::GameShuvel::Spin
