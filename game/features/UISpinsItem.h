#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/framework/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Spin {

// One package of the spin shop: so many spins for so many gems.
class UISpinsItem : public engine::Component {
public:
    engine::Ref<engine::Button> m_buttonBuy;
    engine::Ref<engine::Text> m_spinsCountText;
    engine::Ref<engine::Text> m_gemsCountText;
    engine::Ref<engine::Text> m_spinInfoText;
    int m_defSpinCount = 0;
    int m_defGemsCount = 0;
    Event<> m_onGemNotEnoughtToBuyEvent;
    Event<> m_onItemBuyedEvent;

    // Buys the package when the wallet holds its price; otherwise says so and takes nothing.
    void OnBuySpinsClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> m_wiredBuy;
    engine::UIEvent<>::ListenerId m_buyListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Spin
