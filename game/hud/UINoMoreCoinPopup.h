#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::Shop {

// Shown when the player taps the table with an empty wallet: the time until
// the next regenerated coin, and the way to the coin shop.
class UINoMoreCoinPopup : public engine::Component {
public:
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonOk;
    engine::Ref<engine::Text> m_textTime;

    // "00:SS": the seconds until the next regenerated coin, rounded up (0 without regeneration).
    static std::string TimeText();
    void OnOkClick();
    void OnQuitClick();

protected:
    void Awake() override;
    void Update() override;

private:
    TavrelGame::UI::ClickBindings m_bindings;
};

}  // namespace TavrelGame::GameShuvel::Shop
