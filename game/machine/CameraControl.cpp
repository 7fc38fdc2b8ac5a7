/*
 * Brings the camera node onto a marker's pose, either in one call or through the Glide coroutine.
 * A move completed by either path raises the focus event. The glide reads the marker's pose again
 * on each frame, so it follows a marker that moves. _isMovingCamera is the shared switch: an
 * instant move clears it, and a glide still running then ends at its next step.
 */
#include "game/machine/CameraControl.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace TavrelGame::GameShuvel {

void CameraControl::SetCamera(engine::Camera* camera) {
    SetCameraNode(camera ? camera->GetNode() : nullptr);
}

void CameraControl::SetCameraNode(engine::Node* cameraNode) {
    _cameraTr = cameraNode;
}

void CameraControl::MoveCameraTo(engine::Node* target, bool hasAnim) {
    if (!hasAnim) {
        MoveCameraToWithNoAnim(target);
        return;
    }
    if (!target || !_cameraTr) {
        engine::Log::Warning("CameraControl: no camera or no target to move to");
        return;
    }
    _curTargetTr = target;
    // One glide at a time: a new target replaces the old one's routine.
    if (_glide.IsValid()) StopRoutine(_glide);
    _isMovingCamera = true;
    _glide = StartRoutine(Glide());
}

void CameraControl::MoveCameraToWithNoAnim(engine::Node* target) {
    if (!target || !_cameraTr) {
        engine::Log::Warning("CameraControl: no camera or no target to move to");
        return;
    }
    _curTargetTr = target;
    _cameraTr->SetPositionAndRotation(target->GetPosition(), target->GetRotation());
    m_onFocusCompleteEvent.Raise();
    _isMovingCamera = false;
}

engine::Routine CameraControl::Glide() {
    co_yield engine::Wait::Frame();
    for (;;) {
        // Looked up anew after every wait, because either node may have been destroyed in between.
        engine::Node* camera = _cameraTr.Get();
        engine::Node* target = _curTargetTr.Get();
        if (!_isMovingCamera || !camera || !target) break;
        // At 60 frames a second t is 2/60, about 0.033, so a distance of 10 shrinks to about 9.67
        // in one frame.
        float t = GLIDE_RATE * engine::Time::DeltaTime();
        engine::Vector3 targetPos = target->GetPosition();
        engine::Quaternion targetRot = target->GetRotation();
        engine::Vector3 pos = engine::Vector3::Lerp(camera->GetPosition(), targetPos, t);
        engine::Quaternion rot = LerpRotation(camera->GetRotation(), targetRot, t);
        // Both limits must hold: a camera 0.05 away but still 5 degrees off goes on gliding.
        if (engine::Vector3::Distance(pos, targetPos) < SNAP_DISTANCE &&
            EulerDistance(rot, targetRot) < SNAP_ANGLE) {
            camera->SetPositionAndRotation(targetPos, targetRot);
            m_onFocusCompleteEvent.Raise();
            _isMovingCamera = false;
            break;
        }
        camera->SetPositionAndRotation(pos, rot);
        co_yield engine::Wait::Frame();
    }
    // Clears the handle when the loop ends, so the next MoveCameraTo finds no old glide to stop.
    _glide = {};
}

void CameraControl::OnDisable() {
    // A disabled node stops its routines; a glide cut short is no glide under way.
    _glide = {};
    _isMovingCamera = false;
}

engine::Quaternion CameraControl::LerpRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float t) {
    t = engine::Mathf::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping b on a negative dot product
    // picks the nearer one.
    float sign = engine::Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    engine::Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                         a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    // Blending the components shortens the result: halfway between two perpendicular unit
    // quaternions the length is about 0.707.
    return q.Normalized();
}

float CameraControl::EulerDistance(const engine::Quaternion& a, const engine::Quaternion& b) {
    // Plain subtraction would put 359 and 1 degrees 358 apart; DeltaAngle makes it 2.
    engine::Vector3 ea = a.EulerAngles(), eb = b.EulerAngles();
    float dx = engine::Mathf::DeltaAngle(ea.x, eb.x);
    float dy = engine::Mathf::DeltaAngle(ea.y, eb.y);
    float dz = engine::Mathf::DeltaAngle(ea.z, eb.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace TavrelGame::GameShuvel
