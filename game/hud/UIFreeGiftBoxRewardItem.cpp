/*
 * Holds its own copy of one reward and pushes it into a picture and a name label. Storing a reward
 * does not touch the screen, so UpdateUI has to run after SetItemRewardData.
 */
#include "game/hud/UIFreeGiftBoxRewardItem.h"

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel::Popup {

// Null clears the stored reward; otherwise the record is copied and the caller's pointer is not
// kept.
void UIFreeGiftBoxRewardItem::SetItemRewardData(const RewardData* rewardData) {
    if (rewardData)
        m_itemRewardData = *rewardData;
    else
        m_itemRewardData.reset();
}

void UIFreeGiftBoxRewardItem::UpdateUI() {
    engine::UIImage* image = m_image.Get();
    engine::Text* name = m_name.Get();
    if (!m_itemRewardData) {
        if (image) image->GetNode()->SetActive(false);
        if (name) name->SetText("");
        return;
    }
    const RewardObject& object = m_itemRewardData->m_object;
    if (image) {
        engine::SpriteSet& sprites = engine::SpriteSet::Default();
        const char* fallback = engine::SpriteSet::STAR_ON;
        // An icon name that the set lacks falls back to STAR_ON.
        image->SetSprite(sprites.Get(sprites.Has(object.m_icon) ? object.m_icon : fallback));
        image->GetRectTransform()->SetSizeDelta({ICON_SIZE, ICON_SIZE});
        image->GetNode()->SetActive(true);
    }
    if (name) name->SetText(object.m_name);
}

}  // namespace TavrelGame::GameShuvel::Popup
