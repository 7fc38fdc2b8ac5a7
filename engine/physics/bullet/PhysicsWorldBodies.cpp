// Rigid bodies: their shapes (one collider or a compound), properties, into and out of Bullet.
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

namespace {

// A quaternion and its negative are the same rotation, hence the inner absolute value: w = 1 and w
// = -1 both give a difference of 0 and pass as no rotation.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().fuzzyZero() && btFabs(btFabs(t.getRotation().w()) - 1) < 1e-7f;
}

}  // namespace

// Queues the body without touching Bullet; ResolvePending builds its shape and inserts it.
// Colliders at or below the node are queued again so that FindBody can choose this body over the
// one, or none, they had before.
void PhysicsWorldImpl::AddBody(RigidbodyState& b) {
    b.world = this;
    m_bodies.push_back(&b);
    b.dirty = true;
    m_dirtyBodies.push_back(&b);
    // Colliders below may have been static or attached higher up.
    std::vector<Collider*> colliders;
    b.owner->GetNode()->GetComponentsInChildren<Collider>(colliders);
    for (Collider* collider : colliders) {
        ColliderState& c = collider->State();
        if (c.world == this) AddCollider(c);
    }
}

// The lists are copied because Unplace erases from b.solids and b.triggers. Colliders still
// registered are queued again, and the next resolve finds them a body higher up or makes them
// static, since b.world is null by then.
void PhysicsWorldImpl::RemoveBody(RigidbodyState& b) {
    RemoveFromBullet(b);
    for (Collider* collider : std::vector(b.solids)) {
        ColliderState& c = collider->State();
        Unplace(c);
        if (c.world == this) AddCollider(c);
    }
    for (Collider* collider : std::vector(b.triggers)) {
        ColliderState& c = collider->State();
        Unplace(c);
        if (c.world == this) AddCollider(c);
    }
    // Drop the shape pointers into colliders that may go away before the body comes back.
    b.body.setCollisionShape(ShapeFactory::Empty());
    b.compound.reset();
    b.compoundParts.clear();
    b.info.collider = nullptr;
    b.info.parts = nullptr;
    EraseValue(m_bodies, &b);
    // This has to follow the loops above, as Unplace can put the body back on the dirty list.
    EraseValue(m_dirtyBodies, &b);
    EraseValue(m_moved, &b);
    b.rendered = false;
    b.dirty = true;
    b.world = nullptr;
}

// Picks one of three forms by the number of solids that yield a shape: the empty shape for 0, the
// collider's own shape for 1, a compound for 2 or more. The body must be out of Bullet, because
// resetting the compound frees a shape it may still point to.
void PhysicsWorldImpl::BuildBodyShape(RigidbodyState& b) {
    b.compound.reset();
    b.compoundParts.clear();
    b.info.collider = nullptr;
    b.info.parts = nullptr;
    b.offset = b.offsetInverse = btTransform::getIdentity();
    b.hasOffset = false;
    b.hasChildColliders = false;
    const Node* bn = b.owner->GetNode();
    std::vector<Collider*> usable;
    for (Collider* collider : b.solids) {
        ColliderState& c = collider->State();
        c.local = LocalInBody(c, b);
        c.nodeVersion = collider->GetNode()->TransformVersion();
        if (collider->GetNode() != bn) b.hasChildColliders = true;
        // Colliders without a shape are left out, so child indices follow usable, not solids. With
        // solids A, B, C and no shape for B, children 0 and 1 are A and C, and compoundParts holds
        // the same order.
        if (EnsureShape(c, !b.kinematic)) usable.push_back(collider);
    }
    for (Collider* collider : b.triggers) {
        if (collider->GetNode() != bn) b.hasChildColliders = true;
        collider->State().nodeVersion = collider->GetNode()->TransformVersion();
    }
    if (usable.empty()) {
        b.body.setCollisionShape(ShapeFactory::Empty());
    } else if (usable.size() == 1) {
        // One collider keeps its own centre: the body's frame is the shape's.
        ColliderState& c = usable.front()->State();
        b.body.setCollisionShape(c.shape.get());
        b.info.collider = usable.front();
        // Bullet keeps a body's centre of mass at its origin, so the body is shifted onto the
        // collider. With an unrotated node at (5,0,0) and a local centre of (0,1,0), the body sits
        // at (5,1,0), and offsetInverse leads back to (5,0,0).
        if (!IsIdentity(c.local)) {
            b.offset = c.local;
            b.offsetInverse = c.local.inverse();
            b.hasOffset = true;
        }
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(usable.size()));
        for (Collider* collider : usable) {
            // The compound keeps plain pointers to child shapes that the collider states own, so
            // the body has to leave Bullet before one of those shapes is freed.
            b.compound->addChildShape(collider->State().local, collider->State().shape.get());
            b.compoundParts.push_back(collider);
        }
        b.body.setCollisionShape(b.compound.get());
        b.info.parts = &b.compoundParts;
    }
    // A Bullet body has one set of friction and bounce values, so the first solid's material
    // stands for the whole body.
    ApplyMaterial(b.body, b.solids.empty() ? nullptr : b.solids.front());
    b.dirty = false;
}

