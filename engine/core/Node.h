/*
 * Declares the tree element that owns its children and components and gives them a place in space.
 * Position, rotation and scale are stored relative to the parent, while the world matrix and
 * rotation are cached behind a dirty flag; the world-space helpers are built on those world
 * getters. Component lookups walk the owned lists with dynamic_cast, leave out those already
 * marked for destruction and, unless told otherwise, pass over inactive nodes. Adding a component
 * records which hooks its class overrides, which the engine needs when it registers the component.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, a transform relative to its parent,
// children in sibling order, an active flag, a layer and components.
class Node : public Object {
public:
    // A new root node in the active scene, or a child of `parent`.
    static Node* Create(std::string name, Node* parent = nullptr);
    ~Node() override;

    // --- hierarchy ---
    Node* GetParent() const { return m_parent; }
    void SetParent(Node* parent, bool worldPositionStays = true);
    size_t GetChildCount() const { return m_children.size(); }
    // An index past the end gives null. The node keeps ownership, so the pointer must not be
    // deleted by the caller.
    Node* GetChild(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    // Finds a descendant by a path of child names ("Panel/Button").
    Node* Find(std::string_view path) const;
    Node* GetRoot();
    bool IsChildOf(const Node* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Scene* GetScene() const;
    // "Root/Child/Leaf" from the scene root down to this node.
    std::string GetPath() const;

    // --- activation ---
    bool ActiveSelf() const { return m_activeSelf; }
    // Reads a stored flag instead of climbing the parents, so it is cheap enough for the checks in
    // lookups and in the engine.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    // --- transform ---
    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    // Only the quaternion is stored, so angles read back may differ from those set while
    // describing the same rotation. Changing one angle by reading, editing and writing can
    // therefore drift or jump.
    Vector3 GetLocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 GetLossyScale() const;

    const Matrix4x4& LocalToWorld() const;
    // Inverts the matrix on every call and keeps no copy. To convert many points with
    // InverseTransformPoint's maths, take this matrix once and reuse it.
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    // Directions use the rotation alone, so position and scale have no effect and the length is
    // kept. For an unrotated root at (5, 0, 0) with scale 2, the direction (0, 0, 1) stays as it
    // is, while TransformPoint turns the same values into (5, 0, 2).
    Vector3 TransformDirection(const Vector3& d) const { return GetRotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return GetRotation().Inverse() * d; }
    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    // The delta is along the world axes, not the node's own; pass it through TransformDirection
    // first to move along the node's axes.
    void Translate(const Vector3& delta) { SetPosition(GetPosition() + delta); }
    void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());

    // Grows whenever this node's world transform may have changed (its own or an ancestor's move).
    uint32_t TransformVersion() const { return m_transformVersion; }

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // This has to happen here, while the concrete type is still known, and before Attach hands
        // the component on. Registration reads these bits to choose the hook lists; with the
        // default it would enter all three and have empty hooks called.
        raw->m_hooks = Component::HooksOf<T>();
        Attach(std::move(owned));
        return raw;
    }
    // T may be a base class or an interface, since the match is by dynamic_cast. The first match
    // in list order wins. A component marked for destruction stays in the list until it is
    // removed, so it has to be filtered out here. Whether a component is enabled plays no part.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    // Appends to the vector without clearing it, which lets GetComponentsInChildren gather a whole
    // subtree into one; callers that reuse a vector must empty it themselves.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    }
    // Searches depth first, this node before its children, so a match deep under the first child
    // is found before one on the second child itself. Unless inactive nodes are included, an
    // inactive node ends the search of its whole branch.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents<T>(out);
        for (auto& child : m_children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Starts with this node and climbs. An inactive node is skipped, not a stop: from an inactive
    // child of an active parent, the parent's component is still found.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* n = this; n; n = n->m_parent) {
            if (!includeInactive && !n->m_activeInHierarchy) continue;
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    size_t GetComponentCount() const { return m_components.size(); }
    // Unlike GetComponent, this also returns components marked for destruction, and
    // GetComponentCount counts them too.
    Component* GetComponentAt(size_t i) const {
        return i < m_components.size() ? m_components[i].get() : nullptr;
    }

    // --- messages ---
    // Delivers a named message to the components of this node (and of its
    // active descendants when `broadcast`); a node with no receiver is skipped.
    // Returns how many components received it.
    int SendMessage(const std::string& name, const std::any& argument = {});
    int BroadcastMessage(const std::string& name, const std::any& argument = {});

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend class Object;

    // Private, so code outside the friends makes nodes through Create.
    Node() = default;
    void RemoveComponent(Component* component);
    void Attach(std::unique_ptr<Component> component);
    void MarkTransformChanged();
    void UpdateWorld() const;
    void PropagateActive(bool activeParent);
    // Hands ownership of this node to the caller; letting the result go out of scope destroys the
    // node.
    std::unique_ptr<Node> Detach();
    void DestroyNow();
    std::vector<std::unique_ptr<Node>>& SiblingList() const;

    // A plain back pointer. Ownership runs downwards through m_children, so destroying a node
    // takes its subtree along.
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    int m_layer = 0;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    // Cached world values, mutable so that const functions can refresh them. The flag starts true
    // because nothing has been computed for a new node.
    mutable Matrix4x4 m_world;
    mutable Quaternion m_worldRotation;
    mutable bool m_worldDirty = true;
    // Starts at 1, so a watcher that remembers 0 sees a new node as changed on its first check.
    uint32_t m_transformVersion = 1;
};

// Sugar for game code: the node a component sits on.
template <typename T>
T* AddComponentTo(Node* node) {
    return node->AddComponent<T>();
}

}  // namespace engine
