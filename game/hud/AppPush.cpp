/*
 * Listens to the card's button from Start until OnDestroy and passes a tap on to the advertisement
 * manager, when there is one.
 */
#include "game/hud/AppPush.h"

#include "engine/gui/Button.h"
#include "game/platform/AdvertisementManager.h"

namespace TavrelGame::GameShuvel {

void AppPush::Start() {
    if (engine::Button* button = m_buttonOk.Get())
        m_click = button->OnClick().AddListener([this] { OnClick(); });
}

void AppPush::OnDestroy() {
    if (engine::Button* button = m_buttonOk.Get(); button && m_click)
        button->OnClick().RemoveListener(m_click);
    // The base class is torn down last, after this card's listener is off.
    MovablePushItem::OnDestroy();
}

const engine::Component* AppPush::ClickTarget() const {
    return m_buttonOk.Get();
}

void AppPush::OnClick() {
    if (auto* ads = Advertisement::AdvertisementManager::Instance()) ads->ClickIconAd();
}

}  // namespace TavrelGame::GameShuvel
