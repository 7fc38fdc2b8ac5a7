/*
 * Opens and closes a popup by playing the in/out animations of its node and the nodes below. Awake
 * collects them, registers the popup with UIManager and may switch the node off until Show. Show
 * activates the node and starts every In; Hide starts every Out, and the completion event of the
 * main animation's Out leads to OnAnimtionHideComplete, which deactivates the node. OnDestroy
 * undoes the registration, the stack entry and the subscriptions.
 */
#include "game/ui/UIPopup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"

namespace TavrelGame::UI {

using InOut::UIAnimationType;
using InOut::UIInOutAnimation;

UIPopup::UIPopup() : m_node(this) {}

engine::RectTransform* UIPopup::m_rectTransform() {
    if (!m_rect) m_rect = engine::RectTransform::Of(GetNode());
    return m_rect.Get();
}

void UIPopup::Awake() {
    OnMessage(ON_BACK_KEY_PRESSED, [this](const std::any&) { OnBackKeyPressed(); });
    if (m_useCustomPosition)
        if (engine::RectTransform* rt = m_rectTransform()) rt->SetAnchoredPosition3D(m_customPosition);
    SetupAnimations();
    // Registered before the node may be switched off below, so a popup that starts hidden can
    // still be found by kind.
    if (UIManager* manager = UIManager::Instance()) manager->AddPopup(this);
    if (m_disableOnAwake) {
        // Cleared so that Start does not open the popup by itself later on.
        m_animOnStart = false;
        GetNode()->SetActive(false);
    }
}

void UIPopup::SetupAnimations() {
    std::vector<UIInOutAnimation*> found;
    GetNode()->GetComponentsInChildren(found);
    // Chosen before the sort, while the list is still in the order of the search.
    if (!m_mainAnimation && !found.empty()) m_mainAnimation = found.front();
    // Only the popup decides when its node is active.
    for (UIInOutAnimation* animation : found) {
        animation->m_disableOnOut = false;
        animation->m_animOnStart = false;
    }
    // Everything else first, then the overlay, the main animation last: all the others have started
    // before the main one can end an instant hide and deactivate the node.
    const UIInOutAnimation* main = m_mainAnimation.Get();
    const UIInOutAnimation* overlay = m_overlayAnimation.Get();
    // With main M, overlay O and others a and b, the order M, a, O, b becomes a, b, O, M; the
    // stable sort keeps a before b.
    auto rank = [main, overlay](const UIInOutAnimation* a) { return a == main ? 2 : a == overlay ? 1 : 0; };
    std::stable_sort(
        found.begin(), found.end(),
        [&rank](const UIInOutAnimation* l, const UIInOutAnimation* r) { return rank(l) < rank(r); });
    m_allAnimationList.assign(found.begin(), found.end());

    if (UIInOutAnimation* mainAnimation = m_mainAnimation.Get()) {
        mainAnimation->GetAnimationSet(UIAnimationType::Out)
            .m_onAnimtionCompleteEvent.Subscribe(this, &UIPopup::OnAnimtionHideComplete);
        // Remembered apart from m_mainAnimation, which is public and may change, so that OnDestroy
        // unsubscribes from the right one.
        m_subscribedMain = mainAnimation;
    }
    if (UIInOutAnimation* overlayAnimation = m_overlayAnimation.Get()) {
        if (engine::Button* button = overlayAnimation->GetNode()->GetComponent<engine::Button>()) {
            // The listener holds a Ref instead of the bare pointer, so a click after the popup is
            // gone does nothing.
            engine::Ref<UIPopup> self(this);
            m_overlayListener = button->OnClick().AddListener([self] {
                if (UIPopup* live = self.Get()) live->OnOverlayerClick();
            });
            m_overlayButton = button;
        }
    }
}

void UIPopup::Start() {
    // The node is already active here, so without ignoreActive Show would take the popup for open
    // and return before playing In.
    if (m_animOnStart) Show(false, true);
}

void UIPopup::OnDestroy() {
    // Instance makes the manager on first use, so HasInstance is asked first to keep teardown from
    // creating one.
    if (UIManager::HasInstance())
        if (UIManager* manager = UIManager::Instance()) manager->RemovePopup(this);
    // The stack node is a member of this popup, so it must be unlinked before the popup's memory
    // goes.
    if (LinkedList<UIPopup>* stack = m_node.List()) stack->Remove(&m_node);
    if (UIInOutAnimation* main = m_subscribedMain.Get())
        main->GetAnimationSet(UIAnimationType::Out)
            .m_onAnimtionCompleteEvent.Unsubscribe(this, &UIPopup::OnAnimtionHideComplete);
    if (engine::Button* button = m_overlayButton.Get()) button->OnClick().RemoveListener(m_overlayListener);
}

void UIPopup::OnAnimtionHideComplete(InOut::InOutAnimationSetInfo&, bool) {
    if (m_disableOnHide) GetNode()->SetActive(false);
}

void UIPopup::OnOverlayerClick() {
    Hide(false);
}

void UIPopup::OnBackKeyPressed() {
    if (!m_hideOnBackKey) return;
    // Goes through the manager so that the popup also leaves the stack and, if it was in front,
    // the one below is shown.
    if (UIManager* manager = UIManager::Instance()) manager->HidePopup(this, false);
}

// Ends both directions with their completion. The main animation comes last in the list, so the
// node can only be deactivated by its Out once the others have been finished.
void UIPopup::FinishAnimations() {
    // A copy: a completion may reach back into the popup.
    std::vector<engine::Ref<UIInOutAnimation>> animations = m_allAnimationList;
    for (const auto& ref : animations)
        if (UIInOutAnimation* animation = ref.Get()) animation->FinishAllAnimation();
}

void UIPopup::Show(bool instant, bool ignoreActive) {
    engine::Node* node = GetNode();
    if (node->ActiveSelf()) {
        // A hide in progress ends now (and may deactivate the node).
        FinishAnimations();
        // If finishing a hide has deactivated the node, this test fails and the popup is opened
        // afresh below.
        if (!ignoreActive && node->ActiveSelf()) {
            node->SetAsLastSibling();  // already open: only brought forward
            return;
        }
    }
    node->SetAsLastSibling();
    node->SetActive(true);
    std::vector<engine::Ref<UIInOutAnimation>> animations = m_allAnimationList;
    for (const auto& ref : animations)
        if (UIInOutAnimation* animation = ref.Get()) animation->PlayAnimation(UIAnimationType::In, instant);
    node->BroadcastMessage(SHOW_POPUP_ANIMATION, instant);
}

void UIPopup::Hide(bool instant) {
    engine::Node* node = GetNode();
    if (!node->ActiveSelf()) return;
    UIInOutAnimation* main = m_mainAnimation.Get();
    if (main && main->IsAnimating(UIAnimationType::Out)) {
        FinishAnimations();  // a second hide ends the first at once
        return;
    }
    std::vector<engine::Ref<UIInOutAnimation>> animations = m_allAnimationList;
    // Stays false when no animation is alive. No completion event will come then, so the node is
    // deactivated at the end of this method.
    bool animated = false;
    for (const auto& ref : animations) {
        if (UIInOutAnimation* animation = ref.Get()) {
            animated = true;
            animation->PlayAnimation(UIAnimationType::Out, instant);
        }
    }
    node->BroadcastMessage(HIDE_POPUP_ANIMATION, instant);
    if (m_disableOnHide && !animated) node->SetActive(false);
}

}  // namespace TavrelGame::UI
