// Placing colliders: static, a trigger following its body, or one of a body's solids.
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

// Scale is left out because a Bullet transform should be rigid; EnsureShape builds it into the
// shape instead.
btTransform PhysicsWorldImpl::NodeFrame(const Node* node) {
    return ToBt(node->GetPosition(), node->GetRotation());
}

// Walks from the collider's own node towards the root and returns the first body registered with
// this world. Unregistered bodies are passed over, so a collider below one can belong to a body
// further up; null makes it static.
Rigidbody* PhysicsWorldImpl::FindBody(const ColliderState& c) const {
    for (const Node* n = c.owner->GetNode(); n; n = n->GetParent()) {
        std::vector<Rigidbody*> bodies;
        n->GetComponents<Rigidbody>(bodies);
        for (Rigidbody* rb : bodies)
            if (rb->State().world == this) return rb;
    }
    return nullptr;
}

btTransform PhysicsWorldImpl::LocalInBody(const ColliderState& c, const RigidbodyState& b) const {
    const Node* bn = b.owner->GetNode();
    const Node* cn = c.owner->GetNode();
    // On the same node just the scaled centre is left: centre (0,1,0) at scale (2,2,2) gives
    // (0,2,0). The rotation stays exactly identity, free of the rounding that a product with the
    // inverse would bring.
    if (cn == bn)
        return btTransform(btQuaternion::getIdentity(),
                           ToBt(Vector3::Scale(c.owner->ShapeCenter(), cn->GetLossyScale())));
    // Uses position and rotation rather than the inverse matrix, so the body's scale isn't divided
    // out and distances stay in world units. With an unrotated body at (10,0,0) and a centre at
    // (14,0,0), the result is (4,0,0) even if the body is scaled by 2.
    Quaternion inv = bn->GetRotation().Inverse();
    Vector3 center = cn->TransformPoint(c.owner->ShapeCenter());
    return ToBt(inv * (center - bn->GetPosition()), inv * cn->GetRotation());
}

// Reuses the shape until its dirty flag, the node's scale or the dynamic setting differs.
// Replacing it frees the old one, so whatever uses that in Bullet must be taken out first. Returns
// false if the collider yields no shape.
bool PhysicsWorldImpl::EnsureShape(ColliderState& c, bool forDynamic) {
    Vector3 scale = c.owner->GetNode()->GetLossyScale();
    if (c.shapeDirty || c.builtScale != scale || c.builtForDynamic != forDynamic) {
        c.shape = c.owner->CreateShape(scale, ShapesFor(forDynamic));
        c.builtScale = scale;
        c.builtForDynamic = forDynamic;
        c.shapeDirty = false;
    }
    return c.shape != nullptr;
}

// Leaves the cached shape alone: if that is out of date, a new one goes into temp, which the
// caller owns and must keep for as long as it uses the result. A collider without a world gets
// default settings.
const btCollisionShape* PhysicsWorldImpl::ShapeForBounds(const ColliderState& c,
                                                         std::unique_ptr<btCollisionShape>& temp) {
    Vector3 scale = c.owner->GetNode()->GetLossyScale();
    if (c.shape && !c.shapeDirty && c.builtScale == scale) return c.shape.get();
    PhysicsSettings settings = c.world ? c.world->Settings() : PhysicsSettings();
    temp = c.owner->CreateShape(scale, ShapeSettings::From(settings, c.builtForDynamic));
    return temp.get();
}

// Also serves to queue a registered collider again: the two checks keep it from entering either
// list twice. Placing waits for ResolvePending, when the bodies around it are known.
void PhysicsWorldImpl::AddCollider(ColliderState& c) {
    if (c.world != this) {
        c.world = this;
        c.registryIndex = static_cast<int>(m_colliders.size());
        m_colliders.push_back(&c);
    }
    if (!c.pending) {
        c.pending = true;
        m_pending.push_back(&c);
    }
}

void PhysicsWorldImpl::RemoveCollider(ColliderState& c) {
    Unplace(c);
    if (c.pending) {
        EraseValue(m_pending, &c);
        c.pending = false;
    }
    if (c.registryIndex >= 0 && c.world == this) {
        size_t i = static_cast<size_t>(c.registryIndex);
        // Fills the gap with the last entry so that nothing else shifts. Removing index 0 of three
        // moves entry 2 to index 0 and updates its registryIndex. If c is itself the last, it gets
        // its own index back, so the reset to -1 comes afterwards.
        m_colliders[i] = m_colliders.back();
        m_colliders[i]->registryIndex = static_cast<int>(i);
        m_colliders.pop_back();
    }
    c.registryIndex = -1;
    c.world = nullptr;
}

// The dirty flag is set even without a world, so a later registration builds a fresh shape.
// Unplace goes by c.place, not by IsTrigger, and so undoes the old placement correctly after the
// trigger flag has changed.
void PhysicsWorldImpl::ColliderChanged(ColliderState& c) {
    c.shapeDirty = true;
    if (!c.world) return;
    Unplace(c);
    AddCollider(c);
}

void PhysicsWorldImpl::ColliderMaterialChanged(ColliderState& c) {
    if (c.place == ColliderState::Place::Static || c.place == ColliderState::Place::Trigger) {
        ApplyMaterial(c.object, c.owner);
    } else if (c.place == ColliderState::Place::Solid && c.attached) {
        RigidbodyState& b = c.attached->State();
        // The body carries its first solid's material, so a change on another solid has no effect
        // on it.
        if (!b.solids.empty() && b.solids.front() == c.owner) ApplyMaterial(b.body, c.owner);
    }
}

