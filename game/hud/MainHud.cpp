/*
 * Shows the wallet, level, experience, blast charge and coin queue, and leads the HUD's buttons to
 * panels, popups and the spin machine. OnEnable subscribes once to the game events and the
 * buttons; the labels get their first values when the game enters play, and later events refresh
 * them from the player's current data. Opening a panel or the spin machine hides the HUD, and
 * their back events bring it back. OnDestroy ends the subscriptions.
 */
#include "game/hud/MainHud.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIParticles.h"
#include "game/debug/TuneWindow.h"
#include "game/economy/CoinQueueRecover.h"
#include "game/economy/CoinQueueUI.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/economy/Player.h"
#include "game/economy/RewardObject.h"
#include "game/effects/Blast.h"
#include "game/features/SpinMachine.h"
#include "game/framework/Finder.h"
#include "game/hud/ADHudButton.h"
#include "game/hud/HudButton.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/SpinHudButton.h"
#include "game/hud/UIBlast.h"
#include "game/hud/UIBoostsPopup.h"
#include "game/hud/UICoinShopPanel.h"
#include "game/hud/UIGemShopPanel.h"
#include "game/hud/UIPrizePanel.h"
#include "game/hud/UISettingsPopup.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/storage/SaveSlot.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

// The nodes registered as covering the table, with the id of the engine run they belong to.
struct FrontUIList {
    uint64_t runId = 0;
    std::vector<engine::Ref<engine::Node>> nodes;
};

// Nodes of one engine run only: a new engine starts with none.
std::vector<engine::Ref<engine::Node>>& FrontNodes() {
    // The static list outlives an engine, so every access compares run ids: nodes registered in
    // run 3 are dropped at the first access in run 4. With no engine running the id is 0.
    static FrontUIList list;
    engine::Engine* running = engine::Engine::Current();
    uint64_t run = running ? running->RunId() : 0;
    if (list.runId != run) {
        list.runId = run;
        list.nodes.clear();
    }
    return list.nodes;
}

void SetText(engine::Text* text, std::string value) {
    // A new text lays the label out again: skip it when nothing changed.
    if (text && text->GetText() != value) text->SetText(std::move(value));
}

// A gain as the general number format writes it: "5", "2.5", "1.234568E+07".
std::string GeneralNumber(float v) {
    char buffer[32];
    // Seven significant digits with trailing zeros dropped; snprintf keeps the result within the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(v));
    return buffer;
}

// Null while there is no player, so callers check the result before reading a count.
Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}

}  // namespace

// Three sources are asked in turn: open popups, panels that are not closed, and nodes registered
// by hand. The first that covers the table settles the answer.
bool MainHud::HasAnyUIInFront() {
    // Asking must not make the popup registry: without it no popup is open.
    if (UI::UIManager::HasInstance())
        if (const UI::UIManager* popups = UI::UIManager::Instance(); popups && popups->HasPopupActive())
            return true;
    // A panel covers the table from the moment it starts to open until it has closed.
    if (const MainHud* hud = Finder::FindObjectInCached<MainHud>())
        for (const UIPanel::UIBasePanel* panel : hud->Panels())
            if (panel && panel->m_panelState() != PanelState::Closed) return true;
    auto& nodes = FrontNodes();
    // Dead references go first, because the test below follows each one without checking it.
    std::erase_if(nodes, [](const engine::Ref<engine::Node>& n) { return !n.IsAlive(); });
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const engine::Ref<engine::Node>& n) { return n->ActiveInHierarchy(); });
}

// A node is listed once however often it registers, so a single unregister takes it off. Being
// listed is not enough to count as in front: the node must also be active in the hierarchy.
void MainHud::RegisterUIInFront(engine::Node* node) {
    if (!node) return;
    auto& nodes = FrontNodes();
    if (std::find(nodes.begin(), nodes.end(), engine::Ref<engine::Node>(node)) == nodes.end())
        nodes.emplace_back(node);
}

void MainHud::UnregisterUIInFront(engine::Node* node) {
    auto& nodes = FrontNodes();
    std::erase(nodes, engine::Ref<engine::Node>(node));
}

