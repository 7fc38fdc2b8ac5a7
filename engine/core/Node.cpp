/*
 * Keeps the tree of nodes: a node is owned by a unique_ptr in its parent's child list, or in its
 * scene's root list when it has no parent. Local position, rotation and scale are the stored
 * truth; a change marks the subtree dirty, and world values are worked out on the next read. The
 * active state flows down the same tree and wakes or unregisters components through the engine.
 * Calls into components can change the tree, so those walks go over copied Refs and check each one
 * before use.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

// The returned pointer does not own the node; the parent's or scene's list does. No activation
// pass is needed, since a new node has no components yet and copies its parent's active state.
Node* Node::Create(std::string name, Node* parent) {
    std::unique_ptr<Node> owned(new Node());
    Node* node = owned.get();
    node->m_name = std::move(name);
    if (parent) {
        node->m_parent = parent;
        node->m_scene = parent->m_scene;
        node->m_layer = parent->m_layer;
        node->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(owned));
    } else {
        Scene* scene = Engine::Get().Scenes().GetActiveScene();
        node->m_scene = scene;
        scene->m_roots.push_back(std::move(owned));
    }
    return node;
}

Node::~Node() = default;

std::vector<std::unique_ptr<Node>>& Node::SiblingList() const {
    return m_parent ? m_parent->m_children : m_scene->m_roots;
}

std::unique_ptr<Node> Node::Detach() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // The node must be in its sibling list at this point. The caller has to store the result, or
    // the node is deleted.
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error(Str("SetParent: \"", m_name, "\" cannot become a child of its own descendant"));
        return;
    }
    // Read before the move, as these values depend on the old parent chain.
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    std::unique_ptr<Node> owned = Detach();
    m_parent = parent;
    std::function<void(Node*, Scene*)> setScene = [&](Node* n, Scene* s) {
        n->m_scene = s;
        for (auto& c : n->m_children)
            setScene(c.get(), s);
    };
    if (parent) {
        setScene(this, parent->m_scene);
        parent->m_children.push_back(std::move(owned));
    } else {
        Scene* scene = m_scene ? m_scene : Engine::Get().Scenes().GetActiveScene();
        setScene(this, scene);
        scene->m_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3::One();
        // Divides the world scale by the parent's: 6 under a parent of 2 gives a local 3. A parent
        // scale near zero has no usable quotient, so the world value is kept.
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    } else {
        MarkTransformChanged();
    }
    // Last, so that handlers see the node already in its new place with its final transform. A
    // root counts as having an active parent.
    PropagateActive(parent ? parent->m_activeInHierarchy : true);
}

// Walks one name per level: "Arm/Hand" looks for a child Arm, then for its child Hand. The first
// match at a level is final, so a later sibling of the same name is not tried, and an empty path
// returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : current->m_children)
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::GetRoot() {
    Node* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = m_parent; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

int Node::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int current = GetSiblingIndex();
    int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current == target || current < 0) return;
    std::unique_ptr<Node> owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The index counts after removal: moving A in [A, B, C, D] to 2 leaves [B, C, D] and then
    // gives [B, C, A, D].
    list.insert(list.begin() + target, std::move(owned));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

Scene* Node::GetScene() const {
    return m_scene;
}

std::string Node::GetPath() const {
    std::string path = m_name;
    for (const Node* n = m_parent; n; n = n->m_parent)
        path = n->m_name + "/" + path;
    return path;
}

// --- activation ---

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    PropagateActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Node::PropagateActive(bool activeParent) {
    bool now = activeParent && m_activeSelf;
    // Nothing below can change when this flag does not, so the subtree is skipped.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    Engine& engine = Engine::Get();
    // Handlers may add, remove or destroy components and children: walk copies.
    std::vector<Ref<Component>> components;
    components.reserve(m_components.size());
    for (auto& c : m_components)
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->m_node != this || c->IsDestroyRequested()) continue;
        if (now) {
            // Inside a build scope a first Awake is held back here; components that already had
            // theirs are enabled at once.
            if (!engine.IsBuilding() || c->m_awoken) engine.Wake(c);
        } else {
            engine.Unregister(c);
            engine.Routines().StopAll(c);
        }
        if (m_activeInHierarchy != now) return;  // a handler flipped us back; that call finished the walk
    }
    std::vector<Ref<Node>> children;
    children.reserve(m_children.size());
    for (auto& c : m_children)
        children.emplace_back(c.get());
    // A child that a handler moved elsewhere is skipped: SetParent already gave it its state.
    for (auto& ref : children)
        if (Node* child = ref.Get(); child && child->m_parent == this)
            child->PropagateActive(m_activeInHierarchy);
}

void Node::SetLayer(int layer) {
    m_layer = std::clamp(layer, 0, 31);
}

void Node::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : m_children)
        c->SetLayerRecursively(layer);
}

// --- transform ---

void Node::MarkTransformChanged() {
    // The whole subtree is marked at once, because UpdateWorld relies on a clear flag without
    // looking at its ancestors.
    m_worldDirty = true;
    ++m_transformVersion;
    for (auto& c : m_children)
        c->MarkTransformChanged();
}

void Node::UpdateWorld() const {
    if (!m_worldDirty) return;
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        m_world = m_parent->LocalToWorld() * local;
        // Rotation is tracked apart from the matrix, so scale does not enter it; normalizing keeps
        // rounding from piling up down the chain.
        m_worldRotation = (m_parent->GetRotation() * m_localRotation).Normalized();
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
    }
    m_worldDirty = false;
}

const Matrix4x4& Node::LocalToWorld() const {
    UpdateWorld();
    return m_world;
}

void Node::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkTransformChanged();
}

void Node::SetLocalRotation(const Quaternion& q) {
    m_localRotation = q.Normalized();
    MarkTransformChanged();
}

void Node::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkTransformChanged();
}

void Node::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    m_localPosition = p;
    m_localRotation = q.Normalized();
    MarkTransformChanged();
}

Vector3 Node::GetPosition() const {
    return LocalToWorld().GetPosition();
}

void Node::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Node::GetRotation() const {
    UpdateWorld();
    return m_worldRotation;
}

void Node::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local: under a parent turned 30 degrees about Y, a world turn
    // of 90 about Y stores 60.
    SetLocalRotation(m_parent ? m_parent->GetRotation().Inverse() * q : q);
}

void Node::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (m_parent) {
        SetLocalPositionAndRotation(m_parent->InverseTransformPoint(p),
                                    m_parent->GetRotation().Inverse() * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

Vector3 Node::GetLossyScale() const {
    // A plain per-axis product, so rotations between the levels are ignored: local 3 under 2 gives
    // 6.
    Vector3 s = m_localScale;
    for (const Node* n = m_parent; n; n = n->m_parent)
        s = Vector3::Scale(s, n->m_localScale);
    return s;
}

void Node::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - GetPosition();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

// --- components ---

void Node::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_node = this;
    m_components.push_back(std::move(component));
    Engine& engine = Engine::Get();
    // Queued even if the node is inactive; EndBuild checks that. Outside a build, a component on
    // an inactive node waits for PropagateActive.
    if (engine.IsBuilding()) {
        engine.QueueWake(c);
    } else if (m_activeInHierarchy) {
        engine.Wake(c);
    }
}

void Node::RemoveComponent(Component* component) {
    Engine* engine = Engine::Current();
    if (engine) {
        // OnDisable, if due, comes first, then the routines stop, then OnDestroy runs; erasing
        // deletes the component, so the caller's pointer is dead afterwards.
        engine->Unregister(component);
        engine->Routines().StopAll(component);
    }
    if (component->m_awoken) component->OnDestroy();
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it != m_components.end()) m_components.erase(it);
}

void Node::DestroyNow() {
    // Disable everything below first, then tell each component it is going.
    Ref<Node> self(this);
    if (m_activeInHierarchy) {
        // With its own flag off, a handler that moves the node under an active parent cannot
        // switch it on again.
        m_activeSelf = false;
        PropagateActive(false);
    }
    // A handler may have destroyed this node; no member may be touched then.
    if (!self) return;
    std::vector<Ref<Node>> children;
    for (auto& c : m_children)
        children.emplace_back(c.get());
    for (auto& ref : children)
        if (Node* child = ref.Get()) child->DestroyNow();
    if (!self) return;
    std::vector<Ref<Component>> components;
    for (auto& c : m_components)
        components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->m_awoken) {
            c->m_awoken = false;  // OnDestroy once
            c->OnDestroy();
        }
    if (!self) return;
    std::unique_ptr<Node> owned = Detach();
    // `owned` deletes this node, its components and what children remain.
}

// --- messages ---

int Node::SendMessage(const std::string& name, const std::any& argument) {
    std::vector<Ref<Component>> components;
    for (auto& c : m_components)
        components.emplace_back(c.get());
    int received = 0;
    // Counts the components that had a handler for the name, not the ones asked.
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && !c->IsDestroyRequested() && c->ReceiveMessage(name, argument))
            ++received;
    return received;
}

int Node::BroadcastMessage(const std::string& name, const std::any& argument) {
    // An inactive node stops the message for its whole subtree, while SendMessage alone has no
    // such check.
    if (!m_activeInHierarchy) return 0;
    Ref<Node> self(this);
    int received = SendMessage(name, argument);
    std::vector<Ref<Node>> children;
    for (auto& c : m_children)
        children.emplace_back(c.get());
    for (auto& ref : children)
        if (Node* child = ref.Get(); child && self && child->m_parent == this)
            received += child->BroadcastMessage(name, argument);
    return received;
}

}  // namespace engine
