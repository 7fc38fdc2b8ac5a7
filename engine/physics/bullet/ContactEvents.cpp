/*
 * Turns Bullet's contact manifolds into one-time enter events for PhysicsListener components.
 * Collect scans the dispatcher's manifolds and queues an event for each newly touching pair.
 * Deliver then empties that queue and calls the listeners on both sides. The solver's impulses are
 * read in Collect, so it has to run after the simulation step, while Deliver needs no manifolds
 * because the events hold their own copies. The mark that stops repeat reports is kept on the
 * manifold itself.
 */
#include "engine/physics/bullet/ContactEvents.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsState.h"

namespace engine {

namespace {

// A contact counts as made when its points come this close (a new contact is
// reported once; it must break fully before it can be reported again).
constexpr float CONTACT_DISTANCE = 0.01f;
// A trigger is entered when the shapes overlap.
constexpr float TRIGGER_DISTANCE = 0.0f;
// Marks a contact manifold as reported; Bullet zeroes the field for new manifolds.
constexpr int REPORTED = 1;

}  // namespace

void ContactEvents::Collect(btDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) {
            m->m_companionIdA = 0;  // broken: the next touch is a new contact
            continue;
        }
        if (m->m_companionIdA == REPORTED) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // One object without contact response is enough to make the pair a trigger, and it then
        // carries no contact data.
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        int deepest = 0;
        for (int p = 1; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        // Distances are negative in overlap, so the smallest is the deepest: with 0.004 and -0.002
        // the second point is chosen. It decides both whether the pair touches and which colliders
        // are named.
        const btManifoldPoint& dp = m->getContactPoint(deepest);
        // A pair still too far apart stays unmarked, so it is tested again at the next Collect.
        if (dp.getDistance() > (trigger ? TRIGGER_DISTANCE : CONTACT_DISTANCE)) continue;
        // Marked before the lookups below, so a pair they reject is not looked at again until its
        // manifold loses all its points.
        m->m_companionIdA = REPORTED;
        ObjectInfo* ia = ObjectInfo::Of(a);
        ObjectInfo* ib = ObjectInfo::Of(b);
        if (!ia || !ib) continue;
        // The null check matters: two colliders without a body would otherwise compare equal and
        // be dropped.
        if (ia->body && ia->body == ib->body) continue;  // a body's own trigger
        Collider* ca = ia->ColliderAt(dp.m_index0);
        Collider* cb = ib->ColliderAt(dp.m_index1);
        if (!ca || !cb) continue;
        Pending& e = m_pending.emplace_back();
        e.trigger = trigger;
        e.a = ca;
        e.b = cb;
        if (trigger) continue;
        btVector3 impulse(0, 0, 0);
        int n = std::min(points, Collision::MAX_CONTACTS);
        // Sums over every point, even those beyond the n that are copied out. The normal points
        // towards A, so the sum is the push on A: normal (0, 1, 0) with impulses 2 and 3 gives A
        // (0, 5, 0) and B (0, -5, 0).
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

void ContactEvents::Deliver() {
    if (m_pending.empty()) return;
    // Handlers may destroy nodes, disable bodies or step nothing else: walk a copy
    // and look every object up again before each call.
    auto events = std::move(m_pending);
    // A moved-from vector has no guaranteed content. Clearing it here, before any handler runs,
    // also keeps whatever is queued during delivery for the next call.
    m_pending.clear();
    std::vector<Ref<Component>> listeners;
    auto gather = [&listeners](Collider* self) {
        listeners.clear();
        Node* nodes[2] = {self->GetNode(), nullptr};
        // The body's node is added only when it differs from the collider's, or its listeners
        // would be called twice.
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
            // A handler called earlier in this loop may have disabled this component or asked for
            // its destruction.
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
    for (Pending& e : events) {
        // A's side goes first; if its handlers leave either reference empty, B's side is skipped.
        deliver(e.a, e.b, e.trigger, e.forA);
        deliver(e.b, e.a, e.trigger, e.forB);
    }
}

}  // namespace engine
