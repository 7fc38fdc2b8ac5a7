#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/economy/AbilityType.h"
#include "game/prizes/PrizeName.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Popup {

// What a prize is: its name, its description and what each complete set of
// its four colours does. Sits on the popup's node, beside its UIPopup.
class UIPrizeInfoPopup : public engine::Component {
public:
    engine::Ref<engine::Text> m_textTitle;
    engine::Ref<engine::Text> m_textInfo;
    engine::Ref<engine::Button> m_buttonQuit;
    // What a set does and how many sets are held; optional.
    engine::Ref<engine::Text> m_textAbility;

    void SetPrizeName(PrizeName name);
    // The player's words for what one more set of a prize does.
    static const char* AbilityHint(AbilityType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::UIEvent<>::ListenerId m_quitListener = 0;
};

}  // namespace TavrelGame::GameShuvel::Popup
