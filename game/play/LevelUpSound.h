#pragma once
#include "engine/core/Component.h"

namespace TavrelGame::GameShuvel {

// Plays the level-up fanfare whenever the player reaches a new level. The
// sound layer sits below the hub that tells of it, so the game-play side
// listens and asks for the sound.
class LevelUpSound : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerLevelUp(int oldLevel, int newLevel);
};

}  // namespace TavrelGame::GameShuvel
