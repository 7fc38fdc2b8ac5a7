#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ui/InOutAnimationSetInfo.h"
#include "game/ui/InitialData.h"
#include "game/ui/UIAnimationType.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace TavrelGame::UI::InOut {

// Makes a UI element arrive (In: from its off-state into its resting layout)
// and leave (Out: away again, by default deactivating it at the end). Each
// direction combines up to four motions (move, scale, rotate, fade), each with
// its own target, easing, duration and delay, authored with the element's
// template. Motions run on real frame time, so a paused game still animates
// its UI. The node gets a RectTransform and a CanvasGroup if it has none.
class UIInOutAnimation : public engine::Component {
public:
    bool m_disableOnOut = true;  // deactivate the node when Out completes
    bool m_animOnStart = false;  // play In when first enabled
    InitialData m_initialData;
    // One set per UIAnimationType; completed on creation.
    std::vector<InOutAnimationSetInfo> m_animationSetList;

    engine::RectTransform* m_rectTransform();
    engine::CanvasGroup* m_canvasGroup();

    // The authored entry of one motion of one direction (for templates).
    InOutAnimationInfo& Entry(UIAnimationType type, UIBaseAnimationType kind);

    // Plays one direction. Ignored when it has no enabled motion or already plays.
    void PlayAnimation(UIAnimationType type, bool instant);
    // Ends the direction's running motions: at their end with their completion, or where they stand.
    void StopAnimation(UIAnimationType type, bool complete);
    void StopAllAnimation(bool complete);
    void FinishAllAnimation() { StopAllAnimation(true); }
    bool IsAnimationEnable(UIAnimationType type);
    bool IsAnimating(UIAnimationType type);
    InOutAnimationSetInfo& GetAnimationSet(UIAnimationType type);
    // The resting state at once.
    void SetTransformToStart();

    // The off-state position of a Move entry (z = 0).
    engine::Vector3 GetMoveTarget(const InOutAnimationRawInfo& info);

protected:
    void Awake() override;
    void Start() override;
    // Captures the resting state.
    virtual void SetupStartTransform();

private:
    void CompleteData();
    // The Euler angles as this animation last set them while the node still has that rotation, so a
    // turn from -14 runs through the 14 degrees authored and not the 346 a rotation reads back as.
    engine::Vector3 LocalEuler() const;
    void SetLocalEuler(const engine::Vector3& angles);
    void ApplyOffState(const InOutAnimationInfo& info);
    void StartMotion(UIAnimationType type, size_t index);
    void OnMotionComplete(UIAnimationType type, size_t index);

    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Vector3 m_euler;
    engine::Quaternion m_eulerRotation;
    bool m_eulerSet = false;
};

}  // namespace TavrelGame::UI::InOut
