/*
 * Sells two boosts for gems and closes the popup after a sale. Both purchases take the payment
 * first; if it fails, they raise the not-enough-gems event and leave the popup open. Showings and
 * closings are reported to the visit counter from OnEnable and OnDisable.
 */
#include "game/hud/UIBoostsPopup.h"

#include "game/effects/ItemDropQueue.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/hud/GemTrade.h"
#include "game/hud/MainHud.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Shop {

namespace {

void HideBoosts() {
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->HidePopup(UI::UIPopupNameType::Boosts);
}

}  // namespace

void UIBoostsPopup::OnEnable() {
    // OnEnable runs at each showing, but the buttons need binding only once.
    if (!m_bound) {
        m_bound = true;
        m_bindings.Bind(m_buttonQuit, this, &UIBoostsPopup::OnQuitClick);
        m_bindings.Bind(m_buttonPrize, this, &UIBoostsPopup::OnPrizeClick);
        m_bindings.Bind(m_buttonWall, this, &UIBoostsPopup::OnWallClick);
        m_bindings.Bind(m_buttonGotoGemShop, this, &UIBoostsPopup::OnGotoGemShopClick);
    }
    // An enable while the game is still initializing is not counted as a visit.
    const GameState* state = Finder::FindObjectInCached<GameState>();
    if (state && state->m_state() > GameState::State::Initialize) m_visits.OnShown();
}

void UIBoostsPopup::OnDisable() {
    m_visits.OnClosed();
}

void UIBoostsPopup::OnPrizeClick() {
    if (!GemTrade::Pay()) {
        m_onGemNotEnoughtToBuyEvent.Raise();
        return;
    }
    if (ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>())
        for (int i = 0; i < PRIZE_DROPS; ++i)
            drops->DropRandomPrize(false, false);
    // Set before hiding, because OnDisable closes the visit and the counter should know by then
    // that something was bought.
    m_visits.m_isBuyed = true;
    HideBoosts();
}

void UIBoostsPopup::OnWallClick() {
    if (!GemTrade::Pay()) {
        m_onGemNotEnoughtToBuyEvent.Raise();
        return;
    }
    GemTrade::OpenWall();
    m_visits.m_isBuyed = true;
    HideBoosts();
}

void UIBoostsPopup::OnGotoGemShopClick() {
    HideBoosts();
    if (MainHud* hud = Finder::FindObjectInCached<MainHud>()) hud->ShowGemShop();
}

void UIBoostsPopup::OnQuitClick() {
    HideBoosts();
}

}  // namespace TavrelGame::GameShuvel::Shop