void MainHud::Awake() {
    m_hudAnimation = GetNode()->GetComponent<MainHudAnimation>();
    // The automation server holds the callback below, so it captures a reference that can be
    // checked rather than a bare this, and reports null once the HUD is gone.
    engine::Ref<MainHud> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const MainHud* hud = self.Get();
        if (!hud) return nullptr;
        // A label that is switched off shows nothing.
        auto shown = [](const engine::Ref<engine::Text>& text) -> engine::AutomationServer::Json {
            const engine::Text* t = text.Get();
            if (!t || !t->IsEnabled() || !t->GetNode()->ActiveInHierarchy()) return nullptr;
            return t->GetText();
        };
        // A missing bar, queue or blast display is reported as null, which a reader can tell from
        // a real 0. A missing ready mark simply reads as false.
        const engine::UIImage* bar = hud->m_expProgressImage.Get();
        const CoinQueueUI* queue = hud->m_coinQueueUI.Get();
        const UIBlast* blast = hud->m_blast.Get();
        const engine::Node* ready = hud->m_blastReady.Get();
        return {{"coin", shown(hud->m_coinText)},
                {"gem", shown(hud->m_gemText)},
                {"level", shown(hud->m_levelText)},
                {"exp", shown(hud->m_expText)},
                {"expFill", bar ? engine::AutomationServer::Json(bar->GetFillAmount()) : nullptr},
                {"coinQueue", queue ? engine::AutomationServer::Json(queue->GetAvailableCount()) : nullptr},
                {"lastEarn", shown(hud->m_lastEarnText)},
                {"blastFill", blast ? engine::AutomationServer::Json(blast->m_fill()) : nullptr},
                {"blastReady", ready && ready->ActiveInHierarchy()},
                {"saveWarning", shown(hud->m_saveWarningText)},
                {"levelBonus", hud->LevelBonusState()},
                {"buttons", hud->ButtonsState()}};
    });
}

void MainHud::Update() {
    // Polled: a failing save is noticed on the background worker, and the flag is one atomic read.
    engine::Node* warning = m_saveWarning.Get();
    bool failing = SaveSlot::IsAnySaveFailing();
    // The node is switched only when its own flag differs from the save state, so frames without a
    // change cost no SetActive.
    if (warning && warning->ActiveSelf() != failing) warning->SetActive(failing);
}

namespace {

using Json = engine::AutomationServer::Json;

// One button as the player meets it: where it is, whether it shows and takes a tap, whether it
// sparkles and what it reads.
Json ButtonState(const engine::Button* button, const HudButton* hudButton, const engine::Text* text,
                 bool takesTouches = true) {
    if (!button) return nullptr;
    const engine::Node* node = button->GetNode();
    // The button's own flag and the caller's takesTouches must both hold for it to count as
    // interactable. A button without a HudButton reports null for its sparkles, not false.
    return {{"path", node->GetPath()},
            {"shown", node->ActiveInHierarchy()},
            {"interactable", button->IsInteractable() && takesTouches},
            {"particle", hudButton ? Json(hudButton->IsEffectPlaying()) : Json(nullptr)},
            {"text", text ? Json(text->GetText()) : Json(nullptr)}};
}

Json ButtonState(const HudButton* hudButton, const engine::Text* text, bool takesTouches = true) {
    return hudButton ? ButtonState(hudButton->m_button.Get(), hudButton, text, takesTouches) : Json(nullptr);
}

// An ad button that is not usable reads as not interactable even while the button itself would
// take a click.
Json AdButtonState(const ADHudButton* ad) {
    return ad ? ButtonState(ad, ad->m_text.Get(), ad->IsUsable()) : Json(nullptr);
}

}  // namespace

engine::AutomationServer::Json MainHud::ButtonsState() const {
    const SpinHudButton* spin = m_buttonSpin.Get();
    return {{"coin", ButtonState(m_buttonCoin.Get(), nullptr, nullptr)},
            {"gem", ButtonState(m_buttonGem.Get(), nullptr, nullptr)},
            {"shop", ButtonState(m_buttonShop.Get(), nullptr, nullptr)},
            {"blast", ButtonState(m_buttonBlast.Get(), nullptr)},
            {"spin", ButtonState(spin, spin ? spin->m_textCount.Get() : nullptr)},
            {"freeCoin", AdButtonState(m_buttonFreeCoin.Get())},
            {"freeGem", AdButtonState(m_buttonFreeGem.Get())},
            {"boosts", ButtonState(m_buttonBoosts.Get(), nullptr, nullptr)},
            {"prizes", ButtonState(m_buttonPrizes.Get(), nullptr, nullptr)},
            {"settings", ButtonState(m_buttonSettings.Get(), nullptr, nullptr)},
            {"moreSettings", ButtonState(m_buttonMoreSettings.Get(), nullptr, nullptr)}};
}

