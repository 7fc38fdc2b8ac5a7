#pragma once
#include "engine/tween/Tween.h"
#include "game/framework/Event.h"
#include "game/ui/ButtonAnimationRawInfo.h"
#include "game/ui/UIBaseAnimationType.h"

namespace TavrelGame::UI {

struct ButtonAnimationSetInfo;

// One motion of a button's slot, with its running motion and its events.
struct ButtonAnimationInfo : ButtonAnimationRawInfo {
    using TriggerEventBase = Event<ButtonAnimationInfo&>;

    // The running motion (the punch, then its return; or the loop's lead-in, then the loop).
    engine::Tween tween;
    InOut::UIBaseAnimationType m_baseAnimType = InOut::UIBaseAnimationType::Move;
    ButtonAnimationSetInfo* m_animSet = nullptr;
    TriggerEventBase m_onStartTriggerEvent;
    TriggerEventBase m_onCompleteTriggerEvent;
};

}  // namespace TavrelGame::UI
