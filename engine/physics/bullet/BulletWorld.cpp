/*
 * Builds a Bullet dynamics world with its own pair filter, convex pair tests, solver and material
 * mixing, and wraps Bullet's step in two sweeps for fast bodies. AddBody configures a body, enters
 * it with the rest manager and, if it is continuous, in m_swept; RemoveBody undoes all of that.
 * StepSimulation shares each swept body's saved pose and velocity between the sweep before and the
 * repair after, and UpdateRest follows as a separate half. The swept list holds raw pointers, so a
 * body has to leave through RemoveBody before it is destroyed.
 */
#include "engine/physics/bullet/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ContactSolver.h"
#include "engine/physics/bullet/ConvexPairAlgorithm.h"
#include "engine/physics/bullet/CylinderPairAlgorithm.h"

namespace engine {

namespace {

// Skips the narrow phase for pairs that cannot produce anything: two objects
// that never move against each other (static, kinematic or resting) unless one
// of them is a trigger.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Both sides must have contact response for the early exit, so a trigger overlapping a static
    // object still gets tested. Other pairs fall through to Bullet's rule, which drops a pair when
    // neither object is active.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && a->hasContactResponse() &&
            b->hasContactResponse())
            return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Reads one two-bit combine mode out of user index 3, as packed by SetMaterial. Bullet starts that
// index at -1, whose bits would read as mode 3; the clamp to 0 turns an unset object into mode 0.
PhysicsMaterialCombine ModeOf(const btCollisionObject* o, int shift) {
    return static_cast<PhysicsMaterialCombine>((std::max(o->getUserIndex3(), 0) >> shift) & 3);
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return PhysicsMaterial::Combine(a->getFriction(), ModeOf(a, 0), b->getFriction(), ModeOf(b, 0));
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return PhysicsMaterial::Combine(a->getRestitution(), ModeOf(a, 2), b->getRestitution(), ModeOf(b, 2));
}

}  // namespace

// Each part is built after those it is handed, and Apply comes last because it writes into the
// world, the solver and both create functions.
BulletWorld::BulletWorld(const PhysicsSettings& settings) {
    // Process-wide hooks; they read only the objects' own fields.
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    m_configuration = new btDefaultCollisionConfiguration();
    m_dispatcher = new FilteringDispatcher(m_configuration);
    m_penetrationSolver = new btGjkEpaPenetrationDepthSolver();
    // The create functions and the rest manager keep the address of m_stats, so ResetStats assigns
    // to it in place and the world cannot be copied.
    m_convexCreateFunc = new ConvexPairAlgorithm::CreateFunc(m_penetrationSolver, &m_stats);
    // Wherever Bullet uses its general convex pair, use ours.
    btCollisionAlgorithmCreateFunc* general = m_configuration->getCollisionAlgorithmCreateFunc(
        CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE);
    // A hull pair has no special test in Bullet, so its create function identifies the general
    // one. Shape pairs with a different function, such as sphere against sphere, keep it. The
    // override goes into the dispatcher's own table, not into the configuration.
    for (int i = 0; i < CONCAVE_SHAPES_START_HERE; ++i)
        for (int j = 0; j < CONCAVE_SHAPES_START_HERE; ++j)
            if (m_configuration->getCollisionAlgorithmCreateFunc(i, j) == general)
                m_dispatcher->registerCollisionCreateFunc(i, j, m_convexCreateFunc);
    m_cylinderCreateFunc = new CylinderPairAlgorithm::CreateFunc(m_penetrationSolver, &m_stats);
    m_rest.SetStats(&m_stats);
    m_broadphase = new btDbvtBroadphase();
    m_solver = new ContactSolver();
    m_world = new btDiscreteDynamicsWorld(m_dispatcher, m_broadphase, m_solver, m_configuration);
    Apply(settings);
}

// Users go before what they use. Deleting the world cleans up its remaining pairs, which hands
// algorithms and manifolds back to the dispatcher, and the dispatcher's pools belong to the
// configuration, so that goes last.
BulletWorld::~BulletWorld() {
    delete m_world;
    delete m_solver;
    delete m_broadphase;
    delete m_dispatcher;
    delete m_convexCreateFunc;
    delete m_cylinderCreateFunc;
    delete m_penetrationSolver;
    delete m_configuration;
}

