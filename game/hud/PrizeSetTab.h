#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "game/prizes/PrizeName.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::UIPanel {

// The main window's prize tab: every prize with the colours the player holds
// and the number of complete sets, read whenever the tab is shown.
class PrizeSetTab : public engine::Component {
public:
    struct Entry {
        PrizeName m_prizeName = PrizeName::Prize_1;
        engine::Ref<engine::Text> m_textTitle;
        engine::Ref<engine::Text> m_textSets;
        engine::Ref<engine::UIImage> m_star;  // lit once a set is complete
        // One per colour in PrizeColor order: lit while at least one of the colour is held.
        std::array<engine::Ref<engine::UIImage>, 4> m_colors;
    };
    std::vector<Entry> m_entries;           // set with the template
    engine::Ref<engine::Text> m_textTotal;  // the sets of every prize together
    float m_missingAlpha = 0.2f;            // how a colour not held shows
    engine::SpriteRef m_spriteStarOn, m_spriteStarOff;

    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
