#pragma once
#include "engine/tween/Tween.h"
#include "game/framework/Event.h"
#include "game/ui/InOutAnimationRawInfo.h"
#include "game/ui/UIBaseAnimationType.h"

namespace TavrelGame::UI::InOut {

struct InOutAnimationSetInfo;

// One kind of motion of a direction, with its running motion and its events.
struct InOutAnimationInfo : InOutAnimationRawInfo {
    using TriggerEventBase = Event<InOutAnimationInfo&>;

    // The running motion: the entry animates exactly while this is active.
    engine::Tween tweener;
    UIBaseAnimationType m_baseAnimType = UIBaseAnimationType::Move;
    InOutAnimationSetInfo* m_animSet = nullptr;
    // Raised when the motion starts (after its delay) and when it ends.
    TriggerEventBase m_onStartTriggerEvent;
    TriggerEventBase m_onCompleteTriggerEvent;
};

}  // namespace TavrelGame::UI::InOut
