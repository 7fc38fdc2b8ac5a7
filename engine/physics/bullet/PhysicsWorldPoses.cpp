// Poses back to nodes: the stepped pose after each step, and for drawing a pose
// between the last two steps that FrameEnd takes back.
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

void PhysicsWorldImpl::RecordVersions(RigidbodyState& b) {
    b.nodeVersion = b.owner->GetNode()->TransformVersion();
    // Without child colliders, all of them sit on the body's own node, whose version was just
    // noted.
    if (!b.hasChildColliders) return;
    for (Collider* c : b.solids)
        c->State().nodeVersion = c->GetNode()->TransformVersion();
    for (Collider* c : b.triggers)
        c->State().nodeVersion = c->GetNode()->TransformVersion();
}

// Turns a world pose into the local one the node stores: under an unrotated, unscaled parent at
// (10,0,0), a pose at (12,0,0) becomes (2,0,0). The version check matters when the parent is a
// body itself and moves during the same pass.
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
    // A node may have been destroyed since the last pass and its address reused, so the cache
    // starts empty each time.
    m_cachedParent = nullptr;
    RestManager& rest = m_bullet.Rest();
    const bool interpolate = Settings().interpolate;
    for (RigidbodyState* b : m_bodies) {
        if (!b->inBullet) continue;
        bool moved;
        if (b->kinematic) {
            // A kinematic body counts as moved for just the step that applied its move, so the
            // flag is used up here.
            moved = b->movedByKinematicMove;
            b->movedByKinematicMove = false;
        } else {
            moved = !rest.IsResting(&b->body);
        }
        if (!moved) {
            // With both poses equal, a body that has stopped has nothing left to blend.
            b->previous = b->current;
            continue;
        }
        const btTransform& t = b->body.getWorldTransform();
        btTransform nodeFrame = b->hasOffset ? t * b->offsetInverse : t;
        Node* node = b->owner->GetNode();
        WriteNode(node, nodeFrame);
        RecordVersions(*b);
        // The old pose must be saved before it is overwritten. A step from x = 0 to x = 1 leaves
        // previous at 0 and current at 1, and Render at alpha 0.25 draws it at 0.25.
        b->previous = b->current;
        b->current = nodeFrame;
        if (interpolate) m_moved.push_back(b);
    }
}

void PhysicsWorldImpl::Render(float alpha) {
    // From alpha 1 on, the nodes already hold the pose to draw, as WriteBack put it there.
    if (m_moved.empty() || alpha >= 1.0f) return;
    m_cachedParent = nullptr;
    for (RigidbodyState* b : m_moved) {
        Node* node = b->owner->GetNode();
        if (node->TransformVersion() != b->nodeVersion) continue;  // the game moved it since
        btTransform pose;
        pose.setOrigin(b->previous.getOrigin().lerp(b->current.getOrigin(), alpha));
        pose.setRotation(b->previous.getRotation().slerp(b->current.getRotation(), alpha));
        WriteNode(node, pose);
        // The version goes into renderedVersion and leaves nodeVersion at the step's value.
        // FrameEnd has to run before the next Render, which otherwise takes this write for a move
        // by the game and skips the body.
        b->renderedVersion = node->TransformVersion();
        b->rendered = true;
    }
}

// Puts the stepped pose back so that the blended one lasts just for drawing, and notes the
// versions so that this write isn't taken for a teleport. m_moved is kept, because further frames
// may be drawn before the next step.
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

}  // namespace engine
