#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

namespace {

// A contact counts as made when its points come this close (a new contact is
// reported once; it must break fully before it can be reported again).
constexpr float CONTACT_DISTANCE = 0.01f;
// A trigger is entered when the shapes overlap.
constexpr float TRIGGER_DISTANCE = 0.0f;
// Marks a contact manifold as reported; Bullet zeroes the field for new manifolds.
constexpr int REPORTED = 1;

template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

bool IsIdentity(const btTransform& t) {
    return t.getOrigin().fuzzyZero() && btFabs(btFabs(t.getRotation().w()) - 1) < 1e-7f;
}

}  // namespace

RigidbodyState::RigidbodyState(Rigidbody* owner_)
    : owner(owner_),
      body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, ShapeFactory::Empty(), btVector3(1, 1, 1))) {
    info.kind = ObjectInfo::Kind::Body;
    info.body = owner_;
    body.setUserPointer(&info);
}

ColliderState::ColliderState(Collider* owner_) : owner(owner_) {
    info.collider = owner_;
    object.setUserPointer(&info);
}

PhysicsWorldImpl::PhysicsWorldImpl(const PhysicsSettings& settings)
    : m_bullet(settings), m_defaultMaterial(PhysicsMaterial::Create("Default")) {
    m_matrixVersion = PhysicsLayers::MatrixVersion();
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components outlive the world here: leave them unregistered and out of Bullet.
    for (RigidbodyState* b : std::vector(m_bodies))
        RemoveBody(*b);
    for (ColliderState* c : std::vector(m_colliders))
        RemoveCollider(*c);
}

void PhysicsWorldImpl::SetSettings(const PhysicsSettings& settings) {
    const PhysicsSettings old = Settings();
    m_bullet.Rest().ThawAll();
    m_bullet.Apply(settings);
    SetGravity(settings.gravity);
    bool shapes = old.defaultMargin != settings.defaultMargin ||
                  old.cylinderMargin != settings.cylinderMargin ||
                  old.exactCylinderBounds != settings.exactCylinderBounds;
    for (RigidbodyState* b : m_bodies) {
        if (!b->kinematic)
            b->body.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
        if (shapes) {
            for (Collider* c : b->solids)
                c->State().shapeDirty = true;
            RebuildBody(*b);
        }
    }
    if (shapes)
        for (ColliderState* c : std::vector(m_objects))
            ColliderChanged(*c);
}

void PhysicsWorldImpl::SetGravity(const Vector3& gravity) {
    PhysicsSettings s = Settings();
    s.gravity = gravity;
    // Bullet only updates the gravity of awake bodies.
    m_bullet.Rest().ThawAll();
    m_bullet.Apply(s);
    for (RigidbodyState* b : m_bodies) {
        b->body.activate(true);
        ApplyBodyProperties(*b);
    }
}

void PhysicsWorldImpl::SetDefaultMaterial(std::shared_ptr<PhysicsMaterial> material) {
    m_defaultMaterial = material ? std::move(material) : PhysicsMaterial::Create("Default");
    for (RigidbodyState* b : m_bodies)
        ApplyMaterial(b->body, b->solids.empty() ? nullptr : b->solids.front());
    for (ColliderState* c : m_objects)
        ApplyMaterial(c->object, c->owner);
}

// --- placing colliders ---

btTransform PhysicsWorldImpl::NodeFrame(const Node* node) {
    return ToBt(node->GetPosition(), node->GetRotation());
}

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
    if (cn == bn)
        return btTransform(btQuaternion::getIdentity(),
                           ToBt(Vector3::Scale(c.owner->ShapeCenter(), cn->GetLossyScale())));
    Quaternion inv = bn->GetRotation().Inverse();
    Vector3 center = cn->TransformPoint(c.owner->ShapeCenter());
    return ToBt(inv * (center - bn->GetPosition()), inv * cn->GetRotation());
}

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

