/*
 * Keeps the registry that lets weak handles detect dead objects, and routes destruction.
 * Constructors claim a slot and destructors release it under a new generation, while Destroy
 * either queues an object with the engine or falls back to DestroyImmediate.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& Objects() {
    // Built on first use, so objects created during static initialisation find it ready.
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = Objects();
    if (r.free.empty()) {
        r.slots.push_back({});
        m_slot = static_cast<uint32_t>(r.slots.size() - 1);
    } else {
        m_slot = r.free.back();
        r.free.pop_back();
    }
    // Bound only after the push_back above, which may move the slots.
    ObjectSlot& s = r.slots[m_slot];
    s.object = this;
    m_generation = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = Objects();
    ObjectSlot& s = r.slots[m_slot];
    s.object = nullptr;
    // A handle to slot 5, generation 1 stops matching once this makes it 2, even after the slot is
    // reused.
    if (++s.generation == 0) s.generation = 1;  // 0 is the null generation
    r.free.push_back(m_slot);
    --r.live;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    const Registry& r = Objects();
    if (slot >= r.slots.size()) return nullptr;
    const ObjectSlot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Objects().live;
}

void Object::Destroy(Object* object) {
    // The flag keeps a second request from queueing the same object twice.
    if (!object || object->m_destroyRequested) return;
    Engine* engine = Engine::Current();
    if (!engine) {
        DestroyImmediate(object);
        return;
    }
    object->m_destroyRequested = true;
    engine->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* node = dynamic_cast<Node*>(object)) {
        node->DestroyNow();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        // A component without a node is left untouched.
        if (Node* n = component->GetNode()) {
            n->RemoveComponent(component);
        }
    } else {
        Log::Warning(Str("DestroyImmediate: ", object->GetName(), " is neither a node nor a component"));
    }
}

}  // namespace engine
