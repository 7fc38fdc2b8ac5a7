#pragma once
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace TavrelGame::GameShuvel {

// One puzzle episode as authored ("DB/Puzzles/<episode>"): its name, which
// forms its unlock key, and its pieces in the order they drop. A piece's name
// is its inventory item and its board item's catalogue name at once.
class PuzzleEpisodeData {
public:
    static constexpr const char* RESOURCE_FOLDER = "DB/Puzzles/";
    static constexpr int DEFAULT_PIECE_COUNT = 10;

    std::vector<std::string> m_items;
    std::string m_episodeName;
    std::string m_puzzleItemFormat = "PuzzleItem_1_{0}";

    // The authoring action: m_items becomes the format filled with 1 to 10, in rising order.
    void Create();
    // The format with its "{0}" replaced by the number.
    static std::string FormatItemName(const std::string& format, int number);
};

bool FromJson(const engine::Json& j, PuzzleEpisodeData& data);

}  // namespace TavrelGame::GameShuvel
