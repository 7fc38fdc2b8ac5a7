#include "game/framework/SceneManager.h"

namespace TavrelGame::SM {

void SceneManager::Awake() {
    s_instance = this;
    m_scenes.clear();
}

void SceneManager::OnDestroy() {
    if (s_instance == this) s_instance.Reset();
}

std::string SceneManager::CurrentSceneName() const {
    for (const auto& [key, loader] : m_scenes)
        if (loader.get() == _currentScene) return key;
    return {};
}

bool SceneManager::StartScene(const std::string& key) {
    auto it = m_scenes.find(key);
    if (it == m_scenes.end()) {
        engine::Log::Error(engine::Str("SceneManager: no loader ", key));
        return false;
    }
    SceneLoader* toScene = it->second.get();
    if (toScene == _currentScene) return true;
    SceneLoader* fromScene = _currentScene;
    // The end of the old scene and the start of the new one run side by side.
    if (fromScene) StartRoutine(fromScene->OnSceneEnd(toScene));
    _currentScene = toScene;
    StartRoutine(toScene->OnSceneStart(fromScene));
    return true;
}

}  // namespace TavrelGame::SM