const btCollisionShape* PhysicsWorldImpl::ShapeForBounds(const ColliderState& c,
                                                         std::unique_ptr<btCollisionShape>& temp) {
    Vector3 scale = c.owner->GetNode()->GetLossyScale();
    if (c.shape && !c.shapeDirty && c.builtScale == scale) return c.shape.get();
    PhysicsSettings settings = c.world ? c.world->Settings() : PhysicsSettings();
    temp = c.owner->CreateShape(scale, ShapeSettings::From(settings, c.builtForDynamic));
    return temp.get();
}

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
        m_colliders[i] = m_colliders.back();
        m_colliders[i]->registryIndex = static_cast<int>(i);
        m_colliders.pop_back();
    }
    c.registryIndex = -1;
    c.world = nullptr;
}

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
        if (!b.solids.empty() && b.solids.front() == c.owner) ApplyMaterial(b.body, c.owner);
    }
}

void PhysicsWorldImpl::ApplyMaterial(btCollisionObject& object, const Collider* collider) const {
    const PhysicsMaterial* m =
        collider && collider->GetMaterial() ? collider->GetMaterial().get() : m_defaultMaterial.get();
    BulletWorld::SetMaterial(&object, m->m_dynamicFriction, static_cast<int>(m->m_frictionCombine),
                             m->m_bounciness, static_cast<int>(m->m_bounceCombine));
}

void PhysicsWorldImpl::ResolvePending() {
    if (m_pending.empty() && m_dirtyBodies.empty()) return;
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (ColliderState* c : pending) {
        c->pending = false;
        if (c->world != this) continue;
        Rigidbody* body = FindBody(*c);
        bool same = c->place != ColliderState::Place::None && c->attached == body;
        if (same && !c->shapeDirty) continue;
        Unplace(*c);
        Place(*c, body);
    }
    auto dirty = std::move(m_dirtyBodies);
    m_dirtyBodies.clear();
    for (RigidbodyState* b : dirty) {
        if (b->world != this || !b->dirty) continue;
        RebuildBody(*b);
    }
}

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

void PhysicsWorldImpl::RemoveObject(ColliderState& c) {
    if (!c.inBullet) return;
    m_bullet.RemoveObject(c.object);
    c.inBullet = false;
    EraseValue(m_objects, &c);
}

void PhysicsWorldImpl::ThawAround(const btCollisionObject& object) {
    m_bullet.ThawAround(object);
}

// --- bodies ---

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
    EraseValue(m_dirtyBodies, &b);
    EraseValue(m_moved, &b);
    b.rendered = false;
    b.dirty = true;
    b.world = nullptr;
}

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
        if (!IsIdentity(c.local)) {
            b.offset = c.local;
            b.offsetInverse = c.local.inverse();
            b.hasOffset = true;
        }
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(usable.size()));
        for (Collider* collider : usable) {
            b.compound->addChildShape(collider->State().local, collider->State().shape.get());
            b.compoundParts.push_back(collider);
        }
        b.body.setCollisionShape(b.compound.get());
        b.info.parts = &b.compoundParts;
    }
    ApplyMaterial(b.body, b.solids.empty() ? nullptr : b.solids.front());
    b.dirty = false;
}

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
    b.body.setInterpolationWorldTransform(t);
    b.body.setInterpolationLinearVelocity(b.body.getLinearVelocity());
    b.body.setInterpolationAngularVelocity(b.body.getAngularVelocity());
    b.layer = node->GetLayer();
    float dt = m_lastDt > 0 ? m_lastDt : 0.02f;
    m_bullet.AddBody(b.body, b.layer, ConfigOf(b), dt);
    b.inBullet = true;
    RecordVersions(b);
    b.previous = b.current = nodeFrame;
}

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
    for (Collider* t : b.triggers) {
        ColliderState& c = t->State();
        c.local = LocalInBody(c, b);
    }
}

void PhysicsWorldImpl::BodyPropertiesChanged(RigidbodyState& b) {
    if (!b.inBullet) return;
    Thaw(b);
    ApplyBodyProperties(b);
    b.body.activate(true);
}

