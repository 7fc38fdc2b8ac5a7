/*
 * Fills a label and a picture through two references, skipping a missing one; updateUI does both
 * while the node is switched off.
 */
#include "game/features/LuckyItem.h"

#include "engine/core/Node.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel::Spin {

void LuckyItem::updateText(int mul) {
    updateTextStr("x" + std::to_string(mul));
}

void LuckyItem::updateTextStr(const std::string& mul) {
    if (engine::Text* text = mText.Get()) text->SetText(mul);
}

void LuckyItem::updateImage(const std::string& img) {
    // Kept even when there is no icon or no such sprite, so CurrentImage returns the last name
    // asked for.
    m_image = img;
    engine::UIImage* icon = luckyItemIcon.Get();
    if (!icon || img.empty()) return;
    if (engine::SpriteRef sprite = engine::SpriteSet::Default().Get(img)) icon->SetSprite(sprite);
}

void LuckyItem::updateUI(const std::string& img, int mul) {
    GetNode()->SetActive(false);
    updateText(mul);
    updateImage(img);
    GetNode()->SetActive(true);
}

}  // namespace TavrelGame::GameShuvel::Spin
