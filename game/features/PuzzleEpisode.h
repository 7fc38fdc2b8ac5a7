#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/features/PuzzleEpisodeData.h"

namespace TavrelGame::GameShuvel {

class Inventory;

// The episode being collected: the pieces of it the player does not hold yet,
// in the episode's drop order. Rebuilt from the inventory, which is where the
// progress inside an episode lives.
class PuzzleEpisode {
public:
    static std::shared_ptr<PuzzleEpisode> Load(const Inventory* inv,
                                               std::shared_ptr<const PuzzleEpisodeData> data);

    bool IsAllItemCollected() const { return m_toCollect.empty(); }
    // True when the name was still missing.
    bool OnItemCollected(const std::string& name);
    // The first missing piece in drop order (not a random one), or none.
    std::optional<std::string> GetRandomUncollectedItem() const;

    const std::vector<std::string>& m_toCollectItems() const { return m_toCollect; }
    const std::shared_ptr<const PuzzleEpisodeData>& m_episodeData() const { return m_data; }

private:
    std::vector<std::string> m_toCollect;
    std::shared_ptr<const PuzzleEpisodeData> m_data;
};

}  // namespace TavrelGame::GameShuvel
