#pragma once
#include <functional>
#include <string>

namespace engine {

class Node;

// A named factory of a node tree: each Instantiate builds a fresh root named
// after the template and lets the builder add children, components and their
// tuning values. Nothing is copied from an earlier instance.
class ObjectTemplate {
public:
    using Builder = std::function<void(Node& root)>;

    // `path` as registered ("Prefabs/Windows/ShopWindow"); the name is its last part.
    ObjectTemplate(std::string path, Builder builder);

    const std::string& GetPath() const { return m_path; }
    const std::string& GetName() const { return m_name; }

    // Builds an instance under `parent` (a root of the active scene when null).
    // An inactive instance wakes its components only when first activated.
    // None when the builder fails.
    Node* Instantiate(Node* parent = nullptr, bool active = true) const;

private:
    std::string m_path;
    std::string m_name;
    Builder m_builder;
};

}  // namespace engine
