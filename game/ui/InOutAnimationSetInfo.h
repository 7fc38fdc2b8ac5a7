#pragma once
#include <vector>

#include "game/framework/Event.h"
#include "game/ui/InOutAnimationInfo.h"
#include "game/ui/UIAnimationType.h"

namespace TavrelGame::UI::InOut {

// One direction of an element's animation: its motions, indexed by UIBaseAnimationType.
struct InOutAnimationSetInfo {
    // With the set and whether the direction was played instantly.
    using TriggerEventSet = Event<InOutAnimationSetInfo&, bool>;

    UIAnimationType m_type = UIAnimationType::In;
    TriggerEventSet m_onAnimtionStartEvent;
    TriggerEventSet m_onAnimtionCompleteEvent;
    std::vector<InOutAnimationInfo> m_animations;
};

}  // namespace TavrelGame::UI::InOut
