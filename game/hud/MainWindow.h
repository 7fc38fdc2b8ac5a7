#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Node;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {

// The full-screen window of the player's collection, made from its template
// by the window manager: three tabs, the treasure (the wallet and the
// records), the prize sets and the puzzle, one shown at a time. While it is
// open the table holds back, as under a panel.
class MainWindow : public UI::UIWindow {
public:
    enum class PanelType { Treasure = 0, Prize = 1, Puzzle = 2 };
    static constexpr int PANEL_COUNT = 3;

    // The sub-panels, set with the template.
    engine::Ref<engine::Node> m_treasurePanel;
    engine::Ref<engine::Node> m_prizePanel;
    engine::Ref<engine::Node> m_puzzlePanel;
    PanelType m_curPanelType = PanelType::Treasure;
    // The tabs' faces in PanelType order, tinted to tell the current one (optional).
    std::array<engine::Ref<engine::UIImage>, PANEL_COUNT> m_tabImages;
    engine::Color m_tabOnColor = engine::Color::White();
    engine::Color m_tabOffColor = engine::Color::White();

    // `instant` changes nothing: the tabs switch at once.
    void SwitchPanel(PanelType type, bool instant);
    // Bound to the tab buttons; a number outside the tabs is ignored.
    void OnPanelClick(int type);
    // Bound to the back button: the window takes no more taps, fades out and goes.
    void OnBackBtnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Node* PanelNode(PanelType type) const;
    void ShowTabs();
};

}  // namespace TavrelGame::GameShuvel::UIPanel
