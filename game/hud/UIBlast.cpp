/*
 * Clamps a fraction and shows it on the fill image, with the full sprite from 1 up; the first
 * enable empties the meter, later ones keep its value.
 */
#include "game/hud/UIBlast.h"

#include <algorithm>

#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel {

void UIBlast::OnEnable() {
    if (_firstEnabled) return;
    _firstEnabled = true;
    Fill(0, true);
}

void UIBlast::Fill(float p, bool) {
    _fill = std::clamp(p, 0.0f, 1.0f);
    engine::UIImage* image = m_fillImage.Get();
    if (!image) return;
    image->SetFillAmount(_fill);
    const engine::SpriteRef& look = _fill >= 1 ? m_spriteFull : m_spriteNormal;
    if (look) image->SetSprite(look);
}

}  // namespace TavrelGame::GameShuvel
