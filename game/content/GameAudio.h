#pragma once

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

namespace Audio {
class AudioManager;
}

// The sound of the machine scene as the sound designer set it up: the music
// switch "Audio_Music" with its tracks "Default" (the cabinet's tune) and
// "None", the table's sounds in "Audio_PlaySceneSfx", the UI's in
// "Audio_DialogSfx", one sound for every effect of SfxName, each bound to
// clips of the engine's synthesized bank, and the audio manager over them.
class GameAudio {
public:
    // Builds it all under `parent`, inside the caller's build scope; the
    // sounds are placed as heard from `listener` (the table's camera) when given.
    static Audio::AudioManager* Build(engine::Node* parent, engine::Node* listener);

    // How loud the music plays under the sounds.
    static constexpr float MUSIC_VOLUME = 0.45f;
};

}  // namespace TavrelGame::GameShuvel
