/*
 * Shows one of three panel nodes at a time and tints the tab images to match, with m_curPanelType
 * as the record of which one is up. A tab click goes through a range check into SwitchPanel, which
 * swaps the nodes and repaints the tabs. From Awake to OnDestroy the window's node stays
 * registered with MainHud, so the table counts as covered whenever that node is active.
 */
#include "game/hud/MainWindow.h"

#include "engine/core/Node.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/UIImage.h"
#include "game/hud/MainHud.h"
#include "game/ui/WindowManager.h"

namespace TavrelGame::GameShuvel::UIPanel {

void MainWindow::Awake() {
    UIWindow::Awake();
    m_curPanelType = PanelType::Treasure;
    // Each panel gets an explicit state, so whatever the template left active, the visible panel
    // agrees with m_curPanelType from the start.
    for (PanelType type : {PanelType::Prize, PanelType::Puzzle})
        if (engine::Node* node = PanelNode(type)) node->SetActive(false);
    if (engine::Node* node = PanelNode(PanelType::Treasure)) node->SetActive(true);
    ShowTabs();
    MainHud::RegisterUIInFront(GetNode());
}

void MainWindow::OnDestroy() {
    MainHud::UnregisterUIInFront(GetNode());
}

engine::Node* MainWindow::PanelNode(PanelType type) const {
    switch (type) {
        case PanelType::Treasure:
            return m_treasurePanel.Get();
        case PanelType::Prize:
            return m_prizePanel.Get();
        case PanelType::Puzzle:
            return m_puzzlePanel.Get();
    }
    return nullptr;
}

void MainWindow::SwitchPanel(PanelType type, bool /*instant*/) {
    if (type == m_curPanelType) return;
    if (engine::Node* current = PanelNode(m_curPanelType)) current->SetActive(false);
    if (engine::Node* next = PanelNode(type)) next->SetActive(true);
    m_curPanelType = type;
    ShowTabs();
}

void MainWindow::OnPanelClick(int type) {
    // The check has to come before the cast: a 3 would become a PanelType without a node, and
    // SwitchPanel would hide the current panel and show nothing in its place.
    if (type < 0 || type >= PANEL_COUNT) return;
    SwitchPanel(static_cast<PanelType>(type), false);
}

void MainWindow::OnBackBtnClick() {
    if (engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetInteractable(false);
    if (UI::WindowManager* manager = m_windowManager.Get())
        manager->HideWindow(this);
    else
        OnHide();  // made without a manager: it still goes
}

void MainWindow::ShowTabs() {
    for (int i = 0; i < PANEL_COUNT; ++i)
        if (engine::UIImage* tab = m_tabImages[static_cast<size_t>(i)].Get())
            tab->SetColor(i == static_cast<int>(m_curPanelType) ? m_tabOnColor : m_tabOffColor);
}

}  // namespace TavrelGame::GameShuvel::UIPanel
