#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Node;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {

// The main window's puzzle tab: the picture of the puzzle being collected,
// the pieces the player holds shown, the others covered, read whenever the
// tab is shown.
class PuzzleTab : public engine::Component {
public:
    // Set with the template, one entry per piece: its inventory name, its part of the picture, its cover.
    std::vector<std::string> m_pieceNames;
    std::vector<engine::Ref<engine::Graphic>> m_pieces;
    std::vector<engine::Ref<engine::Node>> m_covers;
    engine::Ref<engine::Text> m_textCount;  // "held / all"

    // How many pieces are held.
    int Refresh();

protected:
    void OnEnable() override;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
