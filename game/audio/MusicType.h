#pragma once

namespace TavrelGame::GameShuvel::Audio {

// The music tracks, each named after its value ("Default"; "None" is silence).
enum class MusicType { Default = 0, None = 1 };

}  // namespace TavrelGame::GameShuvel::Audio
