#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "engine/time/Routine.h"
#include "game/ui/ButtonAnimationSetInfo.h"
#include "game/ui/InitialData.h"
#include "game/ui/UIButtonAnimType.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace TavrelGame::UI {

// The feel of a button: an elastic punch when pressed, idle loops while shown
// (a pulsing reward button, a swaying icon), optionally a wait for the punch
// before the press takes effect, and optionally closing the popup it sits in.
// It sits next to the plain button on the same node and hears its click.
class UIButton : public engine::Component {
public:
    // Raised when a press takes effect (listeners come with the template).
    engine::UIEvent<> m_onClickEvent;
    bool m_animOnStart = false;  // play Normal when first enabled
    // The plain button takes no taps while the press punch plays; the press takes effect after it.
    bool m_waitClickAnimFinsh = false;
    // A press closes the enclosing popup instead of raising m_onClickEvent.
    bool m_hideUIPopup = false;
    InOut::InitialData m_initialData;
    // One slot per UIButtonAnimType; completed on creation.
    std::vector<ButtonAnimationSetInfo> m_animationSetList;

    engine::RectTransform* m_rectTransform();
    // Optional: null when the node has none.
    engine::CanvasGroup* m_canvasGroup();

    // The authored entry of one motion of one slot (for templates).
    ButtonAnimationInfo& Entry(UIButtonAnimType type, InOut::UIBaseAnimationType kind);

    // Click plays the press punch; any other slot its loop.
    void PlayAnimation(UIButtonAnimType type);
    void PlayClickAnim(ButtonAnimationSetInfo& animSet);
    void StopAnimation(UIButtonAnimType type, bool complete);
    void StopAllAnimation(bool complete);
    void FinishAllAnimation() { StopAllAnimation(true); }
    bool IsAnimationEnable(UIButtonAnimType type);
    bool IsAnimating(UIButtonAnimType type);
    ButtonAnimationSetInfo& GetAnimationSet(UIButtonAnimType type);

    // How long a punched value takes to come back exactly to rest.
    static constexpr float RETURN_SECONDS = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Captures the resting state.
    virtual void SetupStartTransoform();

private:
    void CompleteData();
    void OnPress();
    engine::Routine PressRoutine();
    void HideEnclosingPopup();
    void PlayLoopAnim(ButtonAnimationSetInfo& animSet);
    void StartPunch(UIButtonAnimType type, size_t index);
    void ReturnToRest(UIButtonAnimType type, size_t index);
    void StartLoop(UIButtonAnimType type, size_t index);
    void StartSwing(UIButtonAnimType type, size_t index);
    void OnMotionStart(UIButtonAnimType type, size_t index);
    void OnMotionComplete(UIButtonAnimType type, size_t index);
    ButtonAnimationInfo& At(UIButtonAnimType type, size_t index);

    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<engine::Button> m_button;
    engine::UIEvent<>::ListenerId m_pressListener = 0;
};

}  // namespace TavrelGame::UI
