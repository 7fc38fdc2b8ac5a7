#pragma once

namespace TavrelGame::GameShuvel {

// Why an item came onto the table; stored on every dropped item.
enum class SpawnSourceType { None = 0, User = 1, Deserialize = 2, Reward = 3 };

}  // namespace TavrelGame::GameShuvel
