/*
 * Puts a sprite on an image, or hides the image when there is no sprite, and reads back the name
 * of the sprite on show.
 */
#include "game/hud/PraisePicture.h"

#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel {

void PraisePicture::Show(engine::UIImage* image, const engine::SpriteRef& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetEnabled(sprite != nullptr);
}

// The returned pointer belongs to the sprite's own name, so copy it if it must outlive the sprite.
const char* PraisePicture::NameOf(const engine::UIImage* image) {
    if (!image || !image->IsEnabled() || !image->GetSprite()) return "";
    return image->GetSprite()->name.c_str();
}

}  // namespace TavrelGame::GameShuvel
