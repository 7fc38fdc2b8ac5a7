/*
 * Finds a loader's scene by looking for its controller among the components of each root node, and
 * supplies default start and end routines that just wait one frame.
 */
#include "game/framework/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/framework/GameScene.h"
#include "game/framework/KindName.h"

namespace TavrelGame::SM {

engine::Routine SceneLoader::OnSceneStart(SceneLoader*) {
    co_yield engine::Wait::Frame();
}

engine::Routine SceneLoader::OnSceneEnd(SceneLoader*) {
    co_yield engine::Wait::Frame();
}

GameScene* SceneLoader::FindController(engine::Node* root) const {
    if (!root) return nullptr;
    for (size_t i = 0; i < root->GetComponentCount(); ++i) {
        engine::Component* c = root->GetComponentAt(i);
        // Compares the component's runtime class, so a controller derived from the wanted class
        // does not match under its own name. The cast then passes over a component of the same
        // name that is no GameScene.
        if (c && !c->IsDestroyRequested() && KindName(typeid(*c)) == m_key())
            if (auto* scene = dynamic_cast<GameScene*>(c)) return scene;
    }
    return nullptr;
}

engine::Node* SceneLoader::GetSceneRoot() {
    engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    for (size_t i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        for (size_t r = 0; r < scene->GetRootCount(); ++r)
            if (engine::Node* root = scene->GetRoot(r); FindController(root)) return root;
    }
    return nullptr;
}

}  // namespace TavrelGame::SM
