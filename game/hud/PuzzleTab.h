#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Node;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {

// The main window's puzzle tab: the picture of the episode being collected
// (the last one once all are complete), the pieces the player holds shown,
// the others covered, and a badge per episode; read whenever the tab is shown.
class PuzzleTab : public engine::Component {
public:
    // Set with the template, one entry per piece slot: its part of the picture, its cover.
    std::vector<engine::Ref<engine::RawImage>> m_pieces;
    std::vector<engine::Ref<engine::Node>> m_covers;
    // The piece names shown while no episode is known (no puzzle manager yet).
    std::vector<std::string> m_pieceNames;
    engine::Ref<engine::Text> m_textCount;    // "held / all"
    engine::Ref<engine::Text> m_textTitle;    // the episode's title
    engine::Ref<engine::Text> m_textEpisode;  // "EPISODE 2 OF 3"
    // By episode name.
    std::map<std::string, std::shared_ptr<engine::Texture>> m_pictures;
    std::map<std::string, std::string> m_titles;
    // One badge per episode in play order: its picture, its tick once complete, its lock until it is reached.
    struct Badge {
        engine::Ref<engine::RawImage> m_picture;
        engine::Ref<engine::Node> m_done;
        engine::Ref<engine::Node> m_locked;
    };
    std::vector<Badge> m_badges;

    // How many pieces of the episode shown are held.
    int Refresh();
    // The episode shown; empty while none is known.
    const std::string& ShownEpisode() const { return m_shownEpisode; }

protected:
    void OnEnable() override;

private:
    void RefreshBadges();
    std::string m_shownEpisode;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
