/*
 * Finds the colliders on the droppable item layer around this node and pushes the game items among
 * them outward with a single explosion force.
 */
#include "game/effects/Machine_Explosion.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/Constants.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/Shuvel.h"

namespace TavrelGame::GameShuvel {

int Machine_Explosion::StartExplosion() {
    const Shuvel* root = Finder::FindObjectInCached<Shuvel>();
    // Layer 0 is accepted as a real layer; only a negative value or a missing Shuvel falls back to
    // the constant.
    int layer = root && root->m_droppableItemLayer() >= 0 ? root->m_droppableItemLayer()
                                                          : Constants::Collectable_Layer;
    engine::Vector3 center = GetNode()->GetPosition();
    // The vector is sized up front because its length caps how many colliders the query can
    // return.
    std::vector<engine::Collider*> found(MAX_ITEMS);
    int count =
        engine::Physics::OverlapSphere(center, m_explosionRadius, found, engine::LayerMask::FromLayer(layer));
    int thrown = 0;
    for (int i = 0; i < count; ++i) {
        GameItem* item = GameItem::FromRigidbody(found[static_cast<size_t>(i)]->GetAttachedRigidbody());
        engine::Rigidbody* body = item ? item->m_rigidbody.Get() : nullptr;
        // Colliders that lead to no item or no body are passed over and not counted in the result.
        if (!body) continue;
        body->AddExplosionForce(m_explosionForce, center, m_explosionRadius, 0, engine::ForceMode::Force);
        ++thrown;
    }
    return thrown;
}

}  // namespace TavrelGame::GameShuvel
