#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"
#include "game/framework/Event.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Spin {

class LuckyRollPanel;

// The prize wheel's panel over the table. It opens and closes through its
// animator's "Open" flag (Closed, Opening, Opened, Closing), shows the spins
// held, and pays the waiting wins when it is left: by its back button (never
// while the wheel turns) or by itself once the last spin has been played.
class SpinMachine : public engine::Component {
public:
    static constexpr const char* OPEN = "Open";
    static constexpr float FULL_AD_DELAY = 0.8f;

    engine::Ref<engine::Button> m_backButton;
    engine::Ref<engine::Text> m_spinCountText;
    engine::Ref<LuckyRollPanel> m_luckRollUI;
    engine::Ref<engine::Animator> m_animator;
    // Raised when the machine is left (by the back button or with the spins gone).
    Event<> m_onBackClickEvent;
    // Raised when it closes because the spins ran out; cleared whenever the machine is disabled.
    Event<> m_onSpinNotEnoughtToBuyEvent;

    // Opens from Closed only: true when it did.
    bool Show();
    // Closes from Opened only.
    void Hide();
    bool IsClosed() const;
    bool IsOpened() const;
    bool IsClosing() const;
    bool IsOpening() const;
    void OnBackClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowSpinCount();
    void OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                              InventoryItemReasonType reason);
    void OnSpinNotEnough();
    bool IsRolling() const;

    engine::Ref<engine::RectTransform> m_rectTransform;
    int m_hashIdOpening = 0;
    int m_hashIdOpened = 0;
    int m_hashIdClosing = 0;
    int m_hashIdClosed = 0;
    int m_hashIdClosedToOpening = 0;
    int m_hashIdOpendToClosing = 0;
    int m_hashIdOpen = 0;
    engine::Ref<LuckyRollPanel> m_subscribedPanel;
    engine::Ref<engine::Button> m_wiredBack;
    engine::UIEvent<>::ListenerId m_backListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Spin
