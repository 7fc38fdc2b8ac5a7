/*
 * Turns countdown ticks from the event hub into the button's label, sprites and touch handling.
 * Enabling subscribes to the gem or the coin tick, depending on the button's flag. Video
 * availability is looked up only when the time left is 0, and the result stays until the next
 * update.
 */
#include "game/hud/ADHudButton.h"

#include <cstdio>

#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "game/economy/GameEvents.h"
#include "game/platform/AdvertisementManager.h"

namespace TavrelGame::GameShuvel {

void ADHudButton::OnEnable() {
    HudButton::OnEnable();
    if (m_isGemAd)
        GameEvents::m_onFreeGemAdTickEvent.Subscribe(this, &ADHudButton::OnTick);
    else
        GameEvents::m_onFreeCoinAdTickEvent.Subscribe(this, &ADHudButton::OnTick);
}

void ADHudButton::OnDisable() {
    // Both are dropped without looking at m_isGemAd, so a flag changed while enabled leaves no
    // handler behind.
    GameEvents::m_onFreeGemAdTickEvent.Unsubscribe(this, &ADHudButton::OnTick);
    GameEvents::m_onFreeCoinAdTickEvent.Unsubscribe(this, &ADHudButton::OnTick);
}

void ADHudButton::OnTick(int t) {
    UpdateButtonState(t);
}

std::string ADHudButton::CountdownText(int t) {
    if (t == 0) return FREE_TEXT;
    char buffer[24];
    // 125 seconds gives "02:05" and 6000 gives "100:00", since the width of two is a minimum.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", t / 60, t % 60);
    return buffer;
}

void ADHudButton::UpdateButtonState(int t) {
    if (engine::Text* text = m_text.Get()) text->SetText(CountdownText(t));
    bool usable = false;
    if (t == 0) {
        Advertisement::AdvertisementManager* ads = Advertisement::AdvertisementManager::Instance();
        usable = ads && ads->IsVideoAdAvailable();
    }
    ShowUsable(usable);
}

void ADHudButton::ShowUsable(bool usable) {
    m_usable = usable;
    if (engine::UIImage* button = m_imageButton.Get()) {
        const engine::SpriteRef& look = usable ? m_spriteButtonNormal : m_spriteButtonDisable;
        // An unset sprite keeps the present picture, while touch handling still changes.
        if (look) button->SetSprite(look);
        button->SetRaycastTarget(usable);
    }
    if (engine::UIImage* icon = m_imageIcon.Get()) {
        const engine::SpriteRef& look = usable ? m_spriteIconNormal : m_spriteIconDisable;
        if (look) icon->SetSprite(look);
    }
}

}  // namespace TavrelGame::GameShuvel
