/*
 * Plays tweens on a button's node and decides when a press counts. Awake records the rest state
 * and listens to the plain button; a click starts PressRoutine, which plays the Click slot, waits
 * for it if asked, then hides the enclosing popup or raises m_onClickEvent. A punch goes through
 * StartPunch, ReturnToRest and OnMotionComplete; a loop goes through StartLoop, for a yoyo move or
 * rotation also StartSwing, then OnMotionComplete. An entry's tween field holds whichever stage is
 * running, and that tells whether its slot is busy.
 */
#include "game/ui/UIButton.h"

#include <any>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"
#include "engine/gui/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ui/AnimationSets.h"
#include "game/ui/RequiredComponent.h"
#include "game/ui/TextForm.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::UI {

using InOut::AnimationSets;
using InOut::UIBaseAnimationType;

namespace {
// Names the member that holds an entry's tween, since AnimationSets also serves the in/out
// entries, which keep theirs in tweener.
constexpr auto RUNNING = &ButtonAnimationInfo::tween;
}

engine::RectTransform* UIButton::m_rectTransform() {
    if (!m_rect) m_rect = RequiredComponent<engine::RectTransform>(GetNode());
    return m_rect.Get();
}

engine::CanvasGroup* UIButton::m_canvasGroup() {
    return GetNode()->GetComponent<engine::CanvasGroup>();
}

void UIButton::CompleteData() {
    AnimationSets::Complete(m_animationSetList, UI_BUTTON_ANIM_TYPE_COUNT);
}

// Completes the list before indexing it, so Entry and the queries also work before Awake has run.
// The index is not checked, so type must be one of the declared slots.
ButtonAnimationSetInfo& UIButton::GetAnimationSet(UIButtonAnimType type) {
    CompleteData();
    return m_animationSetList[static_cast<size_t>(type)];
}

// The tween callbacks keep a slot and an index and come back through here, because a reference
// into the vectors would dangle if they were reallocated while a tween runs.
ButtonAnimationInfo& UIButton::At(UIButtonAnimType type, size_t index) {
    return GetAnimationSet(type).m_animations[index];
}

ButtonAnimationInfo& UIButton::Entry(UIButtonAnimType type, UIBaseAnimationType kind) {
    return At(type, static_cast<size_t>(kind));
}

bool UIButton::IsAnimationEnable(UIButtonAnimType type) {
    return AnimationSets::AnyEnabled(GetAnimationSet(type));
}

bool UIButton::IsAnimating(UIButtonAnimType type) {
    return AnimationSets::AnyRunning<RUNNING>(GetAnimationSet(type));
}

void UIButton::StopAnimation(UIButtonAnimType type, bool complete) {
    AnimationSets::Stop<RUNNING>(GetAnimationSet(type), complete);
}

void UIButton::StopAllAnimation(bool complete) {
    for (int i = 0; i < UI_BUTTON_ANIM_TYPE_COUNT; ++i)
        StopAnimation(static_cast<UIButtonAnimType>(i), complete);
}

void UIButton::Awake() {
    CompleteData();
    // Rest is recorded before Start can play the Normal loop; ReturnToRest and the swings aim at
    // these values.
    SetupStartTransoform();
    if (engine::Button* button = GetNode()->GetComponent<engine::Button>()) {
        m_button = button;
        // The listener is kept by the plain button, so it holds a Ref and checks it before each
        // call.
        engine::Ref<UIButton> self(this);
        m_pressListener = button->OnClick().AddListener([self] {
            if (UIButton* live = self.Get()) live->OnPress();
        });
    }
}

void UIButton::SetupStartTransoform() {
    m_initialData = InOut::InitialData::Capture(*m_rectTransform(), m_canvasGroup());
}

void UIButton::Start() {
    if (m_animOnStart) PlayAnimation(UIButtonAnimType::Normal);
}

void UIButton::OnDestroy() {
    if (engine::Button* button = m_button.Get()) button->OnClick().RemoveListener(m_pressListener);
}

void UIButton::OnPress() {
    StartRoutine(PressRoutine());
}

// A routine, so that it can wait across frames. With m_waitClickAnimFinsh the button takes no taps
// until the Click slot is idle, which includes the way back to rest: a punch of 0.3 s without
// delay holds the press for about 0.4 s. Without it the press takes effect as soon as the punch
// has been started.
engine::Routine UIButton::PressRoutine() {
    if (m_waitClickAnimFinsh)
        if (engine::Button* button = m_button.Get()) button->SetInteractable(false);
    PlayAnimation(UIButtonAnimType::Click);
    if (m_waitClickAnimFinsh) {
        // With no Click entry running the loop ends before its first wait.
        while (IsAnimating(UIButtonAnimType::Click))
            co_yield engine::Wait::Frame();
        if (engine::Button* button = m_button.Get()) button->SetInteractable(true);
    }
    if (m_hideUIPopup) {
        HideEnclosingPopup();
    } else {
        m_onClickEvent.Invoke();
        engine::Log::Info("Click");
    }
}

