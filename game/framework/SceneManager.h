#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/framework/KindName.h"
#include "game/framework/SceneLoader.h"

namespace TavrelGame::SM {

// Starts the game's scenes through their loaders, kept by the loader's class name.
class SceneManager : public engine::Component {
public:
    static SceneManager* Instance() { return s_instance.Get(); }

    // Adds `scene` under the class name of T; false (with an error) when that name is taken.
    template <typename T>
    bool AddScene(std::unique_ptr<T> scene) {
        const std::string& key = KindName<T>();
        if (m_scenes.count(key)) {
            engine::Log::Error(engine::Str("SceneManager: a loader ", key, " was added already"));
            return false;
        }
        m_scenes[key] = std::move(scene);
        return true;
    }

    // Starts the loader added under the class name of T; nothing when it is the current one.
    template <typename T>
    bool StartScene() {
        return StartScene(KindName<T>());
    }
    bool StartScene(const std::string& key);

    SceneLoader* m_currentScene() const { return _currentScene; }
    // The class name the current loader was added under; empty before the first start.
    std::string CurrentSceneName() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SceneManager> s_instance;
    std::map<std::string, std::unique_ptr<SceneLoader>> m_scenes;
    SceneLoader* _currentScene = nullptr;
};

}  // namespace TavrelGame::SM
