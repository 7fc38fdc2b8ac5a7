#pragma once
#include "engine/core/Component.h"
#include "game/framework/Event.h"

namespace engine {
class Node;
class NodePool;
}  // namespace engine

namespace TavrelGame {

// Base of everything that comes from a pool and goes back to it: idle in its
// pool, spawned (active, with a fresh InstanceNum), then despawned again.
class RecyclableObject : public engine::Component {
public:
    virtual void OnSpawnInPool(engine::NodePool* pool);
    virtual void OnSpawn();
    virtual void OnDespawn();

    // The pool the object was handed out by; none while it is not handed out by one.
    engine::NodePool* GetPool() const { return _pool; }
    void SetPool(engine::NodePool* pool) { _pool = pool; }
    engine::Node* m_cachedTr();
    int m_capacity() const { return _capacity; }
    int m_preloadCount() const { return _preloadCount; }

    Event<> m_onSpawnEvent;
    Event<> m_onDespawnEvent;
    // Unique per spawn.
    int InstanceNum = 0;
    bool IsSpawned = false;

    // The pool sizes of the object's template.
    int _capacity = 0;
    int _preloadCount = 0;

protected:
    void Awake() override;

private:
    engine::NodePool* _pool = nullptr;
    engine::Node* _cachedTr = nullptr;
};

}  // namespace TavrelGame