void UIButton::HideEnclosingPopup() {
    UIPopup* popup = GetNode()->GetComponentInParent<UIPopup>(true);
    if (!popup) {
        engine::Log::Warning(engine::Str(TextForm(this), " closes its popup but sits in none"));
        return;
    }
    // The popup's node hears which button closed it before the hiding is asked for. The any holds
    // a UIButton pointer, so a receiver must cast to exactly that type.
    popup->GetNode()->SendMessage(UIPopup::ON_HIDE_BY_BUTTON, std::any(this));
    if (UIManager* manager = UIManager::Instance()) manager->HidePopup(popup, false);
}

void UIButton::PlayAnimation(UIButtonAnimType type) {
    if (type == UIButtonAnimType::Click)
        PlayClickAnim(GetAnimationSet(type));
    else
        PlayLoopAnim(GetAnimationSet(type));
}

void UIButton::PlayClickAnim(ButtonAnimationSetInfo& animSet) {
    // A press during a running punch still takes effect; only the punch is not restarted.
    if (!AnimationSets::AnyEnabled(animSet) || AnimationSets::AnyRunning<RUNNING>(animSet)) return;
    animSet.m_onAnimtionStartEvent.Raise(animSet);
    for (size_t i = 0; i < animSet.m_animations.size(); ++i)
        if (animSet.m_animations[i].enabled) StartPunch(animSet.m_type, i);
}

void UIButton::StartPunch(UIButtonAnimType type, size_t index) {
    ButtonAnimationInfo& info = At(type, index);
    const engine::Vector3 punch = info.targetValue;
    engine::Tween motion;
    switch (info.m_baseAnimType) {
        case UIBaseAnimationType::Move:
            motion = engine::GuiTweens::PunchAnchorPos(m_rectTransform(), {punch.x, punch.y}, info.time,
                                                       info.punchVibrato, info.punchElasticity);
            motion.SetSnapping(info.punchSnapping);
            break;
        case UIBaseAnimationType::Rotate:
            motion = engine::Tweens::PunchRotation(GetNode(), punch, info.time, info.punchVibrato,
                                                   info.punchElasticity);
            break;
        case UIBaseAnimationType::Scale:
            motion = engine::Tweens::PunchScale(GetNode(), punch, info.time, info.punchVibrato,
                                                info.punchElasticity);
            break;
        case UIBaseAnimationType::Fade:
            return;  // a press does not fade
    }
    // The punch runs apart from game time, and SetLink ties it to this component, since the
    // callbacks hold a bare this. It completes into ReturnToRest, so the entry's complete event
    // waits for the way back.
    motion.SetDelay(info.delay)
        .SetUpdate(true)
        .SetLink(this)
        .OnStart([this, type, index] { OnMotionStart(type, index); })
        .OnComplete([this, type, index] { ReturnToRest(type, index); });
    info.tween = motion;
}

void UIButton::ReturnToRest(UIButtonAnimType type, size_t index) {
    ButtonAnimationInfo& info = At(type, index);
    engine::Tween back;
    switch (info.m_baseAnimType) {
        case UIBaseAnimationType::Move:
            back = engine::GuiTweens::AnchorPos3D(m_rectTransform(), m_initialData.startAnchoredPosition,
                                                  RETURN_SECONDS);
            break;
        case UIBaseAnimationType::Rotate:
            back = engine::Tweens::RotateLocal(GetNode(), m_initialData.startRotation, RETURN_SECONDS);
            break;
        case UIBaseAnimationType::Scale:
            back = engine::Tweens::Scale(GetNode(), m_initialData.startScale, RETURN_SECONDS);
            break;
        case UIBaseAnimationType::Fade:
            return;  // never punched
    }
    // On game time, unlike the punch.
    back.SetLink(this).OnComplete([this, type, index] { OnMotionComplete(type, index); });
    // Taking the punch's place in info.tween keeps the slot busy during the return, so
    // PressRoutine goes on waiting and a new press starts no second punch.
    info.tween = back;
}

void UIButton::PlayLoopAnim(ButtonAnimationSetInfo& animSet) {
    if (!AnimationSets::AnyEnabled(animSet) || AnimationSets::AnyRunning<RUNNING>(animSet)) return;
    animSet.m_onAnimtionStartEvent.Raise(animSet);
    for (size_t i = 0; i < animSet.m_animations.size(); ++i)
        if (animSet.m_animations[i].enabled) StartLoop(animSet.m_type, i);
}

