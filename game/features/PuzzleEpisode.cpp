/*
 * Works out which pieces of an episode the player lacks and crosses them off as they are found.
 * The list keeps the data's order, so its front is the next piece to drop.
 */
#include "game/features/PuzzleEpisode.h"

#include <algorithm>

#include "game/economy/Inventory.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<PuzzleEpisode> PuzzleEpisode::Load(const Inventory* inv,
                                                   std::shared_ptr<const PuzzleEpisodeData> data) {
    auto episode = std::make_shared<PuzzleEpisode>();
    episode->m_data = std::move(data);
    // Without data the list stays empty, which reads as all collected.
    if (!episode->m_data) return episode;
    for (const std::string& name : episode->m_data->m_items) {
        // Without an inventory every listed piece counts as missing.
        bool held = inv && inv->GetItemCount(name) > 0;
        // A name listed twice is still one piece to find.
        if (!held && std::find(episode->m_toCollect.begin(), episode->m_toCollect.end(), name) ==
                         episode->m_toCollect.end())
            episode->m_toCollect.push_back(name);
    }
    return episode;
}

bool PuzzleEpisode::OnItemCollected(const std::string& name) {
    auto it = std::find(m_toCollect.begin(), m_toCollect.end(), name);
    if (it == m_toCollect.end()) return false;
    // One erase is enough, since Load lists each name once.
    m_toCollect.erase(it);
    return true;
}

std::optional<std::string> PuzzleEpisode::GetRandomUncollectedItem() const {
    if (m_toCollect.empty()) return std::nullopt;
    return m_toCollect.front();
}

}  // namespace TavrelGame::GameShuvel
