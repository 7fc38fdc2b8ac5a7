#include "engine/physics/bullet/RestManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Awake bodies never take part in Bullet's own island sleeping.
constexpr int AWAKE_STATE = DISABLE_DEACTIVATION;
// Time constant of the velocity average, seconds.
constexpr float AVERAGE_TIME = 0.1f;
// How far below a body's lowest point something must lie under its centre of
// mass for the body to rest: its own height again, and a little more. A coin
// lying across a gap in a heap has the layer below within that; a coin pushed
// over the table's edge has only the drop.
constexpr btScalar SUPPORT_DEPTH_MARGIN = 0.03f;
// Steps over which every frozen body is looked at once for ground below it.
constexpr size_t GROUND_CHECK_STEPS = 25;
// An awake body that has not come to rest in this long (wedged between resting
// neighbours and the table, say, it jitters on the spot) wakes the resting
// bodies it touches, so that they can give way; then it is given as long again.
constexpr float RESTLESS_TIME = 10.0f;
// A moving kinematic body wakes what lies within this distance of its bounds
// (Bullet's broadphase margin): a coin lying on one the pusher shoves, and
// touching nothing else that moves, goes with it.
constexpr btScalar KINEMATIC_REACH = 0.05f;

// Whether a solid thing, other than the body itself and triggers, lies along
// a ray: the first one found ends the test (its fraction 0 stops Bullet's walk).
struct BelowCallback : btCollisionWorld::RayResultCallback {
    const btCollisionObject* self;
    explicit BelowCallback(const btCollisionObject* body) : self(body) {
        m_collisionFilterGroup = body->getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = body->getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self || !object->hasContactResponse()) return false;
        return RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = 0;
        return 0;
    }
};
}  // namespace

bool RestManager::HasGroundBelow(btCollisionWorld* world, const btRigidBody* body) {
    const btVector3 gravity = body->getGravity();
    if (gravity.length2() <= 0) return true;  // nothing pulls it anywhere
    const btVector3 down = gravity.normalized();
    btVector3 aabbMin, aabbMax;
    body->getAabb(aabbMin, aabbMax);
    const btVector3 centre = body->getCenterOfMassPosition();
    // From the centre to the corner of the bounds furthest down, then the body's height again.
    const btVector3 corner(down.x() > 0 ? aabbMax.x() : aabbMin.x(), down.y() > 0 ? aabbMax.y() : aabbMin.y(),
                           down.z() > 0 ? aabbMax.z() : aabbMin.z());
    const btScalar below = (corner - centre).dot(down);
    const btScalar height = std::fabs((aabbMax - aabbMin).dot(down));
    const btVector3 to = centre + down * (below + height + SUPPORT_DEPTH_MARGIN);
    BelowCallback hit(body);
    world->rayTest(centre, to, hit);
    return hit.hasHit();
}

void RestManager::Configure(const Settings& settings) {
    if (m_settings.enabled != settings.enabled) {
        ThawAll();
        for (Entry& e : m_entries) {
            e.body->forceActivationState(settings.enabled ? AWAKE_STATE : ACTIVE_TAG);
            e.body->setDeactivationTime(0);
        }
    }
    m_settings = settings;
}

RestManager::Entry* RestManager::Find(const btCollisionObject* object) {
    int i = object->getUserIndex();
    if (i < 0 || i >= static_cast<int>(m_entries.size()) || m_entries[static_cast<size_t>(i)].body != object)
        return nullptr;
    return &m_entries[static_cast<size_t>(i)];
}

const RestManager::Entry* RestManager::Find(const btCollisionObject* object) const {
    return const_cast<RestManager*>(this)->Find(object);
}

void RestManager::Add(btRigidBody* body) {
    if (Find(body)) return;
    body->setUserIndex(static_cast<int>(m_entries.size()));
    m_entries.push_back({body, body->getLinearVelocity(), body->getAngularVelocity()});
    if (m_settings.enabled) body->forceActivationState(AWAKE_STATE);
}

void RestManager::Remove(btRigidBody* body) {
    Entry* e = Find(body);
    if (!e) return;
    if (e->frozen) DoThaw(*e, WakeCause::Change);
    size_t i = static_cast<size_t>(e - m_entries.data());
    if (i + 1 != m_entries.size()) {
        m_entries[i] = m_entries.back();
        m_entries[i].body->setUserIndex(static_cast<int>(i));
    }
    m_entries.pop_back();
    body->setUserIndex(-1);
    if (m_settings.enabled) body->forceActivationState(ACTIVE_TAG);
}

bool RestManager::Contains(const btRigidBody* body) const {
    return Find(body) != nullptr;
}

bool RestManager::IsResting(const btRigidBody* body) const {
    if (!m_settings.enabled) return !body->isActive();
    const Entry* e = Find(body);
    return e && e->frozen;
}

