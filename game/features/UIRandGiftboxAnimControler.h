#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace TavrelGame::GameShuvel::Spin {

// The gift box that reveals a win: its opening animation tells, by two named
// events, when the lid comes off (the win shows) and when the box closes over
// it again (the win goes away).
class UIRandGiftboxAnimControler : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> m_animation;
    std::string m_openEventName;
    std::string m_closeEventName;
    std::string m_startOpenAnimationName;
    std::function<void()> m_onGiftboxOpenedEvent;
    std::function<void()> m_onGiftboxClosedEvent;

    // Plays the opening once on track 0; `onCompleted` when it has played to its end.
    void PlayOpenAnim(std::function<void()> onCompleted);

protected:
    void Start() override;
};

}  // namespace TavrelGame::GameShuvel::Spin
