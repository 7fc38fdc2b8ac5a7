#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/UIImage.h"
#include "game/hud/PraisePopup.h"

namespace TavrelGame::GameShuvel {

// A banner at a side of the screen: two pictures, one above the other.
class SidePraisePopup : public PraisePopup {
public:
    // --- set with the screen ---
    engine::Ref<engine::UIImage> m_upSpriteRenderer;
    engine::Ref<engine::UIImage> m_downSpriteRenderer;

    // A line without a picture is not drawn.
    void SetSprites(engine::SpriteRef up, engine::SpriteRef down);
};

}  // namespace TavrelGame::GameShuvel
