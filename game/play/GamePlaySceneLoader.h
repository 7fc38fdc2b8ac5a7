#pragma once
#include <string>

#include "game/framework/SceneLoader.h"

namespace TavrelGame::SM {

// Brings up the machine scene: shows the loading screen, loads "Machine3"
// unless it is there, and starts the game on its GamePlayScene.
class GamePlaySceneLoader : public SceneLoader {
public:
    static constexpr const char* MACHINE_SCENE = "Machine3";

    const std::string& m_key() const override;
    engine::Routine OnSceneStart(SceneLoader* fromScene) override;
};

}  // namespace TavrelGame::SM