void PhysicsWorldImpl::BodyKindChanged(RigidbodyState& b) {
    if (!b.inBullet) return;
    bool meshes = false;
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

void PhysicsWorldImpl::Thaw(RigidbodyState& b) {
    if (b.inBullet && !b.kinematic) m_bullet.Rest().Thaw(&b.body);
}

void PhysicsWorldImpl::Freeze(RigidbodyState& b) {
    if (b.inBullet && !b.kinematic) m_bullet.Rest().Freeze(&b.body);
}

bool PhysicsWorldImpl::IsResting(const RigidbodyState& b) const {
    return b.inBullet && !b.kinematic && m_bullet.Rest().IsResting(&b.body);
}

// --- syncing moved nodes into Bullet ---

void PhysicsWorldImpl::RecordVersions(RigidbodyState& b) {
    b.nodeVersion = b.owner->GetNode()->TransformVersion();
    if (!b.hasChildColliders) return;
    for (Collider* c : b.solids)
        c->State().nodeVersion = c->GetNode()->TransformVersion();
    for (Collider* c : b.triggers)
        c->State().nodeVersion = c->GetNode()->TransformVersion();
}

void PhysicsWorldImpl::Sync() {
    if (PhysicsLayers::MatrixVersion() != m_matrixVersion) {
        m_matrixVersion = PhysicsLayers::MatrixVersion();
        for (RigidbodyState* b : m_bodies)
            b->layer = -1;
        for (ColliderState* c : m_objects)
            c->layer = -1;
    }
    ResolvePending();
    for (RigidbodyState* b : m_bodies)
        SyncBody(*b);
    for (ColliderState* c : std::vector(m_objects))
        SyncObject(*c);
}

void PhysicsWorldImpl::SyncBody(RigidbodyState& b) {
    if (!b.inBullet) return;
    Node* node = b.owner->GetNode();
    if (b.hasChildColliders) {
        bool moved = false;
        for (Collider* c : b.solids)
            moved |= c->GetNode()->TransformVersion() != c->State().nodeVersion;
        for (Collider* c : b.triggers)
            moved |= c->GetNode()->TransformVersion() != c->State().nodeVersion;
        if (moved) {
            // A collider moved within the body (or the whole body moved): rebuild in place.
            b.dirty = true;
            RebuildBody(b);
            return;
        }
    }
    if (node->TransformVersion() != b.nodeVersion) TeleportBody(b);
    if (!b.inBullet) return;
    if (node->GetLayer() != b.layer) Refilter(b.body, node->GetLayer(), true);
    if (b.hasMovePosition || b.hasMoveRotation) {
        btTransform nodeFrame = b.body.getWorldTransform() * b.offsetInverse;
        if (b.hasMovePosition) nodeFrame.setOrigin(ToBt(b.movePosition));
        if (b.hasMoveRotation) nodeFrame.setRotation(ToBt(b.moveRotation));
        // Only the target: Bullet derives the kinematic velocity from the last pose.
        b.body.setWorldTransform(b.hasOffset ? nodeFrame * b.offset : nodeFrame);
        b.hasMovePosition = b.hasMoveRotation = false;
        b.movedByKinematicMove = true;
    }
}

void PhysicsWorldImpl::TeleportBody(RigidbodyState& b) {
    Node* node = b.owner->GetNode();
    for (Collider* c : b.solids)
        if (c->State().builtScale != c->GetNode()->GetLossyScale()) {
            b.dirty = true;
            RebuildBody(b);
            return;
        }
    Thaw(b);
    ThawAround(b.body);
    btTransform nodeFrame = NodeFrame(node);
    btTransform t = b.hasOffset ? nodeFrame * b.offset : nodeFrame;
    b.body.setWorldTransform(t);
    b.body.setInterpolationWorldTransform(t);
    b.body.activate(true);
    m_bullet.World().updateSingleAabb(&b.body);
    ThawAround(b.body);
    RecordVersions(b);
    b.previous = b.current = nodeFrame;
    b.hasMovePosition = b.hasMoveRotation = false;
    EraseValue(m_moved, &b);
}

void PhysicsWorldImpl::SyncObject(ColliderState& c) {
    if (!c.inBullet) return;
    Node* node = c.owner->GetNode();
    if (c.attached) {
        const RigidbodyState& b = c.attached->State();
        if (b.inBullet) c.object.setWorldTransform(b.body.getWorldTransform() * b.offsetInverse * c.local);
    } else if (node->TransformVersion() != c.nodeVersion) {
        if (c.builtScale != node->GetLossyScale()) {
            ColliderChanged(c);
            ResolvePending();
            return;
        }
        ThawAround(c.object);
        c.object.setWorldTransform(ToBt(node->TransformPoint(c.owner->ShapeCenter()), node->GetRotation()));
        m_bullet.World().updateSingleAabb(&c.object);
        ThawAround(c.object);
        c.nodeVersion = node->TransformVersion();
    }
    if (node->GetLayer() != c.layer) Refilter(c.object, node->GetLayer(), false);
}

void PhysicsWorldImpl::Refilter(btCollisionObject& object, int layer, bool isBody) {
    // Existing pairs keep their old filter: take the object out and put it back.
    if (isBody) {
        RigidbodyState& b = ObjectInfo::Of(&object)->body->State();
        RemoveFromBullet(b);
        InsertBody(b);
        return;
    }
    btDiscreteDynamicsWorld& world = m_bullet.World();
    int state = object.getActivationState();
    world.removeCollisionObject(&object);
    world.addCollisionObject(&object, BulletWorld::FilterGroup(layer), BulletWorld::FilterMask(layer));
    object.forceActivationState(state);
    world.updateSingleAabb(&object);
    ObjectInfo::Of(&object)->collider->State().layer = layer;
}

// --- the step ---

void PhysicsWorldImpl::FixedStep(float dt) {
    if (dt <= 0) return;
    if (dt != m_lastDt) {
        m_lastDt = dt;
        for (RigidbodyState* b : m_bodies)
            ApplyDamping(*b, dt);
    }
    Sync();
    for (RigidbodyState* b : m_moved)
        b->rendered = false;
    m_moved.clear();
    m_bullet.StepSimulation(dt);
    WriteBack();
    m_bullet.UpdateRest(dt);
    CollectEvents();
    DeliverEvents();
}

void PhysicsWorldImpl::WriteNode(Node* node, const btTransform& pose) {
    Vector3 p = FromBt(pose.getOrigin());
    Quaternion q = FromBt(pose.getRotation());
    const Node* parent = node->GetParent();
    if (!parent) {
        node->SetLocalPositionAndRotation(p, q);
        return;
    }
    // Siblings share a parent (a heap of coins under one container): invert it once.
    if (parent != m_cachedParent || parent->TransformVersion() != m_cachedParentVersion) {
        m_cachedParent = parent;
        m_cachedParentVersion = parent->TransformVersion();
        m_cachedParentInverse = parent->LocalToWorld().Inverse();
        m_cachedParentRotationInverse = parent->GetRotation().Inverse();
    }
    node->SetLocalPositionAndRotation(m_cachedParentInverse.MultiplyPoint3x4(p),
                                      m_cachedParentRotationInverse * q);
}

void PhysicsWorldImpl::WriteBack() {
    m_cachedParent = nullptr;
    RestManager& rest = m_bullet.Rest();
    const bool interpolate = Settings().interpolate;
    for (RigidbodyState* b : m_bodies) {
        if (!b->inBullet) continue;
        bool moved;
        if (b->kinematic) {
            moved = b->movedByKinematicMove;
            b->movedByKinematicMove = false;
        } else {
            moved = !rest.IsResting(&b->body);
        }
        if (!moved) {
            b->previous = b->current;
            continue;
        }
        const btTransform& t = b->body.getWorldTransform();
        btTransform nodeFrame = b->hasOffset ? t * b->offsetInverse : t;
        Node* node = b->owner->GetNode();
        WriteNode(node, nodeFrame);
        RecordVersions(*b);
        b->previous = b->current;
        b->current = nodeFrame;
        if (interpolate) m_moved.push_back(b);
    }
}

void PhysicsWorldImpl::Render(float alpha) {
    if (m_moved.empty() || alpha >= 1.0f) return;
    m_cachedParent = nullptr;
    for (RigidbodyState* b : m_moved) {
        Node* node = b->owner->GetNode();
        if (node->TransformVersion() != b->nodeVersion) continue;  // the game moved it since
        btTransform pose;
        pose.setOrigin(b->previous.getOrigin().lerp(b->current.getOrigin(), alpha));
        pose.setRotation(b->previous.getRotation().slerp(b->current.getRotation(), alpha));
        WriteNode(node, pose);
        b->renderedVersion = node->TransformVersion();
        b->rendered = true;
    }
}

void PhysicsWorldImpl::FrameEnd() {
    m_cachedParent = nullptr;
    for (RigidbodyState* b : m_moved) {
        if (!b->rendered) continue;
        b->rendered = false;
        Node* node = b->owner->GetNode();
        if (node->TransformVersion() != b->renderedVersion) continue;  // moved by the game: a teleport
        WriteNode(node, b->current);
        RecordVersions(*b);
    }
}

// --- events ---

void PhysicsWorldImpl::CollectEvents() {
    btDispatcher* dispatcher = m_bullet.World().getDispatcher();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) {
            m->m_companionIdA = 0;  // broken: the next touch is a new contact
            continue;
        }
        if (m->m_companionIdA == REPORTED) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        int deepest = 0;
        for (int p = 1; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& dp = m->getContactPoint(deepest);
        if (dp.getDistance() > (trigger ? TRIGGER_DISTANCE : CONTACT_DISTANCE)) continue;
        m->m_companionIdA = REPORTED;
        ObjectInfo* ia = ObjectInfo::Of(a);
        ObjectInfo* ib = ObjectInfo::Of(b);
        if (!ia || !ib) continue;
        if (ia->body && ia->body == ib->body) continue;  // a body's own trigger
        Collider* ca = ia->ColliderAt(dp.m_index0);
        Collider* cb = ib->ColliderAt(dp.m_index1);
        if (!ca || !cb) continue;
        PendingEvent& e = m_events.emplace_back();
        e.trigger = trigger;
        e.a = ca;
        e.b = cb;
        if (trigger) continue;
        btVector3 impulse(0, 0, 0);
        int n = std::min(points, Collision::MAX_CONTACTS);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            impulse += cp.m_normalWorldOnB * cp.getAppliedImpulse();
        }
        e.forA.contactCount = e.forB.contactCount = n;
        e.forA.impulse = FromBt(impulse);
        e.forB.impulse = -FromBt(impulse);
        for (int p = 0; p < n; ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            Vector3 point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            Vector3 normal = FromBt(cp.m_normalWorldOnB);  // from B towards A
            e.forA.contacts[static_cast<size_t>(p)] = {point, normal, cp.getDistance()};
            e.forB.contacts[static_cast<size_t>(p)] = {point, -normal, cp.getDistance()};
        }
    }
}

