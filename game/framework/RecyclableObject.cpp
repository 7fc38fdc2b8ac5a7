/*
 * Tracks an object's spawned state, spawn number and pool, and raises its events.
 */
#include "game/framework/RecyclableObject.h"

#include "game/framework/ObjectID.h"

namespace TavrelGame {

void RecyclableObject::Awake() {
    if (!_cachedTr) _cachedTr = GetNode();
    _pool = nullptr;
}

engine::Node* RecyclableObject::m_cachedTr() {
    if (!_cachedTr) _cachedTr = GetNode();
    return _cachedTr;
}

void RecyclableObject::OnSpawnInPool(engine::NodePool* pool) {
    // Set first, so that OnSpawn and its subscribers can already read the pool.
    _pool = pool;
    OnSpawn();
}

void RecyclableObject::OnSpawn() {
    IsSpawned = true;
    InstanceNum = ObjectID::NextID();
    m_onSpawnEvent.Raise();
}

void RecyclableObject::OnDespawn() {
    IsSpawned = false;
    m_onDespawnEvent.Raise();
    // Cleared after the event, so subscribers can still ask which pool the object came from.
    _pool = nullptr;
}

}  // namespace TavrelGame