// With rest at x 100, an offset of 10 and a time of 1, a yoyo move first goes to 90 in 0.5 s, and
// StartSwing then runs it between 90 and 110 at 1 s a swing. The first leg is half as long, so
// half the time keeps the pace. Other loop types of a move or rotation take the offset relative to
// the current value.
void UIButton::StartLoop(UIButtonAnimType type, size_t index) {
    ButtonAnimationInfo& info = At(type, index);
    const engine::Vector3 offset = info.targetValue;
    const engine::Vector3 rest = m_initialData.startAnchoredPosition;
    const bool yoyo = info.loopType == engine::LoopType::Yoyo;
    engine::Tween motion;
    switch (info.m_baseAnimType) {
        case UIBaseAnimationType::Move:
            // A yoyo swings around rest: first to one end in half a swing, then end to end.
            motion = yoyo ? engine::GuiTweens::AnchorPos(
                                m_rectTransform(), {rest.x - offset.x, rest.y - offset.y}, info.time / 2)
                          : engine::GuiTweens::AnchorPos(m_rectTransform(), {offset.x, offset.y}, info.time)
                                .SetRelative()
                                .SetLoops(info.loops, info.loopType);
            break;
        case UIBaseAnimationType::Rotate:
            motion = yoyo ? engine::Tweens::RotateLocal(GetNode(), m_initialData.startRotation - offset,
                                                        info.time / 2)
                          : engine::Tweens::RotateLocal(GetNode(), offset, info.time,
                                                        engine::RotateMode::FullBeyond360)
                                .SetRelative()
                                .SetLoops(info.loops, info.loopType);
            break;
        case UIBaseAnimationType::Scale:
            // For scale and fade, targetValue is the starting end and targetValueAdjust the other:
            // 1 and 1.1 make a yoyo pulse between full size and a tenth more. The start is set at
            // once, before any delay.
            m_rectTransform()->SetLocalScale(info.targetValue);
            motion = engine::Tweens::Scale(GetNode(), info.targetValueAdjust, info.time)
                         .SetLoops(info.loops, info.loopType);
            break;
        case UIBaseAnimationType::Fade: {
            engine::CanvasGroup* group = m_canvasGroup();
            if (!group) return;  // nothing to fade
            group->SetAlpha(info.targetValue.x);
            motion = engine::GuiTweens::Fade(group, info.targetValueAdjust.x, info.time)
                         .SetLoops(info.loops, info.loopType);
            break;
        }
    }
    // The lead-in gets no loop count; the count goes to the swing that follows it. Scale and fade
    // already stand at one end and need no such leg.
    const bool leadIn = yoyo && (info.m_baseAnimType == UIBaseAnimationType::Move ||
                                 info.m_baseAnimType == UIBaseAnimationType::Rotate);
    motion.SetEase(info.easeType)
        .SetDelay(info.delay)
        .SetUpdate(true)
        .SetLink(this)
        .OnStart([this, type, index] { OnMotionStart(type, index); });
    if (leadIn)
        motion.OnComplete([this, type, index] { StartSwing(type, index); });
    else
        motion.OnComplete([this, type, index] { OnMotionComplete(type, index); });
    info.tween = motion;
}

// Continues from where the lead-in ended, at rest minus offset. Only move and rotate entries get
// here, so whatever is not a move is a rotation. Delay and start event belonged to the lead-in and
// are not repeated.
void UIButton::StartSwing(UIButtonAnimType type, size_t index) {
    ButtonAnimationInfo& info = At(type, index);
    const engine::Vector3 offset = info.targetValue;
    const engine::Vector3 rest = m_initialData.startAnchoredPosition;
    engine::Tween swing =
        info.m_baseAnimType == UIBaseAnimationType::Move
            ? engine::GuiTweens::AnchorPos(m_rectTransform(), {rest.x + offset.x, rest.y + offset.y},
                                           info.time)
            : engine::Tweens::RotateLocal(GetNode(), m_initialData.startRotation + offset, info.time);
    swing.SetEase(info.easeType)
        .SetLoops(info.loops, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([this, type, index] { OnMotionComplete(type, index); });
    info.tween = swing;
}

void UIButton::OnMotionStart(UIButtonAnimType type, size_t index) {
    ButtonAnimationInfo& info = At(type, index);
    info.m_onStartTriggerEvent.Raise(info);
}

// Reports the entry, empties its tween so that it no longer counts as running, and reports the set
// only when no other entry runs. If a move ends after 0.3 s and a scale after 0.6 s, the set's
// event comes once, at 0.6 s.
void UIButton::OnMotionComplete(UIButtonAnimType type, size_t index) {
    ButtonAnimationSetInfo& set = GetAnimationSet(type);
    ButtonAnimationInfo& info = set.m_animations[index];
    info.m_onCompleteTriggerEvent.Raise(info);
    info.tween = engine::Tween();
    if (AnimationSets::AnyRunning<RUNNING>(set)) return;
    engine::Log::Info(engine::Str("OnAnimationComplete ", UIButtonAnimTypeName(type)));
    set.m_onAnimtionCompleteEvent.Raise(set);
}

}  // namespace TavrelGame::UI
