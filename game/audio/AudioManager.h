#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/MusicType.h"
#include "game/audio/SfxName.h"

namespace engine {
class AudioSwitch;
class Node;
}  // namespace engine

namespace TavrelGame::GameShuvel::Audio {

// The game's one entry point for sound: it fires the sound effects by name,
// plays the music through the music switch and keeps the player's two
// switches, music off and sound effects off, in the key-value store, so they
// hold from one run to the next. The mixing and the clips are the audio
// event system's, set up with the scene; this only speaks names. Every
// caller finds it through the cached scene lookup.
class AudioManager : public engine::Component {
public:
    // The audio event system's names the game relies on.
    static constexpr const char* MUSIC_SWITCH_NAME = "Audio_Music";
    static constexpr const char* PLAY_SCENE_SFX_GROUP_NAME = "Audio_PlaySceneSfx";
    static constexpr const char* DIALOG_SFX_GROUP_NAME = "Audio_DialogSfx";
    static constexpr const char* MUSIC_EVENT_NAME = "Music";
    // The key-value store's keys: 1 for off, 0 (or absent) for on.
    static constexpr const char* MUSIC_MUTE_KEY = "Music_Mute";
    static constexpr const char* SFX_MUTE_KEY = "Sfx_Mute";

    // Posts the effect's event, from `fromObject` (or none) so that the sound can be placed.
    void PlaySound(SfxName type, engine::Node* fromObject = nullptr);
    // One of the two, with equal chance. The sound system draws, so the game's own draws (drop
    // spots, conversions) stay the same whether sounds play or not.
    void PlayOneOf(SfxName first, SfxName second, engine::Node* fromObject = nullptr);
    // Selects the track unless it is selected already, then ResumeMusic.
    void PlayMusic(MusicType type);
    void ResumeMusic();
    void StopMusic();
    void SetMusicVolume(float volume);
    // Mutes or unmutes the music switch and stores the choice.
    void SetMusicMute(bool mute);
    // Mutes or unmutes the table's and the UI's sound groups (those that exist) and stores the choice.
    void SetSfxMute(bool mute);
    static bool IsPrefsMusicMute();
    static bool IsPrefsSfxMute();

    // The event of an effect; empty for Start, End and anything outside them.
    static const std::string& SfxSoundTypeToEventName(SfxName type);
    // The track of a music type; empty for a value that names none.
    static const std::string& MusicTypeToName(MusicType type);

    // The music switch found when first enabled; none when the scene has none.
    engine::AudioSwitch* m_musicSwitch() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSwitch> _musicSwitch;
};

}  // namespace TavrelGame::GameShuvel::Audio
