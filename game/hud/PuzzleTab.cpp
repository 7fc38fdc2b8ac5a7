#include "game/hud/PuzzleTab.h"

#include "engine/core/Node.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "engine/log/Log.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"

namespace TavrelGame::GameShuvel::UIPanel {

void PuzzleTab::OnEnable() {
    Refresh();
}

int PuzzleTab::Refresh() {
    const Player* player = Player::Instance();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    int held = 0;
    for (size_t i = 0; i < m_pieceNames.size(); ++i) {
        bool has = inventory && inventory->GetItemCount(m_pieceNames[i]) > 0;
        held += has ? 1 : 0;
        if (engine::Graphic* piece = i < m_pieces.size() ? m_pieces[i].Get() : nullptr)
            piece->SetColor(has ? engine::Color::White() : engine::Color(0.35f, 0.3f, 0.45f, 1));
        if (engine::Node* cover = i < m_covers.size() ? m_covers[i].Get() : nullptr) cover->SetActive(!has);
    }
    if (engine::Text* text = m_textCount.Get()) text->SetText(engine::Str(held, " / ", m_pieceNames.size()));
    return held;
}

}  // namespace TavrelGame::GameShuvel::UIPanel