void PhysicsWorldImpl::DeliverEvents() {
    if (m_events.empty()) return;
    // Handlers may destroy nodes, disable bodies or step nothing else: walk a copy
    // and look every object up again before each call.
    auto events = std::move(m_events);
    m_events.clear();
    std::vector<Ref<Component>> listeners;
    auto gather = [&listeners](Collider* self) {
        listeners.clear();
        Node* nodes[2] = {self->GetNode(), nullptr};
        if (Rigidbody* rb = self->GetAttachedRigidbody(); rb && rb->GetNode() != nodes[0])
            nodes[1] = rb->GetNode();
        for (Node* n : nodes) {
            if (!n) continue;
            for (size_t i = 0; i < n->GetComponentCount(); ++i) {
                Component* c = n->GetComponentAt(i);
                if (dynamic_cast<PhysicsListener*>(c)) listeners.emplace_back(c);
            }
        }
    };
    auto deliver = [&](const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, bool trigger,
                       Collision& data) {
        Collider* self = selfRef.Get();
        if (!self || !otherRef) return;
        gather(self);
        for (const Ref<Component>& ref : listeners) {
            Component* c = ref.Get();
            Collider* other = otherRef.Get();
            if (!c || !other || !selfRef) return;
            if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            auto* listener = dynamic_cast<PhysicsListener*>(c);
            if (trigger) {
                listener->OnTriggerEnter(other);
            } else {
                data.thisCollider = selfRef.Get();
                data.collider = other;
                data.rigidbody = other->GetAttachedRigidbody();
                data.node = other->GetNode();
                listener->OnCollisionEnter(data);
            }
        }
    };
    for (PendingEvent& e : events) {
        deliver(e.a, e.b, e.trigger, e.forA);
        deliver(e.b, e.a, e.trigger, e.forB);
    }
}

