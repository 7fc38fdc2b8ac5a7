#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace TavrelGame::GameShuvel::Spin {

class UISpinsItem;

// The spin shop popup: packages of spins for gems. A package bought starts the
// prize wheel; one the wallet cannot pay for turns the popup to its
// not-enough page, whose button leads to the gem shop.
class UIBuySpinsPopup : public engine::Component {
public:
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonBuyGem;
    std::vector<engine::Ref<UISpinsItem>> m_spinItems;
    engine::Ref<engine::Node> m_normalPanel;
    engine::Ref<engine::Node> m_notEnoughPanel;
    // What the popup asks of the HUD, which sits above it: start the wheel, open the gem shop.
    std::function<void()> m_startSpin;
    std::function<void()> m_showGemShop;

    void OnQuitClick();
    void OnBuyGemClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGemNotEnough();
    void OnItemBuyed();
    void Quit();

    engine::Ref<engine::Button> m_wiredQuit;
    engine::Ref<engine::Button> m_wiredBuyGem;
    engine::UIEvent<>::ListenerId m_quitListener = 0;
    engine::UIEvent<>::ListenerId m_buyGemListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Spin
