/*
 * Links a collider component to the physics world through its ColliderState. Enabling registers
 * that state with the current world; later edits, disabling and destruction go to the world
 * recorded in the state, not to whichever is current. Edits made outside a world only change the
 * stored values and flags.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

Collider::Collider() : m_state(std::make_unique<ColliderState>(this)) {}

Collider::~Collider() {
    // A collider destroyed while registered must leave first, since the world was handed a
    // reference to this state.
    if (m_state->world) m_state->world->RemoveCollider(*m_state);
}

void Collider::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        Log::Warning(Str(TypeName(), " on \"", GetNode()->GetName(), "\": no physics world is running"));
        return;
    }
    world->Internal().AddCollider(*m_state);
}

void Collider::OnDisable() {
    if (m_state->world) m_state->world->RemoveCollider(*m_state);
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) {
    m_material = std::move(material);
    // A material does not alter the geometry, so the shape is not marked dirty.
    if (m_state->world) m_state->world->ColliderMaterialChanged(*m_state);
}

void Collider::ShapeChanged() {
    m_state->shapeDirty = true;
    if (m_state->world) m_state->world->ColliderChanged(*m_state);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    // Resolve has to run before `attached` is read; this getter can therefore make the world do
    // work.
    if (m_state->world) m_state->world->Resolve();
    return m_state->attached;
}

Bounds Collider::GetBounds() const {
    const Node* node = GetNode();
    // Owns a shape made just for this call, if there is one; it must outlive the getAabb call
    // below.
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* shape = PhysicsWorldImpl::ShapeForBounds(*m_state, temp);
    if (!shape) return Bounds(node->GetPosition(), Vector3::Zero());
    btVector3 mn, mx;
    shape->getAabb(ToBt(node->TransformPoint(ShapeCenter()), node->GetRotation()), mn, mx);
    return Bounds::FromMinMax(FromBt(mn), FromBt(mx));
}

}  // namespace engine
