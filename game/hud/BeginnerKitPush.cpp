/*
 * Listens to the card's button from Start until OnDestroy, rewrites the countdown on every Update
 * from the kit's current state, and answers a tap by opening the kit's popup.
 */
#include "game/hud/BeginnerKitPush.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/features/BeginnerKit.h"
#include "game/hud/UIBeginnerKitPopup.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::GameShuvel {

void BeginnerKitPush::Start() {
    if (engine::Button* button = m_buttonOk.Get())
        m_click = button->OnClick().AddListener([this] { OnClick(); });
}

void BeginnerKitPush::OnDestroy() {
    if (engine::Button* button = m_buttonOk.Get(); button && m_click)
        button->OnClick().RemoveListener(m_click);
    MovablePushItem::OnDestroy();
}

const engine::Component* BeginnerKitPush::ClickTarget() const {
    return m_buttonOk.Get();
}

void BeginnerKitPush::Update() {
    engine::Text* label = m_textTime.Get();
    const BeginnerKit* kit = BeginnerKit::Instance();
    if (!label || !kit) return;
    // The wording comes from the popup class's own formatter, which is given both whether the kit
    // is visible and how much time remains.
    label->SetText(Shop::UIBeginnerKitPopup::TimeText(kit->IsVisible(), kit->RemainTime()));
}

void BeginnerKitPush::OnClick() {
    if (UI::UIManager* popups = UI::UIManager::Instance())
        popups->ShowPopup(UI::UIPopupNameType::BeginnerKit);
}

}  // namespace TavrelGame::GameShuvel
