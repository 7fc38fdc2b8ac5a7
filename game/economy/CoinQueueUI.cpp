/*
 * Shows one picture per available coin. Setting the count refreshes the whole row, while the
 * one-step methods switch only the picture at the border and do nothing at either end.
 */
#include "game/economy/CoinQueueUI.h"

#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel {

void CoinQueueUI::ShowImage(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(m_coinImages.size())) return;
    if (engine::UIImage* image = m_coinImages[static_cast<size_t>(index)].Get()) image->SetEnabled(visible);
}

void CoinQueueUI::SetAvailableCount(int count) {
    _availableCoin = count;
    for (int i = 0; i < static_cast<int>(m_coinImages.size()); ++i)
        ShowImage(i, i < count);
}

void CoinQueueUI::IncreaseAvailableCount() {
    if (_availableCoin >= static_cast<int>(m_coinImages.size())) return;
    ShowImage(_availableCoin, true);
    ++_availableCoin;
}

void CoinQueueUI::DecreaseAvailableCount() {
    if (_availableCoin <= 0) return;
    // The count drops first because the last shown picture sits at index count - 1.
    --_availableCoin;
    ShowImage(_availableCoin, false);
}

void CoinQueueUI::Start() {
    SetAvailableCount(0);
}

}  // namespace TavrelGame::GameShuvel