void PhysicsWorldImpl::ApplyMaterial(btCollisionObject& object, const Collider* collider) const {
    const PhysicsMaterial* m =
        collider && collider->GetMaterial() ? collider->GetMaterial().get() : m_defaultMaterial.get();
    BulletWorld::SetMaterial(&object, m->m_dynamicFriction, static_cast<int>(m->m_frictionCombine),
                             m->m_bounciness, static_cast<int>(m->m_bounceCombine));
}

// Colliders go first: placing them fills the bodies' lists and marks bodies dirty, so the second
// loop builds each shape from the finished lists, once for many new colliders.
void PhysicsWorldImpl::ResolvePending() {
    if (m_pending.empty() && m_dirtyBodies.empty()) return;
    auto pending = std::move(m_pending);
    // A moved-from vector has unspecified contents; clearing makes it empty for whatever is queued
    // from here on.
    m_pending.clear();
    for (ColliderState* c : pending) {
        c->pending = false;
        if (c->world != this) continue;
        Rigidbody* body = FindBody(*c);
        bool same = c->place != ColliderState::Place::None && c->attached == body;
        // Skips colliders that were queued but already sit right, such as one with a nearer body
        // when AddBody runs on a node further up.
        if (same && !c->shapeDirty) continue;
        Unplace(*c);
        Place(*c, body);
    }
    auto dirty = std::move(m_dirtyBodies);
    m_dirtyBodies.clear();
    for (RigidbodyState* b : dirty) {
        // An entry may be out of date: InsertBody can already have built the shape, which clears
        // the flag.
        if (b->world != this || !b->dirty) continue;
        RebuildBody(*b);
    }
}

// Expects a collider that isn't placed, as ResolvePending ensures by calling Unplace first. Static
// colliders and triggers enter Bullet here as objects of their own; a solid just joins its body's
// list and marks the body for a rebuild.
void PhysicsWorldImpl::Place(ColliderState& c, Rigidbody* body) {
    c.attached = body;
    if (!body) {
        c.place = c.owner->IsTrigger() ? ColliderState::Place::Trigger : ColliderState::Place::Static;
        InsertStatic(c);
        return;
    }
    RigidbodyState& b = body->State();
    c.local = LocalInBody(c, b);
    if (c.owner->GetNode() != body->GetNode()) b.hasChildColliders = true;
    if (c.owner->IsTrigger()) {
        c.place = ColliderState::Place::Trigger;
        b.triggers.push_back(c.owner);
        InsertStatic(c);
    } else {
        c.place = ColliderState::Place::Solid;
        b.solids.push_back(c.owner);
        if (!b.dirty) {
            b.dirty = true;
            m_dirtyBodies.push_back(&b);
        } else if (std::find(m_dirtyBodies.begin(), m_dirtyBodies.end(), &b) == m_dirtyBodies.end()) {
            m_dirtyBodies.push_back(&b);
        }
    }
}

// Undoes Place and leaves the collider at None with no body, so a second call does nothing.
void PhysicsWorldImpl::Unplace(ColliderState& c) {
    switch (c.place) {
        case ColliderState::Place::None:
            break;
        case ColliderState::Place::Static:
            RemoveObject(c);
            break;
        case ColliderState::Place::Trigger:
            RemoveObject(c);
            if (c.attached) EraseValue(c.attached->State().triggers, c.owner);
            break;
        case ColliderState::Place::Solid:
            if (c.attached) {
                RigidbodyState& b = c.attached->State();
                EraseValue(b.solids, c.owner);
                // The body's shape may be this collider's, which may go away now: the
                // body leaves Bullet and comes back rebuilt at the next sync.
                RemoveFromBullet(b);
                if (!b.dirty) {
                    b.dirty = true;
                    m_dirtyBodies.push_back(&b);
                }
            }
            break;
    }
    c.place = ColliderState::Place::None;
    c.attached = nullptr;
}

void PhysicsWorldImpl::InsertStatic(ColliderState& c) {
    Node* node = c.owner->GetNode();
    if (!EnsureShape(c, false)) {
        c.nodeVersion = node->TransformVersion();
        return;  // nothing to collide with; the collider stays placed
    }
    const bool trigger = c.owner->IsTrigger();
    const bool follows = c.attached != nullptr;
    c.object.setCollisionShape(c.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // A trigger on a body moves along with it, and Bullet expects static objects to stay put, so
    // it is marked kinematic. Without contact response it reports overlaps but pushes nothing.
    if (follows) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object.setCollisionFlags(flags);
    c.info.kind = trigger ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static;
    c.info.body = c.attached;
    c.info.collider = c.owner;
    if (follows) {
        const RigidbodyState& b = c.attached->State();
        btTransform bodyNode =
            b.inBullet ? b.body.getWorldTransform() * b.offsetInverse : NodeFrame(b.owner->GetNode());
        c.object.setWorldTransform(bodyNode * c.local);
    } else {
        c.object.setWorldTransform(ToBt(node->TransformPoint(c.owner->ShapeCenter()), node->GetRotation()));
    }
    ApplyMaterial(c.object, c.owner);
    c.layer = node->GetLayer();
    m_bullet.AddObject(c.object, c.layer, follows);
    c.inBullet = true;
    c.nodeVersion = node->TransformVersion();
    m_objects.push_back(&c);
}

// A placed collider without a shape isn't in Bullet, so this returns at once for it.
void PhysicsWorldImpl::RemoveObject(ColliderState& c) {
    if (!c.inBullet) return;
    m_bullet.RemoveObject(c.object);
    c.inBullet = false;
    EraseValue(m_objects, &c);
}

}  // namespace engine