// Can be called again on a running world. Iteration counts are clamped here, so a setting of 0 or
// less still gives one solver iteration and no perturbation.
void BulletWorld::Apply(const PhysicsSettings& s) {
    m_settings = s;
    m_world->setGravity(ToBt(s.gravity));
    btContactSolverInfo& info = m_world->getSolverInfo();
    info.m_numIterations = std::max(1, s.solverIterations);
    info.m_splitImpulse = s.splitImpulse;
    info.m_splitImpulsePenetrationThreshold = s.splitImpulsePenetrationThreshold;
    info.m_erp2 = s.erp;  // contacts; m_erp is for joints
    const int friction =
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
    // Sets or clears both friction flags together and leaves the other solver mode bits as they
    // were.
    info.m_solverMode =
        s.twoFrictionDirections ? info.m_solverMode | friction : info.m_solverMode & ~friction;
    m_world->setForceUpdateAllAabbs(s.updateAllBounds);
    m_solver->SetTouchingOnly(s.solveTouchingPairsOnly);
    auto* pairs = static_cast<ConvexPairAlgorithm::CreateFunc*>(m_convexCreateFunc);
    // Read when a pair's algorithm is created, so pairs that already exist keep the count they
    // were made with.
    pairs->staticIterations = std::max(0, s.staticContactPerturbation);
    pairs->bodyIterations = std::max(0, s.bodyContactPerturbation);
    // New pairs use it; existing ones keep theirs.
    m_dispatcher->registerCollisionCreateFunc(
        CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE,
        s.cylinderFaceContacts ? m_cylinderCreateFunc : m_convexCreateFunc);
    auto* cylinders = static_cast<CylinderPairAlgorithm::CreateFunc*>(m_cylinderCreateFunc);
    cylinders->m_staticPerturbation = pairs->staticIterations;
    cylinders->m_bodyPerturbation = pairs->bodyIterations;
    cylinders->m_earlyReject = s.cylinderEarlyReject;
    // Bullet's island sleeping time is process-wide; each world sets it when it steps.
    RestManager::Settings rest;
    rest.enabled = s.freezeResting;
    rest.restLinearSpeed = s.restLinearSpeed;
    rest.restAngularSpeed = s.restAngularSpeed;
    rest.restTime = s.restTime;
    rest.wakeLinearSpeed = s.wakeLinearSpeed;
    rest.wakeAngularSpeed = s.wakeAngularSpeed;
    rest.wakeOnContact = s.wakeOnContact;
    m_rest.Configure(rest);
}

// Adds, updates or drops the body's entry, so repeated calls never leave duplicates. The threshold
// is a quarter of the shape's thinnest extent in its own axes: a coin 0.2 thick has a half extent
// of 0.1 and is swept once a step moves it more than 0.05.
void BulletWorld::SetSwept(btRigidBody& body, bool swept) {
    auto it =
        std::find_if(m_swept.begin(), m_swept.end(), [&body](const Swept& s) { return s.body == &body; });
    if (!swept) {
        if (it != m_swept.end()) m_swept.erase(it);
        return;
    }
    btVector3 mn, mx;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    btScalar threshold = 0.5f * half[half.minAxis()];
    if (it != m_swept.end()) {
        // An existing entry keeps its saved pose and velocity; SweepBeforeStep refreshes both
        // anyway.
        it->threshold = threshold;
    } else {
        m_swept.push_back({&body, threshold, body.getWorldTransform(), body.getLinearVelocity()});
    }
}

namespace {

// The first thing the moving shape runs into; surfaces it slides along or
// leaves do not count, nor triggers, nor the body itself.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 motion;
    SweepCallback(const btCollisionObject* s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), motion(to - from) {}
    // The sweep starts inside the body's own shape, so without the self check it would hit itself
    // at once.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || !other->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Only motion into the surface, by more than a grazing angle.
        if (n.dot(motion) >= -0.1f * motion.length()) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// How far short of the hit a swept body stops: inside the distance at which
// Bullet makes (speculative) contact points, so the step sees the contact.
constexpr btScalar SWEEP_GAP = 0.01f;

}  // namespace

