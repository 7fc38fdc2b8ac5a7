#pragma once
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace TavrelGame {

// Brings the app from launch to the game-play scene: prepares the process on
// creation, then, when first enabled, keeps the start scene's nodes alive,
// unloads the start scene and starts the game-play scene loader five frames later.
class GameApp : public engine::Component {
public:
    static constexpr const char* START_SCENE = "Game";
    static constexpr int FRAMES_BEFORE_GAME_PLAY = 5;

    // 30 on a device with exactly one processor or less than 1000 MB of memory; 60 otherwise.
    static int FrameRateFor(int processorCount, int systemMemoryMB);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void InitSceneLoader();
    void DetachScene();
    engine::Routine StartGamePlay();
};

}  // namespace TavrelGame