// --- queries ---

bool PhysicsWorldImpl::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                               float maxDistance, LayerMask mask, TriggerQuery triggers) {
    Sync();
    float length = direction.Magnitude();
    if (length < 1e-8f || !(maxDistance > 0)) return false;
    Vector3 dir = direction / length;
    float distance = maxDistance;
    if (!std::isfinite(distance)) {
        // Without a limit the ray ends just past the world's bounds, which keeps the hit fraction precise.
        btVector3 mn, mx;
        m_bullet.World().getBroadphase()->getBroadphaseAabb(mn, mx);
        btVector3 o = ToBt(origin);
        btScalar far = 0;
        for (int i = 0; i < 8; ++i) {
            btVector3 corner(i & 1 ? mx.x() : mn.x(), i & 2 ? mx.y() : mn.y(), i & 4 ? mx.z() : mn.z());
            far = std::max(far, (corner - o).length());
        }
        distance = std::min(far + 1.0f, 1e6f);
    }
    struct Callback : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        bool hitTriggers;
        Collider* best = nullptr;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!ObjectInfo::Of(object)) return false;
            return hitTriggers || object->hasContactResponse();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            ObjectInfo* info = ObjectInfo::Of(r.m_collisionObject);
            Collider* c = info->ColliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            if (!c || !mask.Contains(c->GetNode()->GetLayer())) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = c;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.mask = mask;
    cb.hitTriggers = triggers == TriggerQuery::Hit;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    m_bullet.World().rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal.safeNormalize());
    hit.collider = cb.best;
    hit.rigidbody = cb.best->GetAttachedRigidbody();
    return true;
}