// Gives the name of the sprite on show, or null while the icon is hidden or has none.
engine::AutomationServer::Json MainHud::LevelBonusState() const {
    const engine::UIImage* icon = m_levelBonusIcon.Get();
    if (!icon || !icon->GetNode()->ActiveInHierarchy() || !icon->GetSprite()) return nullptr;
    return icon->GetSprite()->name;
}

MainHudAnimation* MainHud::m_animation() const {
    return m_hudAnimation.Get();
}

void MainHud::OnEnable() {
    if (m_subscribed) return;  // once, when first enabled
    m_subscribed = true;
    GameState::m_onStateChangedEvent.Subscribe(this, &MainHud::OnGameStateChanged);
    GameEvents::m_onSetupNextLevelUpRewardEvent.Subscribe(this, &MainHud::OnSetupNextLevelUpReward);
    GameEvents::m_onBlastLevelChangeEvent.Subscribe(this, &MainHud::OnBlastLevelChanged);
    GameEvents::m_onExpChangedEvent.Subscribe(this, &MainHud::OnExpChanged);
    GameEvents::m_onVirtualItemChangedEvent.Subscribe(this, &MainHud::OnVirtualItemChanged);
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(this, &MainHud::OnPlayerLevelUp);
    GameEvents::m_onCoinQueueChangeEvent.Subscribe(this, &MainHud::OnCoinQueueChanged);
    if (LimitedTimeValue* earn = m_lastEarnValue.Get()) {
        earn->m_onValueChangedEvent.Subscribe(this, &MainHud::OnLastEarnChanged);
        // The object subscribed to is remembered, since m_lastEarnValue may point elsewhere by the
        // time Unsubscribe runs.
        m_subscribedEarnValue = earn;
    }
    // Starts the label and its sparkles at rest, as no gain has been reported yet.
    OnLastEarnChanged(0);
    // The tuning window is not in the game yet: its button shows and does nothing.
    BindButton(m_buttonSettings, &MainHud::ShowSettings);
    BindButton(m_buttonCoin, &MainHud::ShowCoinShop);
    BindButton(m_buttonShop, &MainHud::ShowCoinShop);
    BindButton(m_buttonGem, &MainHud::ShowGemShop);
    BindButton(m_buttonPrizes, &MainHud::ShowPrizePanel);
    BindButton(m_buttonMoreSettings, &MainHud::ShowTuneWindow);
    // The inner button is bound here, so the tap reaches ShowFreeCoin without passing through the
    // ad button's m_onClickEvent.
    if (ADHudButton* freeCoin = m_buttonFreeCoin.Get())
        BindButton(freeCoin->m_button, &MainHud::ShowFreeCoin);
    if (ADHudButton* freeGem = m_buttonFreeGem.Get()) BindButton(freeGem->m_button, &MainHud::ShowFreeGem);
    BindButton(m_buttonBoosts, &MainHud::ShowBoosts);
    // The field has the base panel's type. The cast gives null both for a missing panel and for
    // one of another type, and either is passed over.
    if (auto* coinShop = dynamic_cast<UIPanel::UICoinShopPanel*>(m_coinShopPanel.Get()))
        coinShop->m_onGetGemButtonClickEvent.Subscribe(
            this, [this] { SwitchShop(m_coinShopPanel, m_gemShopPanel); });
    if (auto* gemShop = dynamic_cast<UIPanel::UIGemShopPanel*>(m_gemShopPanel.Get()))
        gemShop->m_onGetCoinClickEvent.Subscribe(this,
                                                 [this] { SwitchShop(m_gemShopPanel, m_coinShopPanel); });
    // m_subscribedPanels keeps the order of Panels(), so slot i holds the panel subscribed from
    // slot i; the slot of a missing panel stays empty.
    std::array<UIPanel::UIBasePanel*, 3> panels = Panels();
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) {
            panels[i]->m_onBackClickEvent.Subscribe(this, &MainHud::OnPanelBack);
            m_subscribedPanels[i] = panels[i];
        }
    if (HudButton* blast = m_buttonBlast.Get()) {
        blast->m_onClickEvent.Subscribe(this, &MainHud::OnBlastButtonClick);
        // Kept for Unsubscribe, which must reach the same button even if the public field has
        // changed.
        m_wiredBlastButton = blast;
    }
    if (HudButton* spin = m_buttonSpin.Get()) {
        spin->m_onClickEvent.Subscribe(this, &MainHud::OnSpinButtonClick);
        m_wiredSpinButton = spin;
    }
    if (Spin::SpinMachine* machine = m_spinMachine.Get()) {
        machine->m_onBackClickEvent.Subscribe(this, &MainHud::OnSpinMachineBack);
        m_subscribedSpinMachine = machine;
    }
}

