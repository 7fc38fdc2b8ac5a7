/*
 * Draws the puzzle tab from the puzzle manager and the player's inventory. Refresh picks the
 * episode, keeps its name in m_shownEpisode and fills the pieces, covers, count and title. It then
 * calls RefreshBadges, which finds the current badge by that stored name, so the name has to be
 * set first.
 */
#include "game/hud/PuzzleTab.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/Text.h"
#include "engine/log/Log.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/PuzzleManager.h"

namespace TavrelGame::GameShuvel::UIPanel {

namespace {
const engine::Color MISSING_TINT(0.35f, 0.3f, 0.45f, 1);

// The target, or the last episode once every one is complete.
std::shared_ptr<const PuzzleEpisodeData> EpisodeToShow(const PuzzleManager& puzzles) {
    if (const PuzzleEpisode* target = puzzles.m_curTargetEpisode()) return target->m_episodeData();
    // Having no target does not by itself mean that all is complete. The last episode is chosen
    // only when the manager is loaded, no episode is locked and the list is not empty.
    if (puzzles.m_isLoaded() && puzzles.m_lockedEpisode().empty() && !puzzles._allEpisodes.empty())
        return puzzles._allEpisodes.back();
    return nullptr;
}
}  // namespace

void PuzzleTab::OnEnable() {
    Refresh();
}

int PuzzleTab::Refresh() {
    const PuzzleManager* puzzles = PuzzleManager::Instance();
    std::shared_ptr<const PuzzleEpisodeData> episode = puzzles ? EpisodeToShow(*puzzles) : nullptr;
    // This reference may point into the episode's own list; the local shared pointer keeps that
    // list alive until the method ends.
    const std::vector<std::string>& names = episode ? episode->m_items : m_pieceNames;
    m_shownEpisode = episode ? episode->m_episodeName : std::string();

    const Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    auto picture = m_pictures.find(m_shownEpisode);
    int held = 0;
    // With 9 names and 12 slots, 9 pieces are shown and the last 3 are switched off. Names beyond
    // the last slot are neither drawn nor counted.
    size_t shown = std::min(names.size(), m_pieces.size());
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        bool exists = i < shown;
        bool has = exists && inventory && inventory->GetItemCount(names[i]) > 0;
        held += has ? 1 : 0;
        if (engine::RawImage* piece = m_pieces[i].Get()) {
            piece->GetNode()->SetActive(exists);
            // An episode without a picture leaves the piece's present texture in place.
            if (picture != m_pictures.end()) piece->SetTexture(picture->second);
            piece->SetColor(has ? engine::Color::White() : MISSING_TINT);
        }
        // The cover list may be shorter than the piece list, so the index is checked against its
        // own size.
        if (engine::Node* cover = i < m_covers.size() ? m_covers[i].Get() : nullptr) cover->SetActive(!has);
    }
    if (engine::Text* text = m_textCount.Get()) text->SetText(engine::Str(held, " / ", shown));
    if (engine::Text* text = m_textTitle.Get()) {
        auto title = m_titles.find(m_shownEpisode);
        text->SetText(title != m_titles.end() ? title->second : std::string("PUZZLE"));
    }
    RefreshBadges();
    return held;
}

void PuzzleTab::RefreshBadges() {
    const PuzzleManager* puzzles = PuzzleManager::Instance();
    const auto* episodes = puzzles ? &puzzles->_allEpisodes : nullptr;
    int number = 0, count = episodes ? static_cast<int>(episodes->size()) : 0;
    for (size_t i = 0; i < m_badges.size(); ++i) {
        const Badge& badge = m_badges[i];
        const PuzzleEpisodeData* data = episodes && i < episodes->size() ? (*episodes)[i].get() : nullptr;
        bool complete = data && PuzzleManager::IsEpisodeComplete(data->m_episodeName);
        bool current = data && data->m_episodeName == m_shownEpisode;
        // The label counts from 1. When no badge matches the shown episode, the number stays 0 and
        // the label is left blank.
        if (current) number = static_cast<int>(i) + 1;
        if (engine::RawImage* image = badge.m_picture.Get()) {
            image->GetNode()->SetActive(data != nullptr);
            if (data)
                if (auto picture = m_pictures.find(data->m_episodeName); picture != m_pictures.end())
                    image->SetTexture(picture->second);
            // Once all episodes are complete, the last one is both complete and current: it is
            // drawn bright, with its tick and without a lock.
            image->SetColor(complete || current ? engine::Color::White() : MISSING_TINT);
        }
        if (engine::Node* done = badge.m_done.Get()) done->SetActive(complete);
        if (engine::Node* locked = badge.m_locked.Get()) locked->SetActive(data && !complete && !current);
    }
    if (engine::Text* text = m_textEpisode.Get())
        text->SetText(number > 0 ? engine::Str("EPISODE ", number, " OF ", count) : std::string());
}

}  // namespace TavrelGame::GameShuvel::UIPanel
