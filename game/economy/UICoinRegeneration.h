#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// The HUD's countdown to the next regenerated coin: the whole seconds left
// (rounded up) and a "next in" picture beside them, both hidden while no coin
// is regenerating. Touches the display only while the game runs.
class UICoinRegeneration : public engine::Component {
public:
    // Set with the HUD.
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::UIImage> m_imageNextIn;

protected:
    void Update() override;

private:
    void Show(bool visible);
};

}  // namespace TavrelGame::GameShuvel
