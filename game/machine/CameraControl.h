#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Routine.h"
#include "game/framework/Event.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// Moves the camera to the pose of a marker node, at once or by a glide that
// closes a share of the remaining way every frame, and tells when it arrived.
class CameraControl : public engine::Component {
public:
    // Within this distance of the marker (and its angles within SNAP_ANGLE degrees)
    // the glide snaps onto it: the exponential approach would never get there.
    static constexpr float SNAP_DISTANCE = 0.1f;
    static constexpr float SNAP_ANGLE = 1.0f;
    // Share of the remaining way per second.
    static constexpr float GLIDE_RATE = 2.0f;

    void SetCamera(engine::Camera* camera);
    // Also for a rig without a Camera component (tests, a render-to-texture rig).
    void SetCameraNode(engine::Node* cameraNode);

    void MoveCameraTo(engine::Node* target, bool hasAnim);
    void MoveCameraToWithNoAnim(engine::Node* target);

    bool m_isMovingCamera() const { return _isMovingCamera; }
    engine::Node* m_cameraTr() const { return _cameraTr.Get(); }
    engine::Node* m_curTargetTr() const { return _curTargetTr.Get(); }

    // Raised when the camera has reached its marker.
    Event<> m_onFocusCompleteEvent;

    // Linear interpolation of the four components, normalised, taken the short way round.
    static engine::Quaternion LerpRotation(const engine::Quaternion& a, const engine::Quaternion& b, float t);
    // The distance of two rotations' Euler angles, each angle compared the short way round.
    static float EulerDistance(const engine::Quaternion& a, const engine::Quaternion& b);

protected:
    void OnDisable() override;

private:
    engine::Routine Glide();

    engine::Ref<engine::Node> _cameraTr;
    engine::Ref<engine::Node> _curTargetTr;
    bool _isMovingCamera = false;
    engine::RoutineHandle _glide;
};

}  // namespace TavrelGame::GameShuvel
