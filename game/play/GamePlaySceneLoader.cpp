/*
 * Gets the machine scene ready and hands over to its controller. OnSceneStart reuses a scene root
 * that is already there and otherwise waits for the load, then needs both the prefab database and
 * a controller before it starts the game.
 */
#include "game/play/GamePlaySceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/framework/EntityPrefabDB.h"
#include "game/framework/Finder.h"
#include "game/framework/GameScene.h"
#include "game/play/LoadingUIManager.h"

namespace TavrelGame::SM {

const std::string& GamePlaySceneLoader::m_key() const {
    static const std::string key = "GamePlayScene";
    return key;
}

engine::Routine GamePlaySceneLoader::OnSceneStart(SceneLoader*) {
    if (auto* loading = Finder::FindObjectInCached<LoadingUIManager>(); loading && !loading->IsShowing())
        loading->ShowLoading();
    engine::Node* root = GetSceneRoot();
    if (!root) {
        // Single mode: the start scene's nodes live on because they were detached.
        auto load =
            engine::Engine::Get().Scenes().LoadSceneAsync(MACHINE_SCENE, engine::LoadSceneMode::Single);
        co_yield engine::Wait::For(load);
        co_yield engine::Wait::Frame();
        // The first lookup found nothing, so the root is asked for again now that the load is
        // over.
        root = GetSceneRoot();
    }
    if (!DB::EntityPrefabDB::Instance()) {
        engine::Log::Error("error load prefab db");
        co_return;
    }
    GameScene* scene = FindController(root);
    if (!scene) {
        engine::Log::Error(engine::Str("no ", m_key(), " in the scene ", MACHINE_SCENE));
        co_return;
    }
    // The routine belongs to the scene, not to this loader, and is not awaited: OnSceneStart ends
    // while StartGame goes on and later hides the loading screen.
    scene->StartRoutine(scene->StartGame());
}

}  // namespace TavrelGame::SM
