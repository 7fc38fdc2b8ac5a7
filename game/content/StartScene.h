#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// The start scene "Game": the long-lived managers (scene manager, settings
// store, player with inventory and abilities, the loading screen) and GameApp,
// which keeps them alive and brings up the machine scene.
class StartScene {
public:
    static constexpr const char* SCENE_NAME = "Game";

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::Scene& scene);
};

}  // namespace TavrelGame::GameShuvel
