#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/framework/Event.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel::Spin {

class LuckyRoll;

// The wheel's start button and what ties it to the wheel and the wallet: a
// press turns the wheel for one spin, and after each play the button stays
// usable only while spins remain; when none remain the panel says so.
class LuckyRollPanel : public engine::Component {
public:
    engine::Ref<engine::Button> m_startRollBtn;
    engine::Ref<LuckyRoll> m_luckyRoll;
    // Raised after a play that used the last spin.
    Event<> m_onSpinNotEnoughtToBuyEvent;

    void InitData();
    void OnSpinClicked();
    bool m_isStarted() const { return _isStarted; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRollAnimCompleted();

    bool _isStarted = false;
    engine::Ref<engine::Button> m_wiredButton;
    engine::UIEvent<>::ListenerId m_clickListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Spin
