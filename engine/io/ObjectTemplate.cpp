/*
 * Turns a stored builder function into a node tree on demand. The constructor takes the root's
 * name from the path; Instantiate creates that root and hands it to the builder, which needs a
 * current Engine.
 */
#include "engine/io/ObjectTemplate.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string path, Builder builder)
    : m_path(std::move(path)), m_builder(std::move(builder)) {
    size_t slash = m_path.find_last_of('/');
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

Node* ObjectTemplate::Instantiate(Node* parent, bool active) const {
    if (!Engine::Current()) {
        Log::Error(Str("template ", m_path, ": no engine to build in"));
        return nullptr;
    }
    Node* root = nullptr;
    {
        // The whole tree wakes together once it is complete, as a loaded scene would.
        BuildScope scope;
        root = Node::Create(m_name, parent);
        // Done before the builder runs, so components are added to a root that is already
        // inactive.
        if (!active) root->SetActive(false);
        try {
            if (m_builder) m_builder(*root);
        } catch (const std::exception& e) {
            Log::Error(Str("template ", m_path, " failed to build: ", e.what()));
            // Destroyed while the build scope is still open, so a half-built tree is gone before
            // the scope ends.
            Object::DestroyImmediate(root);
            root = nullptr;
        } catch (...) {
            Log::Error(Str("template ", m_path, " failed to build"));
            Object::DestroyImmediate(root);
            root = nullptr;
        }
    }
    return root;
}

}  // namespace engine
