/*
 * Ties the prize rows to their model views and to the popups they open. Awake collects the rows,
 * the first enabling subscribes to them, and each enabling hands every row its view until
 * disabling releases it. The table camera goes off once the panel is fully shown and comes back on
 * a back press or when hiding completes. Taps on a row show the sell or info popup first and then
 * fill it in.
 */
#include "game/hud/UIPrizePanel.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/render/Camera.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/hud/PrizeModelRotater.h"
#include "game/hud/PrizeModelViewSetup.h"
#include "game/hud/UIPrizeInfoPopup.h"
#include "game/hud/UIPrizeRowInfo.h"
#include "game/hud/UISellPrizePopup.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/prizes/PrizeColor.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel::UIPanel {

void UIPrizePanel::Awake() {
    std::vector<Prize::UIPrizeRowInfo*> rows;
    GetNode()->GetComponentsInChildren(rows, true);
    m_uiPrizeRowInfo.assign(rows.begin(), rows.end());
    // The models stay hidden until OnEnable shows them.
    SetModelViewShown(false);
    UIBasePanel::Awake();
}

void UIPrizePanel::OnEnable() {
    // OnEnable runs at each showing, but the subscriptions last until OnDestroy. Without the flag
    // a second showing would subscribe again and one tap could be handled twice.
    if (!m_bound) {
        // Once, when first enabled.
        m_bound = true;
        if (engine::Button* back = m_buttonBack.Get()) {
            engine::Ref<UIPrizePanel> self(this);
            m_backListener = back->OnClick().AddListener([self] {
                if (UIPrizePanel* panel = self.Get()) panel->OnBackClick();
            });
        }
        for (const auto& ref : m_uiPrizeRowInfo)
            if (Prize::UIPrizeRowInfo* row = ref.Get()) {
                row->m_onSelectedEvent.Subscribe(this, &UIPrizePanel::OnModelSelected);
                row->m_onStarbarClickEvent.Subscribe(this, &UIPrizePanel::OnStarbarClick);
            }
    }
    SetModelViewShown(true);
    // The view is looked up by the numeric value of the row's m_prizeName, so the order of views
    // in the setup must follow that enum. Without a setup each row gets null.
    const Prize::PrizeModelViewSetup* setup = m_modeViewSetup.Get();
    for (const auto& ref : m_uiPrizeRowInfo)
        if (Prize::UIPrizeRowInfo* row = ref.Get())
            row->OnInit(setup ? setup->ViewAt(static_cast<int>(row->m_prizeName)) : nullptr);
}

// Undoes OnEnable in reverse order: the rows let go of their views first, then the view node is
// switched off. The event subscriptions stay.
void UIPrizePanel::OnDisable() {
    for (const auto& ref : m_uiPrizeRowInfo)
        if (Prize::UIPrizeRowInfo* row = ref.Get()) row->OnRelease();
    SetModelViewShown(false);
}

void UIPrizePanel::OnDestroy() {
    if (engine::Button* back = m_buttonBack.Get()) back->OnClick().RemoveListener(m_backListener);
    for (const auto& ref : m_uiPrizeRowInfo)
        if (Prize::UIPrizeRowInfo* row = ref.Get()) {
            row->m_onSelectedEvent.Unsubscribe(this, &UIPrizePanel::OnModelSelected);
            row->m_onStarbarClickEvent.Unsubscribe(this, &UIPrizePanel::OnStarbarClick);
        }
}

void UIPrizePanel::SetModelViewShown(bool shown) {
    if (Prize::PrizeModelViewSetup* setup = m_modeViewSetup.Get()) setup->GetNode()->SetActive(shown);
}

void UIPrizePanel::SetTableCameraOn(bool on) {
    MainHud* hud = Finder::FindObjectInCached<MainHud>();
    // Without a hud or a world camera the call does nothing.
    if (engine::Camera* camera = hud ? hud->m_worldCamera.Get() : nullptr) camera->SetEnabled(on);
}

// The camera is switched off here and not in OnEnable, so the table is still drawn while the panel
// is coming in. The model rotation is also reset at this point, for each showing.
void UIPrizePanel::OnShowComplete() {
    UIBasePanel::OnShowComplete();
    // The panel covers the whole screen: the table need not be drawn under it.
    SetTableCameraOn(false);
    if (Prize::PrizeModelViewSetup* setup = m_modeViewSetup.Get())
        if (auto* rotater = setup->GetNode()->GetComponent<Prize::PrizeModelRotater>()) rotater->ResetValue();
    if (auto* policy = Advertisement::AdvertisementPolicy::Instance()) policy->ShowOnceGameFullAds(0);
}

void UIPrizePanel::OnBackClick() {
    UIBasePanel::OnBackClick();
    // Switched on at the press, without waiting for OnHideComplete, so the table is already drawn
    // while the panel leaves. OnHideComplete switches it on again, which changes nothing after a
    // back press and covers the other ways of closing.
    SetTableCameraOn(true);
}

void UIPrizePanel::OnHideComplete() {
    UIBasePanel::OnHideComplete();
    // However it was closed, the table is seen again.
    SetTableCameraOn(true);
}

// The popup is shown first because SetupUI is called on a component of the node that ShowPopup
// returns. If the manager, the popup or the component is missing, the tap ends without filling
// anything. The row's colour number is cast straight to PrizeColor, so both must count alike.
void UIPrizePanel::OnModelSelected(Prize::UIPrizeRowInfo* row, int color) {
    UI::UIManager* popups = UI::UIManager::Instance();
    UI::UIPopup* popup = popups ? popups->ShowPopup(UI::UIPopupNameType::SellPrize) : nullptr;
    if (auto* sell = popup ? popup->GetNode()->GetComponent<Popup::UISellPrizePopup>() : nullptr)
        sell->SetupUI(row, static_cast<PrizeColor>(color));
}

// Takes the same path as OnModelSelected, but passes on just the prize name, since the info does
// not depend on a colour.
void UIPrizePanel::OnStarbarClick(Prize::UIPrizeRowInfo* row) {
    UI::UIManager* popups = UI::UIManager::Instance();
    UI::UIPopup* popup = popups ? popups->ShowPopup(UI::UIPopupNameType::PrizeInfo) : nullptr;
    if (auto* info = popup ? popup->GetNode()->GetComponent<Popup::UIPrizeInfoPopup>() : nullptr)
        info->SetPrizeName(row->m_prizeName);
}

}  // namespace TavrelGame::GameShuvel::UIPanel
