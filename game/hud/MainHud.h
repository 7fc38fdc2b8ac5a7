#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "engine/io/Json.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/VirtualItemType.h"
#include "game/framework/GameState.h"
#include "game/framework/TableCover.h"
#include "game/ui/UIPopupNameType.h"

namespace engine {
class Button;
class Camera;
class Node;
class Text;
class UIImage;
class UIParticles;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {
class UIBasePanel;
class UIPrizePanel;
}  // namespace TavrelGame::GameShuvel::UIPanel

namespace TavrelGame::GameShuvel::Spin {
class SpinMachine;
}

namespace TavrelGame::GameShuvel {

class ADHudButton;
class CoinQueueUI;
class HudButton;
class LimitedTimeValue;
class MainHudAnimation;
class RewardObject;
class SpinHudButton;
class UIBlast;

// The overlay that stays on screen during play: the wallet, the player's level
// and experience with the reward of the next level, the coin queue, the
// recent-gain meter, the blast meter with its button (which spends the meter
// on an earthquake), the spin button with its count, the two free-video
// buttons, and the buttons to the shops, the prizes, the boosts and the
// settings. It fills them from the player's state when play begins, keeps them
// current from the game's events, and makes the buttons sparkle when there is
// something to do with them. It also answers one question for the table:
// whether a popup or a full-screen panel covers it, so that the drop queue,
// the pusher and the back key hold back.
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
    engine::Ref<engine::UIParticles> m_lastEarnParticle;
    engine::Ref<engine::UIImage> m_expProgressImage;
    engine::Ref<CoinQueueUI> m_coinQueueUI;
    // The recent-gain accumulator whose value the "+N" label shows.
    engine::Ref<LimitedTimeValue> m_lastEarnValue;
    // The notice shown while the player's progress cannot be saved, and its text.
    engine::Ref<engine::Node> m_saveWarning;
    engine::Ref<engine::Text> m_saveWarningText;
    // The blast meter, the button that spends it, and what lights up while the meter can be spent.
    engine::Ref<UIBlast> m_blast;
    engine::Ref<HudButton> m_buttonBlast;
    engine::Ref<engine::Node> m_blastReady;
    // The icon of the reward the next level brings, and the badge that holds it (shown once one is drawn).
    engine::Ref<engine::UIImage> m_levelBonusIcon;
    engine::Ref<engine::Node> m_levelBonus;
    // The buttons; the coin and gem buttons are also where flying coins and gems land.
    engine::Ref<engine::Button> m_buttonCoin;
    engine::Ref<engine::Button> m_buttonGem;
    engine::Ref<SpinHudButton> m_buttonSpin;
    engine::Ref<ADHudButton> m_buttonFreeCoin;
    engine::Ref<ADHudButton> m_buttonFreeGem;
    engine::Ref<engine::Button> m_buttonBoosts;
    engine::Ref<engine::Button> m_buttonPrizes;
    engine::Ref<engine::Button> m_buttonSettings;
    engine::Ref<engine::Button> m_buttonShop;
    // To the tuning window: shown only in a build with the development tools.
    engine::Ref<engine::Button> m_buttonMoreSettings;
    // The table's camera: the prize panel switches it off while it covers the table.
    engine::Ref<engine::Camera> m_worldCamera;
    // The full-screen panels.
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
    // The spins held, at most 99 shown.
    void UpdateSpinCountUI();
    static constexpr int MAX_SPIN_SHOWN = 99;

    // The prizes button's work: the HUD slides away and the prize panel opens.
    void ShowPrizePanel();
    // Back from any panel: every panel closes and the HUD comes back.
    void OnPanelBack();
    // Opens the prize wheel, or the spin shop when the wallet holds no spin.
    void StartSpin();
    // The settings button's work: the settings popup opens showing the stored switches.
    void ShowSettings();
    // The tuning button's work: the tuning window opens, when the build has one.
    void ShowTuneWindow();
    // The free-video buttons' work: their popups.
    void ShowFreeCoin();
    void ShowFreeGem();
    void ShowFreeVideo(const ADHudButton* button, UI::UIPopupNameType kind);
    // The wallet pills' and the shop button's work (and the shops' way to each other).
    void ShowCoinShop();
    void ShowGemShop();
    // The boosts button's work: the boosts popup, which sends the player to the gem shop when gems are short.
    void ShowBoosts();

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
    void OnBlastButtonClick(HudButton* button);
    void OnSetupNextLevelUpReward(RewardObject* reward);
    // The HUD slides away and `panel` opens; nothing without the panel.
    void ShowPanel(UIPanel::UIBasePanel* panel);
    // From one shop to the other, the HUD staying away.
    static void SwitchShop(const engine::Ref<UIPanel::UIBasePanel>& from,
                           const engine::Ref<UIPanel::UIBasePanel>& to);
    void BindButton(const engine::Ref<engine::Button>& button, void (MainHud::*handler)());
    void OnSpinButtonClick(HudButton* button);
    void OnSpinMachineBack();
    void OnSpinNotEnough();
    void Unsubscribe();
    // The prize panel and the two shops, any of them none.
    std::array<UIPanel::UIBasePanel*, 3> Panels() const;
    // The automation's view of the buttons, by name, and the next level's reward icon.
    nlohmann::json ButtonsState() const;
    nlohmann::json LevelBonusState() const;

    engine::Ref<MainHudAnimation> m_hudAnimation;
    engine::Ref<LimitedTimeValue> m_subscribedEarnValue;
    engine::Ref<HudButton> m_wiredBlastButton;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::UIEvent<>::ListenerId>> m_boundButtons;
    std::array<engine::Ref<UIPanel::UIBasePanel>, 3> m_subscribedPanels;
    engine::Ref<HudButton> m_wiredSpinButton;
    engine::Ref<Spin::SpinMachine> m_subscribedSpinMachine;
    bool m_subscribed = false;
};

}  // namespace TavrelGame::GameShuvel
