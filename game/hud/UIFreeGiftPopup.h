#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::UI::InOut {
class UIInOutAnimation;
struct InOutAnimationSetInfo;
}  // namespace TavrelGame::UI::InOut

namespace TavrelGame::GameShuvel::Popup {

class UIFreeGiftAwardProp;
class UIGiftboxAnimControler;

// The free gift box of the game's start: tapping the box opens it and the
// popup stays with the award until the get-gift button closes it; tapping
// the get-gift button first opens it and closes the popup by itself once the
// award has been shown. Each showing opens one box and pays one gift.
class UIFreeGiftPopup : public engine::Component {
public:
    static constexpr const char* OPEN_TEXT = "OPEN";
    static constexpr const char* CLAIM_TEXT = "COLLECT";
    static constexpr const char* HINT_TEXT = "Tap the box to open your gift!";
    static constexpr const char* AWARD_TEXT = "Enjoy your free gift!";

    // --- set with the scene ---
    engine::Ref<engine::Button> m_buttonQuit;
    engine::Ref<engine::Button> m_buttonGetGift;
    engine::Ref<engine::Text> m_getGiftLabel;
    engine::Ref<engine::Text> m_hintLabel;
    engine::Ref<UIGiftboxAnimControler> m_giftboxAnimCtr;
    engine::Ref<UIFreeGiftAwardProp> m_awardProp;

    bool m_giftboxIsClked = false;
    bool m_getRewardBtnIsClked = false;
    // The box of this showing was opened (it opens once).
    bool IsOpened() const { return m_opened; }
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnMainIn(UI::InOut::InOutAnimationSetInfo& set, bool instant);
    void OnGiftboxClick();
    void OnGetGiftClick();
    void OpenGiftbox();
    void OnAwardShown();
    void SetGetGiftInteractable(bool interactable);

    engine::Ref<UI::InOut::UIInOutAnimation> m_main;
    UI::ClickBindings m_clicks;
    bool m_opened = false;
};

}  // namespace TavrelGame::GameShuvel::Popup
