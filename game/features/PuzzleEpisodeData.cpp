/*
 * Builds an episode's piece names from a numbered format and reads an authored episode from JSON,
 * refusing one that ends up without a name.
 */
#include "game/features/PuzzleEpisodeData.h"

namespace TavrelGame::GameShuvel {

void PuzzleEpisodeData::Create() {
    m_items.clear();
    for (int i = 1; i <= DEFAULT_PIECE_COUNT; ++i)
        m_items.push_back(FormatItemName(m_puzzleItemFormat, i));
}

std::string PuzzleEpisodeData::FormatItemName(const std::string& format, int number) {
    std::string out = format;
    const std::string slot = "{0}", value = std::to_string(number);
    // The search resumes after the inserted digits, so text just written is not scanned again:
    // "A_{0}_{0}" with 12 gives "A_12_12".
    for (size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at + value.size()))
        out.replace(at, slot.size(), value);
    return out;
}

bool FromJson(const engine::Json& j, PuzzleEpisodeData& data) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_items", data.m_items);
    engine::JsonGet(j, "m_episodeName", data.m_episodeName);
    engine::JsonGet(j, "m_puzzleItemFormat", data.m_puzzleItemFormat);
    return !data.m_episodeName.empty();
}

}  // namespace TavrelGame::GameShuvel