void RestManager::DoFreeze(Entry& e) {
    btRigidBody* b = e.body;
    e.mass = b->getInvMass() > 0 ? 1 / b->getInvMass() : 0;
    const btVector3& inv = b->getInvInertiaDiagLocal();
    e.inertia = btVector3(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                          inv.z() > 0 ? 1 / inv.z() : 0);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
    b->setMassProps(0, btVector3(0, 0, 0));  // also marks it static
    b->updateInertiaTensor();
    b->forceActivationState(ISLAND_SLEEPING);
    if (m_stats) ++m_stats->rests;
    e.frozen = true;
    e.fast = false;
}

void RestManager::DoThaw(Entry& e, WakeCause cause) {
    if (m_stats) {
        switch (cause) {
            case WakeCause::Neighbour:
                ++m_stats->wakesByNeighbour;
                m_stats->wakesByOverlapOnly += !e.fastContact;
                break;
            case WakeCause::Kinematic:
                ++m_stats->wakesByKinematic;
                break;
            case WakeCause::Support:
                ++m_stats->wakesBySupport;
                break;
            case WakeCause::Change:
                ++m_stats->wakesByChange;
                break;
            case WakeCause::Call:
                ++m_stats->wakesByCall;
                break;
        }
    }
    btRigidBody* b = e.body;
    b->setMassProps(e.mass, e.inertia);
    b->updateInertiaTensor();
    b->forceActivationState(m_settings.enabled ? AWAKE_STATE : ACTIVE_TAG);
    b->setDeactivationTime(0);
    e.frozen = false;
    e.restTime = 0;
    e.awakeTime = 0;
    e.linear = b->getLinearVelocity();
    e.angular = b->getAngularVelocity();
}

void RestManager::Thaw(btRigidBody* body, WakeCause cause) {
    if (!m_settings.enabled) {
        body->activate(true);
        return;
    }
    if (Entry* e = Find(body); e && e->frozen) DoThaw(*e, cause);
}

void RestManager::AddKinematic(btRigidBody* body) {
    if (std::find(m_kinematic.begin(), m_kinematic.end(), body) == m_kinematic.end())
        m_kinematic.push_back(body);
}

void RestManager::RemoveKinematic(btRigidBody* body) {
    std::erase(m_kinematic, body);
}

void RestManager::Freeze(btRigidBody* body) {
    if (!m_settings.enabled) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
        return;
    }
    if (Entry* e = Find(body); e && !e->frozen) DoFreeze(*e);
}

void RestManager::ThawAll() {
    for (Entry& e : m_entries)
        if (e.frozen) DoThaw(e, WakeCause::Call);
}

void RestManager::ThawInBox(btCollisionWorld* world, const btVector3& aabbMin, const btVector3& aabbMax,
                            WakeCause cause) {
    struct Callback : btBroadphaseAabbCallback {
        RestManager* self;
        WakeCause cause;
        Callback(RestManager* s, WakeCause c) : self(s), cause(c) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* body = btRigidBody::upcast(object)) {
                if (!self->m_settings.enabled) {
                    if (!body->isStaticOrKinematicObject()) body->activate(true);
                } else if (Entry* e = self->Find(body); e && e->frozen) {
                    self->DoThaw(*e, cause);
                }
            }
            return true;
        }
    } callback(this, cause);
    world->getBroadphase()->aabbTest(aabbMin, aabbMax, callback);
}

bool RestManager::IsRestless(const btCollisionObject* o) const {
    const Entry* e = Find(o);
    return e && !e->frozen && e->awakeTime >= RESTLESS_TIME;
}

bool RestManager::IsFast(const btCollisionObject* o) const {
    if (const Entry* e = Find(o)) return e->fast;
    // A kinematic body pushes with infinite mass: any motion wakes its neighbours.
    if (o->isKinematicObject())
        if (const btRigidBody* k = btRigidBody::upcast(o))
            return k->getLinearVelocity().length2() > 1e-10f || k->getAngularVelocity().length2() > 1e-10f;
    return false;
}

