#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/UIEvent.h"
#include "game/economy/AbilityType.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/framework/Event.h"
#include "game/prizes/PrizeColor.h"
#include "game/prizes/PrizeName.h"

namespace engine {
class RawImage;
class Text;
class Toggle;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::Prize {

class PrizeModelViewInfo;

// One row of the prize panel: the prize's name, its four colours as turning
// models with the number held of each, and the nine stars of its ability.
// While the panel is open it is bound to its prize's model view, whose
// camera renders only while the row is in sight.
class UIPrizeRowInfo : public engine::Component {
public:
    static constexpr int STAR_COUNT = 9;

    PrizeName m_prizeName = PrizeName::Prize_1;                 // set with the template
    std::vector<engine::Ref<engine::UIImage>> m_starImageList;  // the nine stars, in order
    std::vector<engine::Ref<engine::Toggle>> m_toggles;         // one per colour, in PrizeColor order
    std::array<engine::Ref<engine::Text>, 4> m_textCount;       // the count of each colour
    engine::Ref<engine::RawImage> m_rawImage;                   // shows the view's render texture
    engine::SpriteRef m_spriteStarOn, m_spriteStarOff;
    engine::Ref<PrizeModelViewInfo> m_prizeModeInfo;  // bound while the panel is open
    engine::Ref<engine::Text> m_textTitle;
    Event<UIPrizeRowInfo*, int> m_onSelectedEvent;  // a colour's model was tapped
    Event<UIPrizeRowInfo*> m_onStarbarClickEvent;

    void OnInit(PrizeModelViewInfo* view);
    void OnRelease();
    // Bound to the row's model areas (index = colour) and its star bar.
    void OnModelClick(int index);
    void OnStarbarClick();

    // Stars from `level`; a negative level reads the prize's ability.
    void UpdateStars(int level = -1);
    void UpdateCounts();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCullStateChanged(bool culled);
    void ApplyCullState(bool culled);
    void OnAbilityChanged(AbilityType type, int oldLevel, int newLevel);
    void OnInventoryItemChanged(const std::string& name, int oldCount, int newCount,
                                InventoryItemReasonType reason);
    void Unsubscribe();

    bool m_subscribed = false;
    engine::Ref<engine::RawImage> m_cullSource;
    engine::UIEvent<bool>::ListenerId m_cullListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Prize
