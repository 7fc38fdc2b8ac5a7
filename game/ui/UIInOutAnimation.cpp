/*
 * Moves an element between its rest state, captured in Awake, and an off-state authored per
 * motion. PlayAnimation stops what runs, raises the start event and either finishes at once or
 * calls StartMotion for each enabled entry. An animated In runs from the off-state to rest, an Out
 * from where the element stands to the off-state. Each tween that runs to its end calls
 * OnMotionComplete, and the last one completes the set. Rotations go through LocalEuler and
 * SetLocalEuler, which remember angles that the node's orientation cannot tell apart.
 */
#include "game/ui/UIInOutAnimation.h"

#include "engine/core/Node.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/AnimationSets.h"
#include "game/ui/RequiredComponent.h"

namespace TavrelGame::UI::InOut {

namespace {
constexpr auto RUNNING = &InOutAnimationInfo::tweener;
}

engine::RectTransform* UIInOutAnimation::m_rectTransform() {
    if (!m_rect) m_rect = RequiredComponent<engine::RectTransform>(GetNode());
    return m_rect.Get();
}

engine::CanvasGroup* UIInOutAnimation::m_canvasGroup() {
    if (!m_group) m_group = RequiredComponent<engine::CanvasGroup>(GetNode());
    return m_group.Get();
}

void UIInOutAnimation::CompleteData() {
    AnimationSets::Complete(m_animationSetList, UI_ANIMATION_TYPE_COUNT);
}

InOutAnimationInfo& UIInOutAnimation::Entry(UIAnimationType type, UIBaseAnimationType kind) {
    return GetAnimationSet(type).m_animations[static_cast<size_t>(kind)];
}

InOutAnimationSetInfo& UIInOutAnimation::GetAnimationSet(UIAnimationType type) {
    CompleteData();
    return m_animationSetList[static_cast<size_t>(type)];
}

bool UIInOutAnimation::IsAnimationEnable(UIAnimationType type) {
    return AnimationSets::AnyEnabled(GetAnimationSet(type));
}

bool UIInOutAnimation::IsAnimating(UIAnimationType type) {
    return AnimationSets::AnyRunning<RUNNING>(GetAnimationSet(type));
}

void UIInOutAnimation::Awake() {
    CompleteData();
    m_rectTransform();
    m_canvasGroup();
    // Must come before any In motion, whose off-state would otherwise be captured as rest.
    SetupStartTransform();
}

void UIInOutAnimation::SetupStartTransform() {
    m_initialData = InitialData::Capture(*m_rectTransform(), m_canvasGroup());
}

void UIInOutAnimation::Start() {
    if (m_animOnStart) PlayAnimation(UIAnimationType::In, false);
}

void UIInOutAnimation::SetTransformToStart() {
    m_initialData.Apply(*m_rectTransform(), m_canvasGroup());
    // Apply has set the rotation already; setting it again through here renews the remembered
    // angles.
    SetLocalEuler(m_initialData.startRotation);
}

// 720 and 0 degrees are the same orientation, so the node alone cannot say how many turns were
// meant. The remembered angles answer while the node's rotation is still the one they produced;
// once something else has turned the node, its own angles count.
engine::Vector3 UIInOutAnimation::LocalEuler() const {
    const engine::Node* node = GetNode();
    if (m_eulerSet && node->GetLocalRotation() == m_eulerRotation) return m_euler;
    return node->GetLocalEulerAngles();
}

void UIInOutAnimation::SetLocalEuler(const engine::Vector3& angles) {
    engine::Node* node = GetNode();
    node->SetLocalEulerAngles(angles);
    m_euler = angles;
    // Read back from the node, so that the exact comparison in LocalEuler holds until another
    // writer changes the rotation.
    m_eulerRotation = node->GetLocalRotation();
    m_eulerSet = true;
}

void UIInOutAnimation::PlayAnimation(UIAnimationType type, bool instant) {
    // A repeat of a running direction is ignored. The opposite direction is stopped without being
    // completed, so that the two do not pull at the element together.
    if (!IsAnimationEnable(type) || IsAnimating(type)) return;
    StopAllAnimation(false);
    engine::Node* node = GetNode();
    if (!node->ActiveSelf()) node->SetActive(true);
    // An inactive ancestor keeps the element inactive even after SetActive; then nothing plays and
    // no event is raised.
    if (!node->ActiveInHierarchy()) return;

    InOutAnimationSetInfo& set = GetAnimationSet(type);
    set.m_onAnimtionStartEvent.Raise(set, instant);
    if (instant) {
        if (type == UIAnimationType::In)
            SetTransformToStart();
        else if (m_disableOnOut)
            node->SetActive(false);
        // An instant play raises both events within this call, this one after the element has been
        // dealt with.
        set.m_onAnimtionCompleteEvent.Raise(set, true);
        return;
    }
    for (size_t i = 0; i < set.m_animations.size(); ++i) {
        if (!set.m_animations[i].enabled) continue;
        // Set now and not when the tween starts: with a delay of 0.3 s, an element fading in would
        // otherwise show at rest for those 0.3 s.
        if (type == UIAnimationType::In) ApplyOffState(set.m_animations[i]);
        StartMotion(type, i);
    }
}

void UIInOutAnimation::StopAnimation(UIAnimationType type, bool complete) {
    AnimationSets::Stop<RUNNING>(GetAnimationSet(type), complete);
}

void UIInOutAnimation::StopAllAnimation(bool complete) {
    StopAnimation(UIAnimationType::In, complete);
    StopAnimation(UIAnimationType::Out, complete);
}

// The edge types shift the rest position by one whole width or height of the parent rectangle; the
// nine named places ignore rest and count from 0. With a width of 1080, rest x at 40 and no
// adjustment, LeftScreenEdge gives x -1040 and TopLeft -1080. The size is read at each call, so a
// changed layout is taken into account.
engine::Vector3 UIInOutAnimation::GetMoveTarget(const InOutAnimationRawInfo& info) {
    engine::RectTransform* rt = m_rectTransform();
    const engine::RectTransform* parent = rt->GetParentRectTransform();
    const float ax = info.targetValueAdjust.x, ay = info.targetValueAdjust.y;
    const float sx = m_initialData.startAnchoredPosition.x, sy = m_initialData.startAnchoredPosition.y;
    const engine::Rect parentRect = rt->GetParentRect();
    const float w = parentRect.width, h = parentRect.height;
    switch (info.moveType) {
        case MoveType::ParentPosition:
        case MoveType::LocalPosition: {
            if (!parent) {
                engine::Vector3 local = GetNode()->GetLocalPosition();
                return {local.x, local.y, 0};
            }
            if (info.moveType == MoveType::LocalPosition)
                return {info.targetValue.x + ax, info.targetValue.y + ay, 0};
            engine::Vector2 p = parent->GetAnchoredPosition();
            return {p.x + ax, p.y + ay, 0};
        }
        case MoveType::TopScreenEdge:
            return {sx + ax, sy + h + ay, 0};
        case MoveType::RightScreenEdge:
            return {sx + w + ax, sy + ay, 0};
        case MoveType::BottomScreenEdge:
            return {sx + ax, sy - h + ay, 0};
        case MoveType::LeftScreenEdge:
            return {sx - w + ax, sy + ay, 0};
        case MoveType::TopLeft:
            return {-w + ax, h + ay, 0};
        case MoveType::TopCenter:
            return {ax, h + ay, 0};
        case MoveType::TopRight:
            return {w + ax, h + ay, 0};
        case MoveType::MiddleLeft:
            return {-w + ax, ay, 0};
        case MoveType::MiddleCenter:
            return {ax, ay, 0};
        case MoveType::MiddleRight:
            return {w + ax, ay, 0};
        case MoveType::BottomLeft:
            return {-w + ax, -h + ay, 0};
        case MoveType::BottomCenter:
            return {ax, -h + ay, 0};
        case MoveType::BottomRight:
            return {w + ax, -h + ay, 0};
    }
    // Reached only by a value outside the enum: rest plus the adjustment.
    return {sx + ax, sy + ay, 0};
}

void UIInOutAnimation::ApplyOffState(const InOutAnimationInfo& info) {
    switch (info.m_baseAnimType) {
        case UIBaseAnimationType::Move:
            m_rectTransform()->SetAnchoredPosition3D(GetMoveTarget(info));
            break;
        case UIBaseAnimationType::Scale:
            m_rectTransform()->SetLocalScale(info.targetValue);
            break;
        case UIBaseAnimationType::Rotate:
            // Going through SetLocalEuler lets the tween that follows start from an authored 720
            // and turn twice on its way to 0.
            SetLocalEuler(info.targetValue);
            break;
        case UIBaseAnimationType::Fade:
            m_canvasGroup()->SetAlpha(info.targetValue.x);
            break;
    }
}

void UIInOutAnimation::StartMotion(UIAnimationType type, size_t index) {
    InOutAnimationInfo& info = GetAnimationSet(type).m_animations[index];
    const bool in = type == UIAnimationType::In;
    engine::Node* node = GetNode();
    engine::Tween motion;
    switch (info.m_baseAnimType) {
        case UIBaseAnimationType::Move: {
            engine::Vector3 end = in ? m_initialData.startAnchoredPosition : GetMoveTarget(info);
            motion = engine::GuiTweens::AnchorPos(m_rectTransform(), {end.x, end.y}, info.time);
            break;
        }
        case UIBaseAnimationType::Scale:
            motion = engine::Tweens::Scale(node, in ? m_initialData.startScale : info.targetValue, info.time);
            break;
        case UIBaseAnimationType::Rotate:
            // Through the whole difference: 0 to 720 turns twice.
            motion =
                engine::Tweens::RotateEuler([this] { return LocalEuler(); },
                                            [this](const engine::Vector3& angles) { SetLocalEuler(angles); },
                                            in ? m_initialData.startRotation : info.targetValue, info.time,
                                            engine::RotateMode::FullBeyond360);
            break;
        case UIBaseAnimationType::Fade:
            motion = engine::GuiTweens::Fade(
                m_canvasGroup(), in ? m_initialData.startFadeAlpha : info.targetValue.x, info.time);
            break;
    }
    motion.SetEase(info.easeType)
        .SetDelay(info.delay)
        .SetUpdate(true)
        .SetLink(this)
        .OnStart([this, type, index] {
            // Looked up again by index, as a reference taken earlier would dangle if the vector
            // were reallocated during the delay.
            InOutAnimationInfo& started = GetAnimationSet(type).m_animations[index];
            started.m_onStartTriggerEvent.Raise(started);
        })
        .OnComplete([this, type, index] { OnMotionComplete(type, index); });
    info.tweener = motion;
}

void UIInOutAnimation::OnMotionComplete(UIAnimationType type, size_t index) {
    InOutAnimationSetInfo& set = GetAnimationSet(type);
    InOutAnimationInfo& info = set.m_animations[index];
    info.m_onCompleteTriggerEvent.Raise(info);
    // Emptied before the check, so that this entry cannot hold back its own set.
    info.tweener = engine::Tween();
    if (AnimationSets::AnyRunning<RUNNING>(set)) return;
    // Waits for the last motion, as deactivating earlier would hide the element while others still
    // run. It comes before the event, so listeners find the element already switched off.
    if (type == UIAnimationType::Out && m_disableOnOut) GetNode()->SetActive(false);
    set.m_onAnimtionCompleteEvent.Raise(set, false);
}

}  // namespace TavrelGame::UI::InOut