// The damping values depend on the step length, which is why FixedStep calls this again for each
// body when dt changes.
void PhysicsWorldImpl::ApplyDamping(RigidbodyState& b, float dt) {
    b.body.setDamping(BulletWorld::DampingFor(b.drag, dt), BulletWorld::DampingFor(b.angularDrag, dt));
}

BulletWorld::BodyConfig PhysicsWorldImpl::ConfigOf(const RigidbodyState& b) {
    BulletWorld::BodyConfig c;
    c.mass = b.mass;
    c.drag = b.drag;
    c.angularDrag = b.angularDrag;
    c.useGravity = b.useGravity;
    c.kinematic = b.kinematic;
    c.continuous = b.detection != CollisionDetectionMode::Discrete;
    return c;
}

void PhysicsWorldImpl::ApplyBodyProperties(RigidbodyState& b) {
    // m_lastDt is 0 until the first step, so a step of 0.02 is assumed. The first FixedStep then
    // sees a different m_lastDt and sets the damping for the real length.
    float dt = m_lastDt > 0 ? m_lastDt : 0.02f;
    m_bullet.ConfigureBody(b.body, ConfigOf(b), dt);
}

void PhysicsWorldImpl::InsertBody(RigidbodyState& b) {
    if (b.inBullet) return;
    if (b.dirty) BuildBodyShape(b);
    Node* node = b.owner->GetNode();
    btTransform nodeFrame = NodeFrame(node);
    btTransform t = b.hasOffset ? nodeFrame * b.offset : nodeFrame;
    b.body.setWorldTransform(t);
    // Bullet works out a kinematic body's velocity from the distance between its interpolation
    // transform and its world transform. Left at an old pose, the body would appear to have jumped
    // here at great speed.
    b.body.setInterpolationWorldTransform(t);
    b.body.setInterpolationLinearVelocity(b.body.getLinearVelocity());
    b.body.setInterpolationAngularVelocity(b.body.getAngularVelocity());
    b.layer = node->GetLayer();
    float dt = m_lastDt > 0 ? m_lastDt : 0.02f;
    m_bullet.AddBody(b.body, b.layer, ConfigOf(b), dt);
    b.inBullet = true;
    RecordVersions(b);
    // Equal poses keep Render from blending from wherever the body was before it was inserted.
    b.previous = b.current = nodeFrame;
}

// Does nothing for a body that is already out, so callers needn't check. Leaving m_moved as well
// stops Render and FrameEnd from writing poses for it.
void PhysicsWorldImpl::RemoveFromBullet(RigidbodyState& b) {
    if (!b.inBullet) return;
    m_bullet.RemoveBody(b.body);
    b.inBullet = false;
    EraseValue(m_moved, &b);
    b.rendered = false;
}

void PhysicsWorldImpl::RebuildBody(RigidbodyState& b) {
    bool wasIn = b.inBullet;
    RemoveFromBullet(b);
    BuildBodyShape(b);
    if (wasIn || b.world == this) InsertBody(b);
    // Triggers take no part in the body's shape, so BuildBodyShape leaves their local frames alone
    // and they are refreshed here.
    for (Collider* t : b.triggers) {
        ColliderState& c = t->State();
        c.local = LocalInBody(c, b);
    }
}

// A body outside Bullet needs nothing now, because InsertBody reads the same fields through
// ConfigOf. One inside is thawed and activated so that a sleeping body responds to the new values.
void PhysicsWorldImpl::BodyPropertiesChanged(RigidbodyState& b) {
    if (!b.inBullet) return;
    Thaw(b);
    ApplyBodyProperties(b);
    b.body.activate(true);
}

void PhysicsWorldImpl::BodyKindChanged(RigidbodyState& b) {
    if (!b.inBullet) return;
    bool meshes = false;
    // Shapes are built differently for dynamic and kinematic bodies. When a body turns kinematic,
    // !b.kinematic is false while its solids still have builtForDynamic true, so they are rebuilt;
    // a body without solids just goes out and back in.
    for (Collider* c : b.solids)
        meshes |= c->State().builtForDynamic != !b.kinematic;
    if (meshes) {
        b.dirty = true;
        RebuildBody(b);
        return;
    }
    RemoveFromBullet(b);
    InsertBody(b);
}

}  // namespace engine
