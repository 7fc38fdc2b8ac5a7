/*
 * Connects the popup's buttons and its shop items to handlers that swap two panels or leave the
 * popup. Start subscribes to both events of each item; the items do the buying, and this code only
 * reacts to the result. Every way out ends in Quit, which hides the popup by its SpinShop name.
 */
#include "game/features/UIBuySpinsPopup.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/log/Log.h"
#include "game/features/UISpinsItem.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel::Spin {

namespace {

// A null button is skipped and leaves the id unchanged.
void Bind(engine::Button* button, engine::UIEvent<>::ListenerId& id, std::function<void()> action) {
    if (button) id = button->OnClick().AddListener(std::move(action));
}

void ShowOnly(engine::Node* shown, engine::Node* hidden) {
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}

}  // namespace

void UIBuySpinsPopup::Start() {
    engine::Ref<UIBuySpinsPopup> self(this);
    // Remembers which buttons get the listeners, so OnDestroy removes them from these even if the
    // public fields are reassigned later.
    m_wiredQuit = m_buttonQuit;
    m_wiredBuyGem = m_buttonBuyGem;
    Bind(m_buttonQuit.Get(), m_quitListener, [self] {
        if (UIBuySpinsPopup* popup = self.Get()) popup->OnQuitClick();
    });
    Bind(m_buttonBuyGem.Get(), m_buyGemListener, [self] {
        if (UIBuySpinsPopup* popup = self.Get()) popup->OnBuyGemClick();
    });
    if (m_spinItems.empty()) engine::Log::Error("spin item unset!");
    for (const engine::Ref<UISpinsItem>& ref : m_spinItems) {
        UISpinsItem* item = ref.Get();
        if (!item) continue;
        // Clear drops every earlier subscriber, not just this popup, so anything else that listens
        // to an item must subscribe after this Start.
        item->m_onGemNotEnoughtToBuyEvent.Clear();
        item->m_onItemBuyedEvent.Clear();
        item->m_onGemNotEnoughtToBuyEvent.Subscribe(this, &UIBuySpinsPopup::OnGemNotEnough);
        item->m_onItemBuyedEvent.Subscribe(this, &UIBuySpinsPopup::OnItemBuyed);
    }
}

void UIBuySpinsPopup::OnEnable() {
    // Each enable returns to the normal page, whichever page was showing when the popup was last
    // disabled.
    ShowOnly(m_normalPanel.Get(), m_notEnoughPanel.Get());
}

void UIBuySpinsPopup::OnDestroy() {
    if (engine::Button* quit = m_wiredQuit.Get()) quit->OnClick().RemoveListener(m_quitListener);
    if (engine::Button* buy = m_wiredBuyGem.Get()) buy->OnClick().RemoveListener(m_buyGemListener);
}

void UIBuySpinsPopup::OnGemNotEnough() {
    ShowOnly(m_notEnoughPanel.Get(), m_normalPanel.Get());
}

void UIBuySpinsPopup::OnItemBuyed() {
    if (m_startSpin) m_startSpin();
    Quit();
}

void UIBuySpinsPopup::OnQuitClick() {
    engine::Node* notEnough = m_notEnoughPanel.Get();
    // On the not-enough page the quit button only steps back to the packages; a second click then
    // closes the popup.
    if (notEnough && notEnough->ActiveSelf()) {
        ShowOnly(m_normalPanel.Get(), notEnough);
        return;
    }
    Quit();
}

void UIBuySpinsPopup::OnBuyGemClick() {
    Quit();
    if (m_showGemShop) m_showGemShop();
}

void UIBuySpinsPopup::Quit() {
    UI::UIManager::Instance()->HidePopup(UI::UIPopupNameType::SpinShop);
}

}  // namespace TavrelGame::GameShuvel::Spin
