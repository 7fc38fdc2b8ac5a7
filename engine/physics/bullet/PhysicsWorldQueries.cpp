/*
 * Answers ray casts and sphere overlaps from the Bullet world. Both queries first call Sync, so
 * nodes moved since the last step are seen where they are now. Bullet then reports raw hits as an
 * object and a part index, which ObjectInfo turns back into a Collider. The layer mask is tested
 * on that collider's node, after the geometry test, because one object can carry several
 * colliders.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

bool PhysicsWorldImpl::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                               float maxDistance, LayerMask mask, TriggerQuery triggers) {
    Sync();
    float length = direction.Magnitude();
    // The negated compare also turns away a NaN distance. On every false return hit is left
    // untouched.
    if (length < 1e-8f || !(maxDistance > 0)) return false;
    Vector3 dir = direction / length;
    float distance = maxDistance;
    if (!std::isfinite(distance)) {
        // Without a limit the ray ends just past the world's bounds, which keeps the hit fraction precise.
        btVector3 mn, mx;
        m_bullet.World().getBroadphase()->getBroadphaseAabb(mn, mx);
        btVector3 o = ToBt(origin);
        btScalar far = 0;
        // The three bits of i pick min or max per axis: i = 5 gives max x, min y, max z. No point
        // of the box is further from the origin than its furthest corner.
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
        // Replaces Bullet's own group and mask test, so the collision matrix has no say in ray
        // casts.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!ObjectInfo::Of(object)) return false;
            return hitTriggers || object->hasContactResponse();
        }
        // A collider outside the mask leaves the closest fraction alone, so the ray goes on
        // through it: with a masked-out hit at 0.2 and an accepted one at 0.6, the result is 0.6.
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
    // dir has unit length, so the fraction scales straight to distance: 0.5 of a 51 unit ray is
    // 25.5.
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
    // A NaN radius fails this test too; a radius of zero passes and is probed as a tiny sphere.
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
            // A positive distance is a gap between the surfaces, not an overlap.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the pair in either order, so the part index is taken from whichever
            // side is not the probe.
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
            // Several contact points, or several parts, can lead to the same collider; it is
            // reported once.
            if (std::find(results.begin(), results.begin() + written, c) != results.begin() + written)
                continue;
            results[static_cast<size_t>(written++)] = c;
            // Stops when the span is full. Results come in broadphase order, not nearest first.
            if (written == static_cast<int>(results.size())) return written;
        }
    }
    return written;
}

}  // namespace engine