void RestManager::MarkNearFast(btCollisionWorld* world) {
    if (m_settings.wakeOnContact) {
        // Pairs that touch: their contact manifolds. A manifold keeps its points
        // until the two part by more than Bullet's contact distance.
        btDispatcher* dispatcher = world->getDispatcher();
        const int count = dispatcher->getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (!a->hasContactResponse() || !b->hasContactResponse()) continue;  // triggers push nothing
            if (IsFast(a) || IsRestless(a))
                if (Entry* e = Find(b)) e->nearFast = e->fastContact = true;
            if (IsFast(b) || IsRestless(b))
                if (Entry* e = Find(a)) e->nearFast = e->fastContact = true;
        }
        // A kinematic body and a resting one are never tested against each
        // other (neither moves under the solver), so they have no contact
        // points: the kinematic one's bounds decide.
        MarkAroundKinematic(world);
        return;
    }
    btOverlappingPairCache* pairs = world->getPairCache();
    const int count = pairs->getNumOverlappingPairs();
    btBroadphasePair* pair = count > 0 ? pairs->getOverlappingPairArrayPtr() : nullptr;
    btManifoldArray manifolds;
    auto touching = [&manifolds](btBroadphasePair& p) {
        if (!p.m_algorithm) return false;
        manifolds.resize(0);
        p.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            if (manifolds[i]->getNumContacts() > 0) return true;
        return false;
    };
    for (int i = 0; i < count; ++i) {
        auto* a = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;  // triggers push nothing
        for (auto [fast, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (!IsFast(fast)) continue;
            Entry* e = Find(other);
            if (!e) continue;
            e->nearFast = true;
            if (fast->isKinematicObject()) e->nearKinematic = true;
            // Counted only for the wake-ups it explains.
            if (e->frozen && !e->fastContact && touching(pair[i])) e->fastContact = true;
        }
    }
}

void RestManager::MarkAroundKinematic(btCollisionWorld* world) {
    struct Callback : btBroadphaseAabbCallback {
        RestManager* self;
        explicit Callback(RestManager* s) : self(s) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (Entry* e = self->Find(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
                e->nearFast = e->nearKinematic = true;
            return true;
        }
    } callback(this);
    const btVector3 pad(KINEMATIC_REACH, KINEMATIC_REACH, KINEMATIC_REACH);
    for (btRigidBody* k : m_kinematic) {
        if (!k->hasContactResponse() || !IsFast(k)) continue;
        btVector3 aabbMin, aabbMax;
        k->getAabb(aabbMin, aabbMax);
        world->getBroadphase()->aabbTest(aabbMin - pad, aabbMax + pad, callback);
    }
}

void RestManager::Update(btCollisionWorld* world, float dt) {
    if (!m_settings.enabled) return;
    const float rl2 = m_settings.restLinearSpeed * m_settings.restLinearSpeed;
    const float ra2 = m_settings.restAngularSpeed * m_settings.restAngularSpeed;
    const float wl2 = m_settings.wakeLinearSpeed * m_settings.wakeLinearSpeed;
    const float wa2 = m_settings.wakeAngularSpeed * m_settings.wakeAngularSpeed;
    const float k = std::min(1.0f, dt / AVERAGE_TIME);
    for (Entry& e : m_entries) {
        const bool wasNearFast = e.nearFast;
        e.nearFast = e.nearKinematic = e.fastContact = false;
        if (e.frozen) continue;
        // Time spent unable to rest on its own: slow, with nothing fast about it.
        if (e.awakeTime >= RESTLESS_TIME || e.fast || wasNearFast) e.awakeTime = 0;
        e.awakeTime += dt;
        e.linear += (e.body->getLinearVelocity() - e.linear) * k;
        e.angular += (e.body->getAngularVelocity() - e.angular) * k;
        float v2 = e.linear.length2();
        float w2 = e.angular.length2();
        e.restTime = v2 < rl2 && w2 < ra2 ? e.restTime + dt : 0;
        e.fast = v2 > wl2 || w2 > wa2;
    }
    MarkNearFast(world);
    for (Entry& e : m_entries) {
        if (e.frozen) {
            if (e.nearFast)
                DoThaw(e, e.nearKinematic && !e.fastContact ? WakeCause::Kinematic : WakeCause::Neighbour);
        } else if (!e.nearFast && e.restTime >= m_settings.restTime) {
            // Slow, but over a drop (a coin pushed over an edge, only starting
            // to tip): it is not resting, it is about to fall.
            if (HasGroundBelow(world, e.body))
                DoFreeze(e);
            else
                e.restTime = 0;
        }
    }
    // A frozen body whose support went without waking it (taken away, or
    // slipped off slowly) would hang in the air: a few frozen bodies a step
    // look again, so each is seen about twice a second.
    const size_t n = m_entries.size();
    for (size_t looked = 0, budget = std::max<size_t>(1, n / GROUND_CHECK_STEPS); looked < budget && n > 0;
         ++looked) {
        Entry& e = m_entries[m_groundCursor++ % n];
        if (e.frozen && !HasGroundBelow(world, e.body)) DoThaw(e, WakeCause::Support);
    }
}

int RestManager::AwakeCount() const {
    int awake = 0;
    for (const Entry& e : m_entries)
        awake += m_settings.enabled ? !e.frozen : e.body->isActive();
    return awake;
}

}  // namespace engine