int PhysicsWorldImpl::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                    LayerMask mask, TriggerQuery triggers) {
    Sync();
    if (results.empty() || !(radius >= 0)) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } candidates;
    btVector3 r(radius, radius, radius);
    m_bullet.World().getBroadphase()->aabbTest(ToBt(center) - r, ToBt(center) + r, candidates);
    struct Contact : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        std::vector<int> parts;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper*, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            parts.push_back(w0->getCollisionObject() == probe ? index1 : index0);
            return 0;
        }
    };
    int written = 0;
    for (btCollisionObject* object : candidates.found) {
        ObjectInfo* info = ObjectInfo::Of(object);
        if (!info) continue;
        if (triggers == TriggerQuery::Ignore && !object->hasContactResponse()) continue;
        Contact contact;
        contact.probe = &probe;
        m_bullet.World().contactPairTest(&probe, object, contact);
        for (int part : contact.parts) {
            Collider* c = info->ColliderAt(part);
            if (!c || !mask.Contains(c->GetNode()->GetLayer())) continue;
            if (std::find(results.begin(), results.begin() + written, c) != results.begin() + written)
                continue;
            results[static_cast<size_t>(written++)] = c;
            if (written == static_cast<int>(results.size())) return written;
        }
    }
    return written;
}

}  // namespace engine
