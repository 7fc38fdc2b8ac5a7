/*
 * Looks up a collision handler once, in Awake, and passes trigger entries on to it together with
 * the proxy's own collider. Entries are dropped when no handler was found or it is gone.
 */
#include "game/framework/CollisionProxy.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "game/framework/ICollision.h"

namespace TavrelGame {

void CollisionProxy::Awake() {
    for (engine::Node* node = GetNode(); node && !_collision; node = node->GetParent())
        for (size_t i = 0; i < node->GetComponentCount(); ++i)
            if (engine::Component* c = node->GetComponentAt(i); dynamic_cast<ICollision*>(c)) {
                // The break ends only the component loop; the set reference then stops the climb,
                // so the nearest node wins.
                _collision = c;
                break;
            }
}

ICollision* CollisionProxy::GetHandler() const {
    return dynamic_cast<ICollision*>(_collision.Get());
}

void CollisionProxy::OnTriggerEnter(engine::Collider* other) {
    if (ICollision* handler = GetHandler()) handler->OnTriggerEnterEx(_collider.Get(), other);
}

}  // namespace TavrelGame
