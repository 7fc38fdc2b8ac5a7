/*
 * Loads, unloads and searches scenes, with a separate survivor scene that stays out of m_scenes so
 * that unloading never reaches it. Both load paths end in DoLoad, which clears old scenes if
 * asked, runs the registered builder and then lets the engine wake the components.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr const char* SURVIVOR_SCENE = "DontDestroyOnLoad";
}

SceneManager::SceneManager() {
    // Like any player, the engine starts with one empty scene for loose nodes.
    m_scenes.push_back(std::make_unique<Scene>("Untitled", m_nextHandle++));
    m_active = m_scenes.back().get();
    m_survivors = std::make_unique<Scene>(SURVIVOR_SCENE, m_nextHandle++);
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    m_builders[name] = std::move(builder);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : m_scenes)
        if (s->GetName() == name) return s.get();
    return nullptr;
}

// A scene under construction takes precedence, so nodes made by a builder land in it. After that
// come the chosen scene, the first loaded one and finally the survivors.
Scene* SceneManager::GetActiveScene() const {
    if (m_building) return m_building;
    if (m_active) return m_active;
    if (!m_scenes.empty()) return m_scenes.front().get();
    return m_survivors.get();
}

void SceneManager::SetActiveScene(Scene* scene) {
    m_active = scene;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_scenes)
        out.push_back(s.get());
    out.push_back(m_survivors.get());
    return out;
}

void SceneManager::KeepAcrossLoads(Node* node) {
    if (!node) return;
    Node* root = node->GetRoot();
    if (root->m_scene == m_survivors.get()) return;
    // Holds the subtree alive between leaving the old list and joining the survivors' list.
    std::unique_ptr<Node> owned = root->Detach();
    root->m_scene = m_survivors.get();
    // Every descendant stores its own scene pointer, so the whole subtree has to be rewritten.
    std::function<void(Node*)> setScene = [&](Node* n) {
        n->m_scene = m_survivors.get();
        for (auto& c : n->m_children)
            setScene(c.get());
    };
    setScene(root);
    m_survivors->m_roots.push_back(std::move(owned));
}

// For "Canvas/Panel/Button" the slash is at 6, giving root name "Canvas" and remainder
// "Panel/Button". Root names may repeat, so a failed lookup under one root moves on to the next.
Node* SceneManager::FindNode(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (Scene* s : AllScenes())
        for (Node* root : s->GetRootNodes()) {
            if (root->GetName() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Node* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
        }
    return nullptr;
}

bool SceneManager::UnloadScene(const std::string& name) {
    auto it =
        std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s->GetName() == name; });
    if (it == m_scenes.end()) {
        Log::Warning(Str("UnloadScene: no loaded scene named \"", name, "\""));
        return false;
    }
    Scene* scene = it->get();
    scene->m_loaded = false;
    // Destroy roots from the last; handlers may create or destroy further roots.
    while (!scene->m_roots.empty())
        scene->m_roots.back()->DestroyNow();
    // Searched again by pointer, as handlers run above may have changed m_scenes and invalidated
    // the iterator.
    it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    m_scenes.erase(it);
    if (m_active == scene) m_active = m_scenes.empty() ? nullptr : m_scenes.front().get();
    return true;
}

Scene* SceneManager::DoLoad(const std::string& name, LoadSceneMode mode) {
    auto builder = m_builders.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes in place.
    if (builder == m_builders.end()) {
        Log::Error(Str("LoadScene: scene \"", name, "\" is not registered"));
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Each pass removes one scene of that name, so duplicates are cleared too.
        while (!m_scenes.empty())
            UnloadScene(m_scenes.back()->GetName());
    }
    m_scenes.push_back(std::make_unique<Scene>(name, m_nextHandle++));
    Scene* scene = m_scenes.back().get();
    Engine& engine = Engine::Get();
    // Saved so that a builder which loads another scene additively gets its own scene back as the
    // build target.
    Scene* previousBuilding = m_building;
    m_building = scene;
    engine.BeginBuild();
    builder->second(*scene);
    m_building = previousBuilding;
    engine.EndBuild();  // every component of the scene wakes now, in creation order
    // An additive load keeps the current active scene if there is one.
    if (mode == LoadSceneMode::Single || !m_active) m_active = scene;
    return scene;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return DoLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error(Str("LoadSceneAsync: scene \"", name, "\" is not registered"));
        // Completed at once, so code waiting on the operation does not wait forever.
        op->Complete();
        return op;
    }
    m_pending.push_back({name, mode, op, 0});
    return op;
}

void SceneManager::ProcessPendingLoads() {
    if (m_pending.empty()) return;
    // Moved out first: loads requested while these run go into the fresh m_pending and wait for
    // the next call.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& p : pending) {
        // Tests before decrementing: 0 loads in this call, 1 waits for one more.
        if (p.framesLeft-- > 0) {
            p.operation->SetProgress(0.9f);
            m_pending.push_back(std::move(p));
            continue;
        }
        DoLoad(p.name, p.mode);
        p.operation->Complete();
    }
}

}  // namespace engine
