/*
 * Creates root nodes for a scene and lists them.
 */
#include "engine/core/Scene.h"

#include "engine/core/Node.h"

namespace engine {

// Defined here because deleting the roots needs the complete Node type.
Scene::~Scene() = default;

std::vector<Node*> Scene::GetRootNodes() const {
    std::vector<Node*> out;
    out.reserve(m_roots.size());
    for (auto& r : m_roots)
        out.push_back(r.get());
    return out;
}

Node* Scene::CreateRoot(std::string name) {
    // make_unique cannot reach Node's private constructor; Scene can, as a friend.
    std::unique_ptr<Node> owned(new Node());
    Node* node = owned.get();
    node->m_name = std::move(name);
    node->m_scene = this;
    m_roots.push_back(std::move(owned));
    return node;
}

}  // namespace engine
