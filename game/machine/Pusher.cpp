/*
 * Moves a body back and forth between two points with a coroutine that FixedUpdate advances by
 * hand. StartAnim creates the routine and StopAnim drops it. The direction flag lives in the
 * component and not in the routine, so a pusher that is stopped and started again carries on the
 * way it was heading. Saving and restoring exchange the position and that flag.
 */
#include "game/machine/Pusher.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/framework/TableCover.h"

namespace TavrelGame::GameShuvel {

void Pusher::Awake() {
    if (!m_rigidbody) m_rigidbody = GetNode()->GetComponent<engine::Rigidbody>();
    // The callback holds a Ref and not a bare pointer, so a query made after the component is gone
    // reports null.
    engine::Ref<Pusher> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const Pusher* pusher = self.Get();
        if (!pusher) return nullptr;
        engine::Vector3 p = pusher->GetPosition();
        return {{"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
                {"toTarget", pusher->_isToTarget},
                {"running", pusher->IsRunning()}};
    });
}

void Pusher::OnDestroy() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void Pusher::StartAnim() {
    if (_motion.IsValid()) {
        engine::Log::Error("Pusher is started");
        return;
    }
    _motion = Motion();
}

void Pusher::StopAnim() {
    _motion = engine::Routine();
}

void Pusher::FixedUpdate() {
    // The waits the routine yields mean nothing: it takes exactly one step per physics step.
    if (_motion.IsValid()) _motion.MoveNext();
}

engine::Vector3 Pusher::GetPosition() const {
    if (engine::Rigidbody* body = m_rigidbody.Get()) return body->GetPosition();
    return GetNode()->GetPosition();
}

engine::Routine Pusher::Motion() {
    engine::Log::Info("Pusher start moving");
    for (;;) {
        // While the table is covered the routine keeps yielding instead of ending, so IsRunning
        // stays true and position and direction are kept.
        if (TableCover::IsTableCovered()) {
            co_yield engine::Wait::FixedStep();
            continue;
        }
        engine::Vector3 target = _isToTarget ? _targetPosition : _startPosition;
        // With a physics step of 0.02 s, for example, one step covers 0.65 * 0.02 = 0.013 units.
        // MoveTowards does not overshoot: the last, shorter step returns the target itself, which
        // is why the exact comparison below can detect arrival.
        engine::Vector3 next =
            engine::Vector3::MoveTowards(GetPosition(), target, SPEED * engine::Time::FixedDeltaTime());
        if (engine::Rigidbody* body = m_rigidbody.Get())
            body->MovePosition(next);
        else
            GetNode()->SetPosition(next);
        bool arrived = next == target;
        co_yield engine::Wait::FixedStep();
        if (arrived) {
            // The turn takes one physics step of its own, standing still.
            _isToTarget = !_isToTarget;
            co_yield engine::Wait::FixedStep();
        }
    }
}

void Pusher::OnSaveData(engine::Vector3& pusherPosition, bool& isPusherToTarget) const {
    pusherPosition = GetPosition();
    isPusherToTarget = _isToTarget;
}

void Pusher::OnRestoreData(const engine::Vector3& pusherPosition, bool isPusherToTarget) {
    if (engine::Rigidbody* body = m_rigidbody.Get())
        body->GetNode()->SetPosition(pusherPosition);
    else
        GetNode()->SetPosition(pusherPosition);
    // A running routine reads the flag afresh before its next move, so a restore needs no restart.
    _isToTarget = isPusherToTarget;
}

}  // namespace TavrelGame::GameShuvel
