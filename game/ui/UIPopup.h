#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "engine/math/Vector3.h"
#include "game/ui/LinkedList.h"
#include "game/ui/UIPopupNameType.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace TavrelGame::UI {

namespace InOut {
class UIInOutAnimation;
struct InOutAnimationSetInfo;
}  // namespace InOut

// A modal window of the game: a node under a UI canvas with in/out
// animations on it and below it. It registers with UIManager by kind on
// creation, shows by playing every In animation and hides by playing every
// Out animation; the end of the main animation's Out deactivates it.
class UIPopup : public engine::Component {
public:
    // Messages the popup sends to the components of its node and its descendants.
    static constexpr const char* SHOW_POPUP_ANIMATION = "ShowPopupAnimation";  // bool: instant
    static constexpr const char* HIDE_POPUP_ANIMATION = "HidePopupAnimation";  // bool: instant
    static constexpr const char* ON_BACK_KEY_PRESSED = "OnBackKeyPressed";     // to the front popup
    static constexpr const char* ON_HIDE_BY_BUTTON = "OnHideByButton";         // UIButton*: the button

    UIPopup();

    // The dimming overlay behind the popup; a click on its button hides the popup.
    engine::Ref<InOut::UIInOutAnimation> m_overlayAnimation;
    // The first in/out animation found under the popup when none is set.
    engine::Ref<InOut::UIInOutAnimation> m_mainAnimation;
    // Every in/out animation on the node and its active descendants, the main one last; built on creation.
    std::vector<engine::Ref<InOut::UIInOutAnimation>> m_allAnimationList;
    UIPopupNameType m_popupName = UIPopupNameType::DailyReward;
    bool m_useCustomPosition = false;
    engine::Vector3 m_customPosition;  // anchored position applied on creation
    bool m_disableOnAwake = true;
    bool m_animOnStart = false;
    bool m_disableOnHide = true;
    bool m_canHideOnStack = true;  // hidden when another popup is pushed over it
    bool m_hideOnBackKey = true;

    // The popup's own place in UIManager's stack: it is on the stack exactly while this is in a list.
    LinkedListNode<UIPopup>* m_stackNode() { return &m_node; }
    engine::RectTransform* m_rectTransform();

    void Show(bool instant, bool ignoreActive);
    void Hide(bool instant);
    virtual void OnBackKeyPressed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetupAnimations();
    void OnAnimtionHideComplete(InOut::InOutAnimationSetInfo& set, bool instant);
    void OnOverlayerClick();
    void FinishAnimations();

    LinkedListNode<UIPopup> m_node;
    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<InOut::UIInOutAnimation> m_subscribedMain;
    engine::Ref<engine::Button> m_overlayButton;
    engine::UIEvent<>::ListenerId m_overlayListener = 0;
};

}  // namespace TavrelGame::UI
