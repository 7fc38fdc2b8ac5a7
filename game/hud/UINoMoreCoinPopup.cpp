/*
 * Shows the countdown to the next regenerated coin and leads to the coin shop. The text is worked
 * out anew from the regeneration timer on each update, so the popup keeps no time of its own.
 */
#include "game/hud/UINoMoreCoinPopup.h"

#include <cmath>
#include <cstdio>

#include "engine/gui/Text.h"
#include "engine/time/Timer.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/hud/MainHud.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Shop {

void UINoMoreCoinPopup::Awake() {
    m_bindings.Bind(m_buttonOk, this, &UINoMoreCoinPopup::OnOkClick);
    m_bindings.Bind(m_buttonQuit, this, &UINoMoreCoinPopup::OnQuitClick);
}

// With 12.3 seconds left the value is rounded up to 13 and gives "00:13". A missing manager or an
// invalid timer handle leaves 0 and gives "00:00", and a negative time is raised to 0 as well.
std::string UINoMoreCoinPopup::TimeText() {
    double seconds = 0;
    const auto* regeneration = Finder::FindObjectInCached<CoinRegenerationManager>();
    if (regeneration && regeneration->m_coinRegenerationHandle().IsValid())
        seconds =
            std::ceil(engine::TimerManager::Main().TimeUntilNext(regeneration->m_coinRegenerationHandle()));
    char text[16];
    std::snprintf(text, sizeof text, "00:%02d", static_cast<int>(std::max(0.0, seconds)));
    return text;
}

void UINoMoreCoinPopup::Update() {
    const GameState* state = Finder::FindObjectInCached<GameState>();
    // Outside the Running state the label keeps its last text.
    if (!state || state->m_state() != GameState::State::Running) return;
    if (engine::Text* time = m_textTime.Get()) time->SetText(TimeText());
}

// Both buttons hide the popup; this one asks for the shop first.
void UINoMoreCoinPopup::OnOkClick() {
    if (MainHud* hud = Finder::FindObjectInCached<MainHud>()) hud->ShowCoinShop();
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->HidePopup(UI::UIPopupNameType::NoMoreCoin);
}

void UINoMoreCoinPopup::OnQuitClick() {
    if (UI::UIManager* ui = UI::UIManager::Instance()) ui->HidePopup(UI::UIPopupNameType::NoMoreCoin);
}

}  // namespace TavrelGame::GameShuvel::Shop
