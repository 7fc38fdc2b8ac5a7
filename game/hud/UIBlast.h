#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"

namespace engine {
class UIImage;
}

namespace TavrelGame::GameShuvel {

// The blast meter on the HUD: a fill image that shows how full the meter is,
// in its full look once it is full.
class UIBlast : public engine::Component {
public:
    // --- set with the scene ---
    engine::Ref<engine::UIImage> m_fillImage;
    engine::SpriteRef m_spriteFull;
    engine::SpriteRef m_spriteNormal;

    // Shows the fraction `p` (clamped to 0..1). The meter shows a value at once either way.
    void Fill(float p, bool instant);
    float m_fill() const { return _fill; }
    bool m_isFull() const { return _fill >= 1; }

protected:
    void OnEnable() override;

private:
    float _fill = 0;
    bool _firstEnabled = false;
};

}  // namespace TavrelGame::GameShuvel
