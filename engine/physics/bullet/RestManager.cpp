#include "engine/physics/bullet/RestManager.h"

#include <algorithm>

namespace engine {

namespace {
// Awake bodies never take part in Bullet's own island sleeping.
constexpr int AWAKE_STATE = DISABLE_DEACTIVATION;
// Time constant of the velocity average, seconds.
constexpr float AVERAGE_TIME = 0.1f;
}  // namespace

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
    if (e->frozen) DoThaw(*e);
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
    e.frozen = true;
    e.fast = false;
}

void RestManager::DoThaw(Entry& e) {
    btRigidBody* b = e.body;
    b->setMassProps(e.mass, e.inertia);
    b->updateInertiaTensor();
    b->forceActivationState(m_settings.enabled ? AWAKE_STATE : ACTIVE_TAG);
    b->setDeactivationTime(0);
    e.frozen = false;
    e.restTime = 0;
    e.linear = b->getLinearVelocity();
    e.angular = b->getAngularVelocity();
}

void RestManager::Thaw(btRigidBody* body) {
    if (!m_settings.enabled) {
        body->activate(true);
        return;
    }
    if (Entry* e = Find(body); e && e->frozen) DoThaw(*e);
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
        if (e.frozen) DoThaw(e);
}

void RestManager::ThawInBox(btCollisionWorld* world, const btVector3& aabbMin, const btVector3& aabbMax) {
    struct Callback : btBroadphaseAabbCallback {
        RestManager* self;
        explicit Callback(RestManager* s) : self(s) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* body = btRigidBody::upcast(object)) {
                if (!self->m_settings.enabled) {
                    if (!body->isStaticOrKinematicObject()) body->activate(true);
                } else if (Entry* e = self->Find(body); e && e->frozen) {
                    self->DoThaw(*e);
                }
            }
            return true;
        }
    } callback(this);
    world->getBroadphase()->aabbTest(aabbMin, aabbMax, callback);
}

void RestManager::Update(btCollisionWorld* world, float dt) {
    if (!m_settings.enabled) return;
    const float rl2 = m_settings.restLinearSpeed * m_settings.restLinearSpeed;
    const float ra2 = m_settings.restAngularSpeed * m_settings.restAngularSpeed;
    const float wl2 = m_settings.wakeLinearSpeed * m_settings.wakeLinearSpeed;
    const float wa2 = m_settings.wakeAngularSpeed * m_settings.wakeAngularSpeed;
    const float k = std::min(1.0f, dt / AVERAGE_TIME);
    for (Entry& e : m_entries) {
        e.nearFast = false;
        if (e.frozen) continue;
        e.linear += (e.body->getLinearVelocity() - e.linear) * k;
        e.angular += (e.body->getAngularVelocity() - e.angular) * k;
        float v2 = e.linear.length2();
        float w2 = e.angular.length2();
        e.restTime = v2 < rl2 && w2 < ra2 ? e.restTime + dt : 0;
        e.fast = v2 > wl2 || w2 > wa2;
    }
    auto isFast = [&](const btCollisionObject* o) {
        if (const Entry* e = Find(o)) return e->fast;
        // A kinematic body pushes with infinite mass: any motion wakes its neighbours.
        if (o->isKinematicObject())
            if (const btRigidBody* k = btRigidBody::upcast(o))
                return k->getLinearVelocity().length2() > 1e-10f ||
                       k->getAngularVelocity().length2() > 1e-10f;
        return false;
    };
    btOverlappingPairCache* pairs = world->getPairCache();
    const int count = pairs->getNumOverlappingPairs();
    const btBroadphasePair* pair = count > 0 ? pairs->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < count; ++i) {
        auto* a = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;  // triggers push nothing
        if (isFast(a))
            if (Entry* e = Find(b)) e->nearFast = true;
        if (isFast(b))
            if (Entry* e = Find(a)) e->nearFast = true;
    }
    for (Entry& e : m_entries) {
        if (e.frozen) {
            if (e.nearFast) DoThaw(e);
        } else if (!e.nearFast && e.restTime >= m_settings.restTime) {
            DoFreeze(e);
        }
    }
}

int RestManager::AwakeCount() const {
    int awake = 0;
    for (const Entry& e : m_entries)
        awake += m_settings.enabled ? !e.frozen : e.body->isActive();
    return awake;
}

}  // namespace engine