// Adds a click listener that calls the handler while the HUD lives, and stores the button with the
// listener's id for Unsubscribe. A button that is not set is left out.
void MainHud::BindButton(const engine::Ref<engine::Button>& ref, void (MainHud::*handler)()) {
    engine::Button* button = ref.Get();
    if (!button) return;
    engine::Ref<MainHud> self(this);
    engine::UIEvent<>::ListenerId id = button->OnClick().AddListener([self, handler] {
        if (MainHud* hud = self.Get()) (hud->*handler)();
    });
    m_boundButtons.emplace_back(button, id);
}

// The order is prize, coin shop, gem shop, and an entry is null where the panel is not set.
std::array<UIPanel::UIBasePanel*, 3> MainHud::Panels() const {
    return {m_prizePanel.Get(), m_coinShopPanel.Get(), m_gemShopPanel.Get()};
}

void MainHud::ShowPanel(UIPanel::UIBasePanel* panel) {
    // Checked before the HUD hides: with no panel there would be no back event to bring the HUD
    // back.
    if (!panel) return;
    if (MainHudAnimation* animation = m_hudAnimation.Get()) animation->Hide();
    panel->Show();
}

void MainHud::ShowPrizePanel() {
    ShowPanel(m_prizePanel.Get());
}

void MainHud::ShowCoinShop() {
    ShowPanel(m_coinShopPanel.Get());
}

void MainHud::ShowGemShop() {
    ShowPanel(m_gemShopPanel.Get());
}

// The HUD's animation is left alone: it was hidden when the first shop opened and stays so until
// OnPanelBack.
void MainHud::SwitchShop(const engine::Ref<UIPanel::UIBasePanel>& from,
                         const engine::Ref<UIPanel::UIBasePanel>& to) {
    if (UIPanel::UIBasePanel* panel = from.Get()) panel->Hide();
    if (UIPanel::UIBasePanel* panel = to.Get()) panel->Show();
}

void MainHud::ShowBoosts() {
    UI::UIPopup* popup = UI::UIManager::Instance()->ShowPopup(UI::UIPopupNameType::Boosts);
    auto* boosts = popup ? popup->GetNode()->GetComponent<Shop::UIBoostsPopup>() : nullptr;
    if (!boosts) return;
    boosts->Init();
    boosts->m_onGemNotEnoughtToBuyEvent.Subscribe(this, [this] {
        // Short of gems, the player leaves the boosts popup for the gem shop, so the popup is
        // closed before the shop opens.
        UI::UIManager::Instance()->HidePopup(UI::UIPopupNameType::Boosts);
        ShowGemShop();
    });
}

// Every panel is hidden, whichever one sent the event, so none stays open after a switch between
// the shops. Then the HUD returns.
void MainHud::OnPanelBack() {
    for (UIPanel::UIBasePanel* panel : Panels())
        if (panel) panel->Hide();
    if (MainHudAnimation* animation = m_hudAnimation.Get()) animation->Show();
}

void MainHud::ShowFreeCoin() {
    ShowFreeVideo(m_buttonFreeCoin.Get(), UI::UIPopupNameType::FreeCoin);
}

void MainHud::ShowFreeGem() {
    ShowFreeVideo(m_buttonFreeGem.Get(), UI::UIPopupNameType::FreeGem);
}

void MainHud::ShowFreeVideo(const ADHudButton* button, UI::UIPopupNameType kind) {
    // A button that is cooling down, or has no video, takes no tap: not even one from the automation.
    if (!button || !button->IsUsable()) return;
    if (UI::UIManager* popups = UI::UIManager::Instance()) popups->ShowPopup(kind);
}

void MainHud::OnSpinButtonClick(HudButton*) {
    StartSpin();
}

