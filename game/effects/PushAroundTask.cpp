/*
 * Wraps one nudge around an item in a task: the routine looks up nearby colliders when it is
 * played, pushes their bodies away and then rings the item.
 */
#include "game/effects/PushAroundTask.h"

#include <array>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/effects/EffectManager.h"
#include "game/framework/Constants.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> PushAroundTask::OnPushAround(engine::Node* fromObj) {
    return TaskItem::Create(TASK_NAME, PushAround(engine::Ref<engine::Node>(fromObj)));
}

engine::Routine PushAroundTask::PushAround(engine::Ref<engine::Node> from) {
    // The task may wait before it is played, so the item is held by Ref and checked here; if it is
    // gone, the task ends without effect.
    engine::Node* start = from.Get();
    if (!start) {
        engine::Log::Warning("PushAround: the item is gone");
        co_return;
    }
    engine::Vector3 center = start->GetPosition();
    std::array<engine::Collider*, MAX_NEIGHBOURS> found{};
    int count = engine::Physics::OverlapSphere(center, NEIGHBOUR_RADIUS, found,
                                               engine::LayerMask::FromLayer(Constants::Collectable_Layer));
    const engine::Rigidbody* own = start->GetComponent<engine::Rigidbody>();
    for (int i = 0; i < count; ++i) {
        engine::Rigidbody* body = found[static_cast<size_t>(i)]->GetAttachedRigidbody();
        // Fixtures have no body; the item itself stays where it is.
        if (!body || body == own || body->IsKinematic()) continue;
        // The 0.2 radius above picks who is pushed; the explosion's own radius of 1 is wider, so
        // each picked neighbour lies well within its reach.
        body->AddExplosionForce(EXPLOSION_FORCE, center, EXPLOSION_RADIUS, 0, engine::ForceMode::Impulse);
    }
    // The ring is requested even when no neighbour was found to push.
    if (EffectManager* effects = EffectManager::Instance()) effects->CreateFocusEffect(start);
}

}  // namespace TavrelGame::GameShuvel
