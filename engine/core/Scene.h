#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// A loaded scene: a name and its root nodes, in order. Owns its roots.
class Scene {
public:
    explicit Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_name; }
    int GetHandle() const { return m_handle; }
    bool IsLoaded() const { return m_loaded; }
    size_t GetRootCount() const { return m_roots.size(); }
    Node* GetRoot(size_t index) const { return index < m_roots.size() ? m_roots[index].get() : nullptr; }
    std::vector<Node*> GetRootNodes() const;
    // A new root node in this scene.
    Node* CreateRoot(std::string name);

private:
    friend class Node;
    friend class SceneManager;
    std::string m_name;
    int m_handle;
    bool m_loaded = true;
    std::vector<std::unique_ptr<Node>> m_roots;
};

}  // namespace engine
