#pragma once
// Per-body sleeping for heaps. Internal to engine/physics; the raw-Bullet bench
// scene uses it too so both run the same simulation.
//
// Bullet sleeps whole islands (bodies linked by overlapping bounds), so a heap
// pushed at one end never sleeps anywhere. Here a body that has been slower than
// the rest speeds for the rest time, with no neighbour faster than the wake
// speeds, is frozen on its own: zero mass (a static object to its neighbours,
// which then rest on it exactly) and asleep (pairs of frozen and static objects
// cost nothing). It thaws when a neighbour touching it (contact points between
// the two; or, without `wakeOnContact`, merely overlapping bounds) moves faster
// than the wake speeds, when a kinematic body whose bounds overlap its own
// moves at all, or when something in its box is moved or removed. A slow body over a drop (nothing
// under its centre of mass within its own height below it: a coin pushed over
// an edge, only starting to tip) does not freeze, and a frozen body found over
// a drop (its support taken away without waking it) thaws. Speeds are judged
// on the body's velocity averaged over the last few steps. Frozen bodies must be thawed before
// anything else changes them; the world does that through Thaw().
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/PhysicsStats.h"

namespace engine {

class RestManager {
public:
    struct Settings {
        bool enabled = true;
        float restLinearSpeed = 0.05f, restAngularSpeed = 0.1f, restTime = 0.5f;
        float wakeLinearSpeed = 0.3f, wakeAngularSpeed = 1.0f;
        bool wakeOnContact = true;
    };
    enum class WakeCause { Neighbour, Kinematic, Support, Change, Call };

    // Where the wake-ups are counted; none by default.
    void SetStats(PhysicsStats* stats) { m_stats = stats; }
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return m_settings; }

    // Dynamic bodies only, while they are in the world. Uses the body's user index.
    void Add(btRigidBody* body);
    void Remove(btRigidBody* body);
    bool Contains(const btRigidBody* body) const;
    // Kinematic bodies, while they are in the world: their motion wakes what their bounds overlap.
    void AddKinematic(btRigidBody* body);
    void RemoveKinematic(btRigidBody* body);

    bool IsResting(const btRigidBody* body) const;
    void Thaw(btRigidBody* body, WakeCause cause = WakeCause::Call);
    void Freeze(btRigidBody* body);
    // Thaws every body whose bounds overlap the box.
    void ThawInBox(btCollisionWorld* world, const btVector3& aabbMin, const btVector3& aabbMax,
                   WakeCause cause = WakeCause::Change);
    void ThawAll();

    // After each step: update rest times, freeze and thaw.
    void Update(btCollisionWorld* world, float dt);

    int BodyCount() const { return static_cast<int>(m_entries.size()); }
    int AwakeCount() const;

private:
    struct Entry {
        btRigidBody* body = nullptr;
        // Velocities averaged over about a tenth of a second: contact jitter
        // (back and forth from step to step) cancels out, real motion does not.
        btVector3 linear{0, 0, 0};
        btVector3 angular{0, 0, 0};
        float restTime = 0;
        float awakeTime = 0;  // since it last woke, or last woke its resting neighbours
        bool frozen = false;
        bool fast = false;
        bool nearFast = false;       // a fast neighbour touches it, or its bounds do
        bool nearKinematic = false;  // a moving kinematic body's bounds overlap it
        bool fastContact = false;    // a fast neighbour has contact points with it
        float mass = 1;
        btVector3 inertia{1, 1, 1};
    };
    Entry* Find(const btCollisionObject* object);
    const Entry* Find(const btCollisionObject* object) const;
    // Whether something lies under the body's centre of mass, within its own height below its lowest point.
    static bool HasGroundBelow(btCollisionWorld* world, const btRigidBody* body);
    void DoFreeze(Entry& e);
    void DoThaw(Entry& e, WakeCause cause);
    // Marks the neighbours of fast bodies and of moving kinematic ones.
    void MarkNearFast(btCollisionWorld* world);
    void MarkAroundKinematic(btCollisionWorld* world);
    bool IsFast(const btCollisionObject* object) const;
    bool IsRestless(const btCollisionObject* object) const;

    Settings m_settings;
    PhysicsStats* m_stats = nullptr;
    std::vector<Entry> m_entries;
    std::vector<btRigidBody*> m_kinematic;
    size_t m_groundCursor = 0;  // the next frozen body to look under
};

}  // namespace engine
