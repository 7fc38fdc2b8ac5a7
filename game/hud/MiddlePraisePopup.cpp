/*
 * Hands three pictures to the banner's three images, where a null sprite hides its image and so
 * clears what an earlier praise left there.
 */
#include "game/hud/MiddlePraisePopup.h"

#include "game/hud/PraisePicture.h"

namespace TavrelGame::GameShuvel {

void MiddlePraisePopup::SetSprites(engine::SpriteRef up, engine::SpriteRef down, engine::SpriteRef middle) {
    PraisePicture::Show(m_spriteRendererUp.Get(), up);
    PraisePicture::Show(m_spriteRendererDown.Get(), down);
    PraisePicture::Show(m_spriteRendererMiddle.Get(), middle);
}

}  // namespace TavrelGame::GameShuvel
