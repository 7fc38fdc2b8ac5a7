/*
 * Sets the upper and lower lines by separate PraisePicture::Show calls, so each sprite is handled
 * on its own.
 */
#include "game/hud/SidePraisePopup.h"

#include "game/hud/PraisePicture.h"

namespace TavrelGame::GameShuvel {

void SidePraisePopup::SetSprites(engine::SpriteRef up, engine::SpriteRef down) {
    PraisePicture::Show(m_upSpriteRenderer.Get(), up);
    PraisePicture::Show(m_downSpriteRenderer.Get(), down);
}

}  // namespace TavrelGame::GameShuvel
