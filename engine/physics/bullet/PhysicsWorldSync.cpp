// Syncing moved nodes into Bullet before a step or a query: teleports, kinematic moves, layers.
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

// Bodies go before objects because an attached object takes its pose from its body.
void PhysicsWorldImpl::Sync() {
    if (PhysicsLayers::MatrixVersion() != m_matrixVersion) {
        m_matrixVersion = PhysicsLayers::MatrixVersion();
        // Clearing the stored layers makes the layer compares below fail, so everything in Bullet
        // is filtered again under the new matrix.
        for (RigidbodyState* b : m_bodies)
            b->layer = -1;
        for (ColliderState* c : m_objects)
            c->layer = -1;
    }
    ResolvePending();
    for (RigidbodyState* b : m_bodies)
        SyncBody(*b);
    // Loops over a copy, since SyncObject can reach ResolvePending, and a change to m_objects
    // there would break the iteration.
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
    // TeleportBody may have gone through RebuildBody, so being in Bullet is checked again.
    if (!b.inBullet) return;
    if (node->GetLayer() != b.layer) Refilter(b.body, node->GetLayer(), true);
    if (b.hasMovePosition || b.hasMoveRotation) {
        // Moves are given for the node, while Bullet holds the body's own frame. With an offset of
        // +1 in y and the body at (0, 3, 0), the node is at (0, 2, 0); a move to (5, 2, 0) puts
        // the body at (5, 3, 0). Starting from the current pose keeps the rotation when only a
        // position was set, and the other way round.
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
            // The shapes were built for another scale, so moving the body is not enough.
            b.dirty = true;
            RebuildBody(b);
            return;
        }
    // Thawed first, while the body is still in its old place: this restores its mass, and the next
    // call wakes what rested against it there. The second ThawAround, after the bounds are
    // updated, does the same for the new place.
    Thaw(b);
    ThawAround(b.body);
    btTransform nodeFrame = NodeFrame(node);
    btTransform t = b.hasOffset ? nodeFrame * b.offset : nodeFrame;
    b.body.setWorldTransform(t);
    // Bullet takes a kinematic body's velocity from the difference between these two transforms;
    // setting both keeps a teleport from counting as a very fast move.
    b.body.setInterpolationWorldTransform(t);
    b.body.activate(true);
    m_bullet.World().updateSingleAabb(&b.body);
    ThawAround(b.body);
    RecordVersions(b);
    b.previous = b.current = nodeFrame;
    // A teleport wins over a kinematic move still waiting: SyncBody finds the flags cleared and
    // does not apply it.
    b.hasMovePosition = b.hasMoveRotation = false;
    EraseValue(m_moved, &b);
}

void PhysicsWorldImpl::SyncObject(ColliderState& c) {
    if (!c.inBullet) return;
    Node* node = c.owner->GetNode();
    if (c.attached) {
        const RigidbodyState& b = c.attached->State();
        // Undoing the body's offset gives the node frame, and local places the collider in that.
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
    // The activation state is carried over the removal. It has to be forced back, as
    // setActivationState does not leave states such as DISABLE_DEACTIVATION.
    int state = object.getActivationState();
    world.removeCollisionObject(&object);
    world.addCollisionObject(&object, BulletWorld::FilterGroup(layer), BulletWorld::FilterMask(layer));
    object.forceActivationState(state);
    world.updateSingleAabb(&object);
    ObjectInfo::Of(&object)->collider->State().layer = layer;
}

}  // namespace engine
