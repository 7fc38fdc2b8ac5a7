#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes are registered by name with a builder that fills a fresh scene with
// nodes. Loading single replaces every loaded scene (nodes marked to survive
// loads live on in a scene of their own); additive adds one. Asynchronous loads
// complete on a later frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return m_builders.count(name) != 0; }

    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at once, destroying its nodes. False when none is loaded by that name.
    bool UnloadScene(const std::string& name);

    // Loaded scenes in index order (not counting the scene of surviving nodes).
    size_t SceneCount() const { return m_scenes.size(); }
    Scene* GetSceneAt(size_t index) const {
        return index < m_scenes.size() ? m_scenes[index].get() : nullptr;
    }
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetActiveScene() const;
    void SetActiveScene(Scene* scene);
    // Where nodes marked to survive loads live.
    Scene* SurvivorScene() const { return m_survivors.get(); }
    // Moves a root node (or the root of a node) into the survivor scene.
    void KeepAcrossLoads(Node* node);

    // Every loaded scene, the survivor scene last, in order.
    std::vector<Scene*> AllScenes() const;
    // Root node by name, then a path below it: "Canvas/Panel/Button".
    Node* FindNode(const std::string& path) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : AllScenes())
            for (Node* root : s->GetRootNodes())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : AllScenes())
            for (Node* root : s->GetRootNodes())
                root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Called by the engine once a frame: runs the pending asynchronous loads.
    void ProcessPendingLoads();

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft;
    };
    Scene* DoLoad(const std::string& name, LoadSceneMode mode);

    std::map<std::string, Builder> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_survivors;
    std::vector<PendingLoad> m_pending;
    Scene* m_active = nullptr;
    Scene* m_building = nullptr;
    int m_nextHandle = 1;
};

}  // namespace engine
