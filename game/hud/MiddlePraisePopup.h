#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/UIImage.h"
#include "game/hud/PraisePopup.h"

namespace TavrelGame::GameShuvel {

// The banner in the middle: two lines, or one picture in their place.
class MiddlePraisePopup : public PraisePopup {
public:
    // --- set with the screen ---
    engine::Ref<engine::UIImage> m_spriteRendererMiddle;
    engine::Ref<engine::UIImage> m_spriteRendererUp;
    engine::Ref<engine::UIImage> m_spriteRendererDown;

    // A picture left empty is not drawn.
    void SetSprites(engine::SpriteRef up, engine::SpriteRef down, engine::SpriteRef middle);
};

}  // namespace TavrelGame::GameShuvel
