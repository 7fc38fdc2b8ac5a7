#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/EntityName.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::Shop {

// A special coin for gems: the giant gold coin dropped, or the wall opened.
class UIActivateCoinPopup : public engine::Component {
public:
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonOk;
    engine::Ref<engine::Text> m_textTitle;
    // The sprites' names in the UI's set.
    std::string m_spriteCoin;
    std::string m_spriteWall;
    engine::Ref<engine::UIImage> m_image;
    EntityName m_coinName = EntityName::GiantGoldCoin;

    void SetCoinName(EntityName name);
    // With the price in the wallet: paid and given; otherwise nothing. The popup goes either way.
    void OnOkClick();

protected:
    void Awake() override;

private:
    TavrelGame::UI::ClickBindings m_bindings;
};

}  // namespace TavrelGame::GameShuvel::Shop