void MainHud::StartSpin() {
    Inventory* inventory = TheInventory();
    // Without an inventory, or with no spin left, the player gets the spin shop and the machine
    // stays closed.
    if (!inventory || inventory->GetVirtualItem(VirtualItemType::Spin) <= 0) {
        UI::UIManager::Instance()->ShowPopup(UI::UIPopupNameType::SpinShop);
        if (auto* policy = Advertisement::AdvertisementPolicy::Instance()) policy->ShowOnceGameFullAds(0.7f);
        return;
    }
    Spin::SpinMachine* machine = m_spinMachine.Get();
    if (!machine) return;
    // The machine forgets this subscriber whenever it is disabled; once per opening.
    machine->m_onSpinNotEnoughtToBuyEvent.Unsubscribe(this, &MainHud::OnSpinNotEnough);
    machine->m_onSpinNotEnoughtToBuyEvent.Subscribe(this, &MainHud::OnSpinNotEnough);
    // The HUD hides only when the machine reports that it opened, since it is the machine's back
    // event that shows the HUD again.
    if (machine->Show())
        if (MainHudAnimation* animation = m_hudAnimation.Get()) animation->Hide();
}

void MainHud::OnSpinMachineBack() {
    if (MainHudAnimation* animation = m_hudAnimation.Get()) animation->Show();
}

void MainHud::OnSpinNotEnough() {
    UI::UIManager::Instance()->ShowPopup(UI::UIPopupNameType::SpinShop);
}

void MainHud::ShowSettings() {
    UI::UIPopup* popup = UI::UIManager::Instance()->ShowPopup(UI::UIPopupNameType::Settings);
    if (!popup) return;
    if (auto* settings = popup->GetNode()->GetComponent<Popup::UISettingsPopup>())
        settings->UpdateFromSettings();
}

void MainHud::ShowTuneWindow() {
    if (DebugBuild::TuneWindow* window = DebugBuild::TuneWindow::Instance()) window->Show();
}

void MainHud::OnDestroy() {
    // The events are static or belong to other objects, so they must forget this HUD before it
    // goes.
    Unsubscribe();
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void MainHud::Unsubscribe() {
    // The flag is shared with OnEnable: a HUD that was never enabled, or has already unsubscribed,
    // has nothing to undo.
    if (!m_subscribed) return;
    m_subscribed = false;
    GameState::m_onStateChangedEvent.Unsubscribe(this, &MainHud::OnGameStateChanged);
    GameEvents::m_onSetupNextLevelUpRewardEvent.Unsubscribe(this, &MainHud::OnSetupNextLevelUpReward);
    GameEvents::m_onBlastLevelChangeEvent.Unsubscribe(this, &MainHud::OnBlastLevelChanged);
    GameEvents::m_onExpChangedEvent.Unsubscribe(this, &MainHud::OnExpChanged);
    GameEvents::m_onVirtualItemChangedEvent.Unsubscribe(this, &MainHud::OnVirtualItemChanged);
    GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &MainHud::OnPlayerLevelUp);
    GameEvents::m_onCoinQueueChangeEvent.Unsubscribe(this, &MainHud::OnCoinQueueChanged);
    // A button destroyed before the HUD gives null here and is skipped; the whole list is emptied
    // afterwards.
    for (auto& [ref, id] : m_boundButtons)
        if (engine::Button* button = ref.Get()) button->OnClick().RemoveListener(id);
    m_boundButtons.clear();
    if (HudButton* blast = m_wiredBlastButton.Get())
        blast->m_onClickEvent.Unsubscribe(this, &MainHud::OnBlastButtonClick);
    m_wiredBlastButton = nullptr;
    if (HudButton* spin = m_wiredSpinButton.Get())
        spin->m_onClickEvent.Unsubscribe(this, &MainHud::OnSpinButtonClick);
    m_wiredSpinButton = nullptr;
    if (Spin::SpinMachine* machine = m_subscribedSpinMachine.Get())
        machine->m_onBackClickEvent.Unsubscribe(this, &MainHud::OnSpinMachineBack);
    m_subscribedSpinMachine = nullptr;
    if (LimitedTimeValue* earn = m_subscribedEarnValue.Get())
        earn->m_onValueChangedEvent.Unsubscribe(this, &MainHud::OnLastEarnChanged);
    m_subscribedEarnValue = nullptr;
    // These two shop events were subscribed with lambdas, so there is no method to name, and the
    // subscriber alone identifies what to remove.
    if (auto* coinShop = dynamic_cast<UIPanel::UICoinShopPanel*>(m_coinShopPanel.Get()))
        coinShop->m_onGetGemButtonClickEvent.Unsubscribe(this);
    if (auto* gemShop = dynamic_cast<UIPanel::UIGemShopPanel*>(m_gemShopPanel.Get()))
        gemShop->m_onGetCoinClickEvent.Unsubscribe(this);
    for (engine::Ref<UIPanel::UIBasePanel>& ref : m_subscribedPanels) {
        if (UIPanel::UIBasePanel* panel = ref.Get())
            panel->m_onBackClickEvent.Unsubscribe(this, &MainHud::OnPanelBack);
        // The slot is emptied whether or not its panel still lives.
        ref = nullptr;
    }
}

