/*
 * Ties one sound to the player's level-up event: the handler is subscribed while the component is
 * enabled, ignores both level numbers, and does nothing when no audio manager is found.
 */
#include "game/play/LevelUpSound.h"

#include "game/audio/AudioManager.h"
#include "game/economy/GameEvents.h"
#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel {

void LevelUpSound::OnEnable() {
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(this, &LevelUpSound::OnPlayerLevelUp);
}

void LevelUpSound::OnDisable() {
    GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &LevelUpSound::OnPlayerLevelUp);
}

void LevelUpSound::OnPlayerLevelUp(int, int) {
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::LevelUp);
}

}  // namespace TavrelGame::GameShuvel
