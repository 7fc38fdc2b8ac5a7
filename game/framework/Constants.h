#pragma once
#include <string>

namespace TavrelGame {

class Constants {
public:
    // The app's persistent data folder, set at start-up; every save file path starts with it.
    static std::string PersistentDataPath;

    static constexpr int MAX_COIN_QUEUE = 6;
    // The physics layer of collectable board items.
    static constexpr int Collectable_Layer = 11;
    static constexpr const char* Current_Episode_Name = "CURRENT_EPISODE_NAME";
    static constexpr const char* Puzzle_Left_Time = "PUZZLE_LEFT_TIME";
};

}  // namespace TavrelGame