void MainHud::OnGameStateChanged(GameState::State from, GameState::State to) {
    // Only the step from Initialize into play: coming back from a pause re-reads nothing.
    if (to != GameState::State::Running || !GameState::IsForwardState(from, to)) return;
    // Events report changes only, so the values the player starts with are read here in one go.
    UpdateCoinUI();
    UpdateCoinQueueUI();
    UpdateGemUI();
    UpdateLevelUI();
    UpdateExpUI();
    UpdateBlastLevel();
    UpdateSpinCountUI();
    const PlayerData* record = Player::Instance() ? Player::Instance()->m_playerData() : nullptr;
    if (HudButton* blast = m_buttonBlast.Get(); blast && record && record->blastLevel > 0)
        blast->PlayEffect();
    // Spins already held at the start make the button sparkle too; OnVirtualItemChanged does that
    // only for a gain.
    Inventory* inventory = TheInventory();
    if (HudButton* spin = m_buttonSpin.Get();
        spin && inventory && inventory->GetVirtualItem(VirtualItemType::Spin) >= 1)
        spin->PlayEffect();
}

// The event serves only to choose the label: the number shown is read from the inventory. The old
// and new values matter just for the spin sparkles, so going from 2 to 3 may play them and from 3
// to 2 does not.
void MainHud::OnVirtualItemChanged(VirtualItemType type, int lastValue, int newValue,
                                   InventoryItemReasonType) {
    if (type == VirtualItemType::Coin) {
        UpdateCoinUI();
    } else if (type == VirtualItemType::Gem) {
        UpdateGemUI();
    } else if (type == VirtualItemType::Spin) {
        UpdateSpinCountUI();
        // Spins won under a popup or a panel wait quietly: the player is looking elsewhere.
        if (HudButton* spin = m_buttonSpin.Get(); spin && newValue > lastValue && !HasAnyUIInFront())
            spin->PlayEffect();
    }
}

void MainHud::OnPlayerLevelUp(int, int) {
    UpdateLevelUI();
}

void MainHud::OnExpChanged(int) {
    UpdateExpUI();
}

void MainHud::OnCoinQueueChanged(int) {
    UpdateCoinQueueUI();
}

void MainHud::OnBlastLevelChanged(float, int oldStage, int newStage) {
    UpdateBlastLevel();
    // Only a climb to a higher stage plays the sparkles: stage 1 to 2 does, while 2 to 0, or a
    // charge that grows within its stage, just redraws the meter.
    if (HudButton* blast = m_buttonBlast.Get(); blast && newStage > oldStage) blast->PlayEffect();
}

// Puts the next level's reward on the badge. No reward, a reward without an icon name and a name
// that yields no sprite all end the same way, with the badge hidden.
void MainHud::OnSetupNextLevelUpReward(RewardObject* reward) {
    engine::SpriteRef icon =
        reward && !reward->m_icon.empty() ? engine::SpriteSet::Default().Get(reward->m_icon) : nullptr;
    // Without a new icon the old sprite stays on the image, which does not show because the badge
    // is switched off below.
    if (engine::UIImage* image = m_levelBonusIcon.Get(); image && icon) image->SetSprite(icon);
    engine::Node* badge = m_levelBonus.Get();
    // Where no separate badge node is set, the icon's own node is switched instead.
    if (!badge && m_levelBonusIcon) badge = m_levelBonusIcon->GetNode();
    if (badge) badge->SetActive(icon != nullptr);
}

