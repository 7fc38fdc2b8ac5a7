/*
 * Recycles the nodes built from one template. An instance moves between two records: the idle
 * stack, mirrored by a set for quick lookup, and the set of spawned ones. Spawn pops the stack or
 * builds, and Despawn deactivates the instance and pushes it back under the holder. Nodes
 * destroyed elsewhere are dropped from the records when a sweep or a pop meets them.
 */
#include "engine/pool/NodePool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// A node given no parent becomes a root of the active scene, as a fresh
// Node::Create would; SetParent(nullptr) alone keeps the node's old scene.
void MakeRootOfActiveScene(Node* node) {
    Scene* active = Engine::Get().Scenes().GetActiveScene();
    if (node->GetParent() == nullptr && node->GetScene() == active) return;
    // Parenting the node under a root of the active scene carries it into that scene, and
    // detaching it then leaves it there as a root. An empty scene gets a temporary root just for
    // this step.
    if (node->GetScene() != active) {
        Node* stepping = active->GetRootCount() > 0 ? active->GetRoot(0) : nullptr;
        bool temporary = stepping == nullptr;
        if (temporary) stepping = Node::Create("", nullptr);
        node->SetParent(stepping, false);
        node->SetParent(nullptr, false);
        if (temporary) Object::DestroyImmediate(stepping);
    } else {
        node->SetParent(nullptr, false);
    }
}

}  // namespace

NodePool::NodePool(std::shared_ptr<const ObjectTemplate> objectTemplate, int preloadCount, int capacity,
                   Node* holder)
    : m_template(std::move(objectTemplate)),
      m_preloadCount(std::max(0, preloadCount)),
      m_capacity(std::max(0, capacity)),
      m_holder(holder) {
    // Capacity plays no part here, only in Despawn: a preload of 10 with a capacity of 4 starts
    // with 10 idle. The first failed build ends the preload.
    for (int i = 0; i < m_preloadCount; ++i) {
        Node* instance = Build(holder, false);
        if (!instance) break;
        m_idle.emplace_back(instance);
        m_idleSet.insert(m_idle.back());
    }
}

NodePool::~NodePool() = default;

Node* NodePool::Build(Node* parent, bool active) {
    Node* instance = m_template->Instantiate(parent, active);
    if (!instance) return nullptr;
    ++m_built;
    // The first instance built supplies the local transform that Spawn restores on each reused
    // one.
    if (!m_haveFreshTransform) {
        m_haveFreshTransform = true;
        m_freshPosition = instance->GetLocalPosition();
        m_freshRotation = instance->GetLocalRotation();
        m_freshScale = instance->GetLocalScale();
    }
    return instance;
}

namespace {
// A node whose destruction is merely requested counts as gone, so it is not handed out again.
bool IsGone(const Ref<Node>& r) {
    return !r || r->IsDestroyRequested();
}
}  // namespace

// Both containers are swept by the same test, as they must list the same nodes.
void NodePool::PruneIdle() const {
    std::erase_if(m_idle, IsGone);
    std::erase_if(m_idleSet, IsGone);
}

void NodePool::PruneSpawned() const {
    std::erase_if(m_spawned, IsGone);
}

Node* NodePool::Spawn(Node* parent, bool active) {
    // Users may destroy spawned instances outright; forget those now and then.
    if (m_spawned.size() >= m_pruneSpawnedAt) {
        PruneSpawned();
        // Doubling keeps sweeps rare as the set grows: with 64 survivors the next one waits for
        // 128 entries, with 20 it comes at 64 again.
        m_pruneSpawnedAt = std::max<size_t>(64, m_spawned.size() * 2);
    }
    Node* instance = nullptr;
    // Dead entries on top of the stack are discarded until a live one turns up or the stack is
    // empty.
    while (!instance && !m_idle.empty()) {
        Ref<Node> top = m_idle.back();
        m_idle.pop_back();
        m_idleSet.erase(top);
        if (!IsGone(top)) instance = top.Get();
    }
    if (!instance) {
        Node* fresh = Build(parent, active);
        if (fresh) m_spawned.insert(Ref<Node>(fresh));
        return fresh;
    }
    // Moved while inactive, so nothing sees it half placed.
    if (parent)
        instance->SetParent(parent, false);
    else
        MakeRootOfActiveScene(instance);
    // Undoes whatever the last user did to the transform. These are local values, so they are set
    // once the new parent is in place.
    instance->SetLocalPositionAndRotation(m_freshPosition, m_freshRotation);
    instance->SetLocalScale(m_freshScale);
    // Recorded before activation, so that code run by SetActive already finds the instance
    // spawned.
    m_spawned.insert(Ref<Node>(instance));
    if (active) instance->SetActive(true);
    return instance;
}

bool NodePool::Despawn(Node* instance) {
    if (!instance) return false;
    Ref<Node> ref(instance);
    if (m_idleSet.count(ref) != 0) {
        Log::Error(Str("pool ", m_template->GetPath(), ": ", instance->GetName(),
                       " given back twice; it is idle already and stays so"));
        return false;
    }
    // The erase is both the ownership test and the removal; a stranger is left untouched.
    if (m_spawned.erase(ref) == 0) {
        Log::Error(
            Str("pool ", m_template->GetPath(), ": ", instance->GetName(), " did not come from this pool"));
        return false;
    }
    instance->SetActive(false);
    Node* holder = m_holder.Get();
    // With a capacity of 2 and two idle, a third instance is destroyed. That still counts as taken
    // back, hence true.
    if (!holder || (m_capacity > 0 && m_idle.size() >= static_cast<size_t>(m_capacity))) {
        Object::Destroy(instance);
        return true;
    }
    instance->SetParent(holder, false);
    m_idle.push_back(ref);
    m_idleSet.insert(ref);
    return true;
}

bool NodePool::IsSpawned(const Node* instance) const {
    return instance && m_spawned.count(Ref<Node>(const_cast<Node*>(instance))) != 0;
}

bool NodePool::IsIdle(const Node* instance) const {
    return instance && m_idleSet.count(Ref<Node>(const_cast<Node*>(instance))) != 0;
}

size_t NodePool::IdleCount() const {
    PruneIdle();
    return m_idle.size();
}

size_t NodePool::SpawnedCount() const {
    PruneSpawned();
    return m_spawned.size();
}

}  // namespace engine
