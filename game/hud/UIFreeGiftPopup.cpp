/*
 * Runs one showing of the popup from reset to award. Enabling clears the flags and texts, the end
 * of the In animation starts the box, and a tap on either the box or the get-gift button leads to
 * OpenGiftbox. From there a chain of callbacks plays the opening, then the award, and ends in
 * OnAwardShown. m_opened lets one opening through per showing, while the two click flags decide
 * whether the popup closes by itself or waits for another press.
 */
#include "game/hud/UIFreeGiftPopup.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/framework/Finder.h"
#include "game/hud/UIFreeGiftAwardProp.h"
#include "game/hud/UIGiftboxAnimControler.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/platform/GameAnalyticsManager.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel::Popup {

namespace {
using UI::InOut::UIAnimationType;
}

void UIFreeGiftPopup::Awake() {
    m_clicks.Bind(m_buttonQuit, this, &UIFreeGiftPopup::Close);
    m_clicks.Bind(m_buttonGetGift, this, &UIFreeGiftPopup::OnGetGiftClick);
    if (UIGiftboxAnimControler* box = m_giftboxAnimCtr.Get())
        box->m_onGiftboxClickedEvent.Subscribe(this, &UIFreeGiftPopup::OnGiftboxClick);
    if (auto* popup = GetNode()->GetComponent<UI::UIPopup>())
        if (UI::InOut::UIInOutAnimation* main = popup->m_mainAnimation.Get()) {
            main->GetAnimationSet(UIAnimationType::In)
                .m_onAnimtionCompleteEvent.Subscribe(this, &UIFreeGiftPopup::OnMainIn);
            // Kept so that OnDestroy unsubscribes from the same animation that was subscribed to
            // here.
            m_main = main;
        }
}

void UIFreeGiftPopup::OnDestroy() {
    m_clicks.Clear();
    if (UIGiftboxAnimControler* box = m_giftboxAnimCtr.Get())
        box->m_onGiftboxClickedEvent.Unsubscribe(this, &UIFreeGiftPopup::OnGiftboxClick);
    if (UI::InOut::UIInOutAnimation* main = m_main.Get())
        main->GetAnimationSet(UIAnimationType::In)
            .m_onAnimtionCompleteEvent.Unsubscribe(this, &UIFreeGiftPopup::OnMainIn);
}

// The state is reset on enabling, not in Awake, so a popup that is shown again starts with an
// unopened box and a hidden award.
void UIFreeGiftPopup::OnEnable() {
    m_giftboxIsClked = false;
    m_getRewardBtnIsClked = false;
    m_opened = false;
    SetGetGiftInteractable(true);
    if (engine::Text* label = m_getGiftLabel.Get()) label->SetText(OPEN_TEXT);
    if (engine::Text* hint = m_hintLabel.Get()) hint->SetText(HINT_TEXT);
    if (UIFreeGiftAwardProp* award = m_awardProp.Get()) award->ResetProp();
}

void UIFreeGiftPopup::SetGetGiftInteractable(bool interactable) {
    if (engine::Button* button = m_buttonGetGift.Get()) button->SetInteractable(interactable);
}

void UIFreeGiftPopup::OnMainIn(UI::InOut::InOutAnimationSetInfo&, bool) {
    auto* policy = Advertisement::AdvertisementPolicy::Instance();
    // The answer is read before the mark is set, because PlayInitAnim below still needs to know
    // that this was the first box. The mark is set even when the box is already open.
    bool first = policy && policy->IsFirstOpenGiftbox();
    if (first) policy->MarkFirstOpenedGiftbox();
    // A box the get-gift button already burst open does not come back.
    if (m_opened) return;
    if (UIGiftboxAnimControler* box = m_giftboxAnimCtr.Get()) box->PlayInitAnim(false, first);
}

void UIFreeGiftPopup::OnGiftboxClick() {
    m_giftboxIsClked = true;
    OpenGiftbox();
}

// The first press opens the box, a later one closes the popup. If the box was tapped first,
// m_giftboxIsClked is true and the press closes; if nothing was tapped, it opens and OnAwardShown
// closes later.
void UIFreeGiftPopup::OnGetGiftClick() {
    m_getRewardBtnIsClked = true;
    if (m_giftboxIsClked || m_opened) {
        Close();
        return;
    }
    OpenGiftbox();
}

void UIFreeGiftPopup::OpenGiftbox() {
    if (m_opened) return;
    m_opened = true;
    // Must come before PlayOpenAnim: without a skeleton that call runs its callback at once, and a
    // later disable could undo the enabling done in OnAwardShown.
    SetGetGiftInteractable(false);
    engine::Ref<UIFreeGiftPopup> self(this);
    if (UIGiftboxAnimControler* box = m_giftboxAnimCtr.Get())
        box->PlayOpenAnim([self] {
            // The popup may be gone when the burst ends, so each callback looks it up again
            // through the ref instead of using this.
            UIFreeGiftPopup* popup = self.Get();
            if (!popup) return;
            if (auto* analytics = Analytics::GameAnalyticsManager::Instance())
                analytics->OnEvent(Analytics::EventName::event_click_freeGiftbox);
            if (UIFreeGiftAwardProp* award = popup->m_awardProp.Get())
                award->ShowPropAnim([self] {
                    if (UIFreeGiftPopup* p = self.Get()) p->OnAwardShown();
                });
            else
                popup->OnAwardShown();
        });
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::GemFromAd, GetNode());
}

// Last step of the chain, also reached directly when there is no award component. With the
// get-gift button pressed earlier the popup closes here; after a tap on the box it stays, and the
// button is enabled again as the way to collect.
void UIFreeGiftPopup::OnAwardShown() {
    if (m_getRewardBtnIsClked) Close();
    if (engine::Text* label = m_getGiftLabel.Get()) label->SetText(CLAIM_TEXT);
    if (engine::Text* hint = m_hintLabel.Get()) hint->SetText(AWARD_TEXT);
    SetGetGiftInteractable(true);
}

void UIFreeGiftPopup::Close() {
    if (UI::UIManager* popups = UI::UIManager::Instance())
        popups->HidePopup(UI::UIPopupNameType::FreeGiftbox);
}

}  // namespace TavrelGame::GameShuvel::Popup