void MainHud::OnBlastButtonClick(HudButton*) {
    // Below the first stage the blast refuses by itself.
    if (Blast* blast = Finder::FindObjectInCached<Blast>()) blast->UseBlast();
}

void MainHud::OnLastEarnChanged(float value) {
    engine::Text* text = m_lastEarnText.Get();
    if (!text) return;
    engine::UIParticles* particle = m_lastEarnParticle.Get();
    // Exactly 0 is the signal for rest. The label is disabled with its old text still in it, and
    // the next gain overwrites that.
    if (value == 0) {
        text->SetEnabled(false);
        if (particle) particle->Stop();
        return;
    }
    text->SetEnabled(true);
    // A gain of 2.5 reads "+2.5".
    SetText(text, "+" + GeneralNumber(value));
    if (particle) particle->Play();
}

void MainHud::UpdateCoinUI() {
    if (Inventory* inventory = TheInventory())
        SetText(m_coinText.Get(), std::to_string(inventory->GetVirtualItem(VirtualItemType::Coin)));
}

void MainHud::UpdateGemUI() {
    if (Inventory* inventory = TheInventory())
        SetText(m_gemText.Get(), std::to_string(inventory->GetVirtualItem(VirtualItemType::Gem)));
}

void MainHud::UpdateSpinCountUI() {
    Inventory* inventory = TheInventory();
    SpinHudButton* spin = m_buttonSpin.Get();
    if (!inventory || !spin) return;
    // The cap applies to the label alone: a count above MAX_SPIN_SHOWN reads as that maximum while
    // the inventory keeps the true number.
    SetText(spin->m_textCount.Get(),
            std::to_string(std::min(inventory->GetVirtualItem(VirtualItemType::Spin), MAX_SPIN_SHOWN)));
}

void MainHud::UpdateLevelUI() {
    if (Player* player = Player::Instance()) SetText(m_levelText.Get(), std::to_string(player->m_level()));
}

void MainHud::UpdateExpUI() {
    Player* player = Player::Instance();
    if (!player) return;
    // The label shows the experience sum, while the bar below shows progress within the current
    // level.
    SetText(m_expText.Get(), std::to_string(player->m_expSum()));
    if (engine::UIImage* bar = m_expProgressImage.Get()) {
        // With 30 of 120 points the bar is filled to 0.25. The casts matter, since whole-number
        // division would give 0 until the level is complete.
        int required = player->m_nextLevelRequiredExp();
        // A level without a next one (or a record not loaded yet) shows a full bar.
        float fill =
            required > 0 ? static_cast<float>(player->m_curLevelExp()) / static_cast<float>(required) : 1.0f;
        bar->SetFillAmount(fill);
    }
}

void MainHud::UpdateBlastLevel() {
    Player* player = Player::Instance();
    const PlayerData* record = player ? player->m_playerData() : nullptr;
    // Without a loaded record the meter and the ready mark keep what they show.
    if (!record) return;
    // The meter reads the stored value as a fraction: the top threshold is 1.
    if (UIBlast* display = m_blast.Get()) display->Fill(record->blastLevel, false);
    if (engine::Node* ready = m_blastReady.Get()) {
        const Blast* blast = Finder::FindObjectInCached<Blast>();
        // The mark needs a blast object in the scene and a charge that reaches at least its first
        // stage. It is switched only on a change.
        bool usable = blast && blast->StageOf(record->blastLevel) > 0;
        if (ready->ActiveSelf() != usable) ready->SetActive(usable);
    }
}

// Brings the display in line with the queue, which holds the true count. It can be called at any
// time, since equal counts change nothing.
void MainHud::UpdateCoinQueueUI() {
    CoinQueueUI* display = m_coinQueueUI.Get();
    CoinQueueRecover* queue = Finder::FindObjectInCached<CoinQueueRecover>();
    if (!display || !queue) return;
    int ready = queue->GetCoinQueueCount();
    int shown = display->GetAvailableCount();
    if (ready == shown) return;
    // A step of one goes through the display's own increase or decrease, and a larger jump sets
    // the count outright: showing 4, a queue of 5 increases, 3 decreases and 9 is set directly.
    if (ready == shown + 1)
        display->IncreaseAvailableCount();
    else if (ready == shown - 1)
        display->DecreaseAvailableCount();
    else
        display->SetAvailableCount(ready);
}

}  // namespace TavrelGame::GameShuvel
