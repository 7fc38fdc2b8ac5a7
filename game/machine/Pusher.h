#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class Rigidbody;
}

namespace TavrelGame::GameShuvel {

// The block that slides back and forth at the back of the table and shoves
// the heap towards the front edge. It moves one step per physics step, by
// position, and stands still while a popup or panel covers the table.
class Pusher : public engine::Component {
public:
    static constexpr float SPEED = 0.65f;  // units per second
    static constexpr const char* STATE_SECTION = "pusher";

    // The two ends of the travel, in world space.
    engine::Vector3 _startPosition;
    engine::Vector3 _targetPosition;
    // Moved by position (kinematic); the node's own body when not set.
    engine::Ref<engine::Rigidbody> m_rigidbody;

    void StartAnim();
    void StopAnim();
    bool IsRunning() const { return _motion.IsValid(); }
    // True while travelling towards _targetPosition.
    bool m_isToTarget() const { return _isToTarget; }

    // The machine file's pusher fields.
    void OnSaveData(engine::Vector3& pusherPosition, bool& isPusherToTarget) const;
    void OnRestoreData(const engine::Vector3& pusherPosition, bool isPusherToTarget);
    // Where the body is now.
    engine::Vector3 GetPosition() const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine Motion();

    bool _isToTarget = false;
    // Advanced by hand once per physics step, not by the frame scheduler.
    engine::Routine _motion;
};

}  // namespace TavrelGame::GameShuvel
