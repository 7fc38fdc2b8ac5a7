#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"
#include "game/framework/GameState.h"
#include "game/framework/TableCover.h"

namespace engine {
class Button;
class Camera;
class Node;
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {
class UIBasePanel;
class UIPrizePanel;
}  // namespace TavrelGame::GameShuvel::UIPanel

namespace TavrelGame::GameShuvel::Spin {
class SpinMachine;
}

namespace TavrelGame::GameShuvel {

class CoinQueueUI;
class LimitedTimeValue;
class MainHudAnimation;
class UIBlast;

// The overlay that stays on screen during play: the wallet, the player's level
// and experience, the coin queue, the recent-gain meter and the blast meter
// with its button, which spends the meter on an earthquake. It fills them from
// the player's state when play begins and keeps them current from the game's
// events. It also answers one question for the table: whether a popup or a
// full-screen panel covers it, so that the drop queue, the pusher and the back
// key hold back.
class MainHud : public TableCover {
public:
    // The automation state section: what the HUD shows, as the player reads it.
    static constexpr const char* STATE_SECTION = "hud";

    // The displays, set with the scene; any of them may be missing.
    engine::Ref<engine::Text> m_coinText;
    engine::Ref<engine::Text> m_gemText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_expText;
    engine::Ref<engine::Text> m_lastEarnText;
    engine::Ref<engine::UIImage> m_expProgressImage;
    engine::Ref<CoinQueueUI> m_coinQueueUI;
    // The recent-gain accumulator whose value the "+N" label shows.
    engine::Ref<LimitedTimeValue> m_lastEarnValue;
    // The notice shown while the player's progress cannot be saved, and its text.
    engine::Ref<engine::Node> m_saveWarning;
    engine::Ref<engine::Text> m_saveWarningText;
    // The blast meter, the button that spends it, and what lights up while the meter can be spent.
    engine::Ref<UIBlast> m_blast;
    engine::Ref<engine::Button> m_buttonBlast;
    engine::Ref<engine::Node> m_blastReady;
    // The table's camera: the prize panel switches it off while it covers the table.
    engine::Ref<engine::Camera> m_worldCamera;
    // The full-screen panels (the shops come with the shop).
    engine::Ref<UIPanel::UIPrizePanel> m_prizePanel;
    engine::Ref<UIPanel::UIBasePanel> m_coinShopPanel;
    engine::Ref<UIPanel::UIBasePanel> m_gemShopPanel;
    // The prize wheel; the HUD slides away while it is open.
    engine::Ref<Spin::SpinMachine> m_spinMachine;

    // The show/hide animation on the same node, found on creation.
    MainHudAnimation* m_animation() const;

    void UpdateCoinUI();
    void UpdateGemUI();
    void UpdateLevelUI();
    void UpdateExpUI();
    void UpdateCoinQueueUI();
    void UpdateBlastLevel();

    // The prizes button's work: the HUD slides away and the prize panel opens.
    void ShowPrizePanel();
    // Back from any panel: every panel closes and the HUD comes back.
    void OnPanelBack();
    // Opens the prize wheel, or the spin shop when the wallet holds no spin.
    void StartSpin();

    // True while a popup of the popup registry is open, while any of the HUD's
    // panels is not closed, or while a registered node is alive and active.
    static bool HasAnyUIInFront();
    // A popup or full-screen panel registers its node once; it counts as in
    // front whenever that node is active, and drops out when it is destroyed.
    static void RegisterUIInFront(engine::Node* node);
    static void UnregisterUIInFront(engine::Node* node);

protected:
    bool CoversTable() const override { return HasAnyUIInFront(); }
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState::State from, GameState::State to);
    void OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                              InventoryItemReasonType reason);
    void OnPlayerLevelUp(int oldLevel, int newLevel);
    void OnExpChanged(int exp);
    void OnCoinQueueChanged(int count);
    void OnLastEarnChanged(float value);
    void OnBlastLevelChanged(float level, int oldStage, int newStage);
    void OnBlastButtonClick();
    void OnSpinMachineBack();
    void OnSpinNotEnough();
    void Unsubscribe();
    // The prize panel and the two shops, any of them none.
    std::array<UIPanel::UIBasePanel*, 3> Panels() const;

    engine::Ref<MainHudAnimation> m_hudAnimation;
    engine::Ref<LimitedTimeValue> m_subscribedEarnValue;
    engine::Ref<engine::Button> m_wiredBlastButton;
    engine::UIEvent<>::ListenerId m_blastListener = 0;
    engine::Ref<UIPanel::UIPrizePanel> m_subscribedPrizePanel;
    engine::Ref<Spin::SpinMachine> m_subscribedSpinMachine;
    bool m_subscribed = false;
};

}  // namespace TavrelGame::GameShuvel
