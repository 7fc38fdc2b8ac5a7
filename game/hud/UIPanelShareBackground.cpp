/*
 * Switches the node on when the count goes from 0 to 1 and off when it returns to 0, so each Hold
 * needs one Release.
 */
#include "game/hud/UIPanelShareBackground.h"

#include "engine/core/Node.h"

namespace TavrelGame::GameShuvel::UIPanel {

void UIPanelShareBackground::Hold() {
    if (++m_refCount == 1) GetNode()->SetActive(true);
}

void UIPanelShareBackground::Release() {
    // A count below zero would keep the next Hold from reaching 1.
    if (m_refCount <= 0) return;
    if (--m_refCount == 0) GetNode()->SetActive(false);
}

}  // namespace TavrelGame::GameShuvel::UIPanel
