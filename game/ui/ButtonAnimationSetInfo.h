#pragma once
#include <vector>

#include "game/framework/Event.h"
#include "game/ui/ButtonAnimationInfo.h"
#include "game/ui/UIButtonAnimType.h"

namespace TavrelGame::UI {

// One slot of an animated button: its motions, indexed by UIBaseAnimationType.
struct ButtonAnimationSetInfo {
    using TriggerEventSet = Event<ButtonAnimationSetInfo&>;

    UIButtonAnimType m_type = UIButtonAnimType::Click;
    TriggerEventSet m_onAnimtionStartEvent;
    TriggerEventSet m_onAnimtionCompleteEvent;
    std::vector<ButtonAnimationInfo> m_animations;
};

}  // namespace TavrelGame::UI