// Every body swept must be in the world by now, since its filter is read from the broadphase
// handle.
void BulletWorld::SweepBeforeStep(float dt) {
    for (Swept& s : m_swept) {
        btRigidBody* b = s.body;
        // Saved before the skips below, because a body asleep here can be woken during the step
        // and RepairAfterStep would then read these values.
        s.before = b->getWorldTransform();
        s.velocityBefore = b->getLinearVelocity();
        if (!b->isActive() || b->isStaticOrKinematicObject()) continue;
        // Predicts the step the way Bullet integrates, gravity into velocity first and then
        // velocity into position: a speed of -10 under gravity of -10 for 0.02 gives -10.2, so a
        // motion of -0.204. Damping and contacts are not counted.
        btVector3 motion = (b->getLinearVelocity() + b->getGravity() * dt) * dt;
        btScalar length = motion.length();
        if (length <= s.threshold) continue;
        btTransform from = b->getWorldTransform(), to = from;
        to.setOrigin(from.getOrigin() + motion);
        SweepCallback hit(b, from.getOrigin(), to.getOrigin());
        hit.m_collisionFilterGroup = b->getBroadphaseHandle()->m_collisionFilterGroup;
        hit.m_collisionFilterMask = b->getBroadphaseHandle()->m_collisionFilterMask;
        // The cast relies on ConfigureBody, which enters a body here only if its shape is convex.
        m_world->convexSweepTest(static_cast<const btConvexShape*>(b->getCollisionShape()), from, to, hit, 0);
        if (!hit.hasHit()) continue;
        // A hit at fraction 0.5 of a 0.2 motion gives a travel of 0.09. A body already within the
        // gap stays where it is, since moving it would push it backwards. Velocity is left alone,
        // so the solver stops the body at the contact.
        btScalar travel = hit.m_closestHitFraction * length - SWEEP_GAP;
        if (travel <= 0) continue;
        btTransform t = from;
        t.setOrigin(from.getOrigin() + motion * (travel / length));
        b->setWorldTransform(t);
        // Bullet keeps the interpolation pose apart from the world pose, so both are moved
        // together.
        b->setInterpolationWorldTransform(t);
        // The repair must sweep from the advanced pose, not from where the step's motion began.
        s.before = t;
    }
}

// Runs right after Bullet's step, while the saved poses still belong to it.
void BulletWorld::RepairAfterStep() {
    for (const Swept& s : m_swept) {
        btRigidBody* b = s.body;
        if (!b->isActive() || b->isStaticOrKinematicObject()) continue;
        // The centre's path, with the shape as it was before the step (Bullet's
        // sweeps with turning miss hits when the body spins fast).
        btTransform after = s.before;
        after.setOrigin(b->getWorldTransform().getOrigin());
        const btVector3 motion = after.getOrigin() - s.before.getOrigin();
        if (motion.length() <= s.threshold) continue;
        SweepCallback hit(b, s.before.getOrigin(), after.getOrigin());
        hit.m_collisionFilterGroup = b->getBroadphaseHandle()->m_collisionFilterGroup;
        hit.m_collisionFilterMask = b->getBroadphaseHandle()->m_collisionFilterMask;
        m_world->convexSweepTest(static_cast<const btConvexShape*>(b->getCollisionShape()), s.before, after,
                                 hit, 0);
        if (!hit.hasHit()) continue;
        // Only when the centre went on into the surface by more than a touch: a
        // body sliding or tipping on a surface it rests on is left alone.
        const btVector3 n = hit.m_hitNormalWorld.normalized();
        // The part of the motion left after the touch, measured along the normal. With a threshold
        // of 0.05 and a motion of 0.2 straight in, a hit at 0.5 leaves 0.1 and is repaired; a hit
        // at 0.9 leaves 0.02 and is not.
        if (-motion.dot(n) * (1 - hit.m_closestHitFraction) <= s.threshold) continue;
        btTransform touch = s.before;
        touch.setOrigin(s.before.getOrigin() + motion * hit.m_closestHitFraction);
        b->setWorldTransform(touch);
        b->setInterpolationWorldTransform(touch);
        const btVector3 v = s.velocityBefore;
        const btScalar into = v.dot(n);
        // Removes just the inward part: (3, -4, 0) against a normal of (0, 1, 0) becomes (3, 0,
        // 0). A velocity already leaving the surface is kept whole.
        b->setLinearVelocity(into < 0 ? v - n * into : v);
        b->setAngularVelocity(btVector3(0, 0, 0));
        // The body was moved outside Bullet's step, so its broadphase bounds have to be brought up
        // to the new pose.
        m_world->updateSingleAabb(b);
    }
}

void BulletWorld::StepSimulation(float dt) {
    gDeactivationTime = m_settings.sleepTime;
    SweepBeforeStep(dt);
    // Zero substeps makes Bullet take one step of exactly dt, with no leftover time carried over.
    m_world->stepSimulation(dt, 0, dt);
    RepairAfterStep();
}

void BulletWorld::UpdateRest(float dt) {
    m_rest.Update(m_world, dt);
}

// Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With a drag of 0.5 and dt of 0.02 the step factor
// is 1 / 1.01, and its 50th power is about 0.608, so d is about 0.392. The result depends on dt,
// so a body has to be configured again if the step length changes.
float BulletWorld::DampingFor(float drag, float dt) {
    // Bullet scales velocity by (1 - d)^dt each step.
    if (drag <= 0 || dt <= 0) return 0.0f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

void BulletWorld::ConfigureBody(btRigidBody& body, const BodyConfig& c, float dt) {
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    const btCollisionShape* shape = body.getCollisionShape();
    const bool solid = shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
    if (c.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));  // marks it static too: undone below
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // A mass of zero would make Bullet treat the body as static, hence the tiny floor.
        btScalar mass = std::max(c.mass, 1e-6f);
        btVector3 inertia(0, 0, 0);
        if (solid) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (mass * 0.1f);  // a body with nothing to touch still turns
        }
        body.setCollisionFlags(flags);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    const bool gravity = c.useGravity && !c.kinematic;
    // Without this flag, Bullet would give the body the world's gravity again when it is added or
    // when the world's gravity is set.
    body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity ? m_world->getGravity() : btVector3(0, 0, 0));
    body.setCcdMotionThreshold(0);  // our own sweep instead (see Swept)
    body.setCcdSweptSphereRadius(0);
    SetSwept(body, c.continuous && !c.kinematic && solid && shape->isConvex());
    body.setDamping(DampingFor(c.drag, dt), DampingFor(c.angularDrag, dt));
}

// Configuration comes first because Bullet sorts a body into static or moving by its flags when it
// is added. The activation state is forced afterwards, since adding can change it and a plain set
// would not override DISABLE_DEACTIVATION.
void BulletWorld::AddBody(btRigidBody& body, int layer, const BodyConfig& config, float dt) {
    ConfigureBody(body, config, dt);
    m_world->addRigidBody(&body, FilterGroup(layer), FilterMask(layer));
    if (config.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
        m_rest.AddKinematic(&body);
    } else {
        body.setSleepingThresholds(m_settings.sleepLinearSpeed, m_settings.sleepAngularSpeed);
        body.forceActivationState(ACTIVE_TAG);
        m_rest.Add(&body);
    }
    m_world->updateSingleAabb(&body);
    ThawAround(body);
}

// The bounds are read while the body is still in place, but the thaw waits until it is gone, so
// neighbours wake to a world without it.
void BulletWorld::RemoveBody(btRigidBody& body) {
    SetSwept(body, false);
    m_rest.Remove(&body);  // back to its own mass first
    m_rest.RemoveKinematic(&body);
    btVector3 mn, mx;
    body.getAabb(mn, mx);
    m_world->removeRigidBody(&body);
    m_rest.ThawInBox(m_world, mn, mx);
}

void BulletWorld::AddObject(btCollisionObject& object, int layer, bool follows) {
    m_world->addCollisionObject(&object, FilterGroup(layer), FilterMask(layer));
    // Static objects count as asleep, so their pairs with resting bodies cost
    // nothing; an object that follows a body stays awake.
    object.forceActivationState(follows ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_world->updateSingleAabb(&object);
    // Triggers hold nothing up and push nothing, so adding or removing one wakes no one.
    if (object.hasContactResponse()) ThawAround(object);
}

void BulletWorld::RemoveObject(btCollisionObject& object) {
    btVector3 mn, mx;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), mn, mx);
    m_world->removeCollisionObject(&object);
    if (object.hasContactResponse()) m_rest.ThawInBox(m_world, mn, mx);
}

// The pad reaches neighbours that rest a small gap away: bounds from 0 to 1 are searched from
// -0.05 to 1.05.
void BulletWorld::ThawAround(const btCollisionObject& object) {
    btVector3 mn, mx;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), mn, mx);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    m_rest.ThawInBox(m_world, mn - pad, mx + pad);
}

void BulletWorld::SetMaterial(btCollisionObject* object, float friction, int frictionCombine,
                              float bounciness, int bounceCombine) {
    object->setFriction(friction);
    object->setRestitution(bounciness);
    // Friction mode in bits 0 and 1, bounce mode in bits 2 and 3: modes 2 and 1 pack to 6, from
    // which ModeOf reads 2 at shift 0 and 1 at shift 2.
    object->setUserIndex3((frictionCombine & 3) | (bounceCombine & 3) << 2);
}

int BulletWorld::FilterGroup(int layer) {
    return static_cast<int>(LayerMask::FromLayer(layer).value);
}

// The layer matrix is read when an object is added, and Bullet stores the result with it, so a
// later matrix change does not reach objects already in the world.
int BulletWorld::FilterMask(int layer) {
    return static_cast<int>(PhysicsLayers::GetCollisionMask(layer).value);
}

}  // namespace engine
