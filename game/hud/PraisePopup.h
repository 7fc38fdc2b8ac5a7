#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TavrelGame::UI::InOut {
class UIInOutAnimation;
}

namespace TavrelGame::GameShuvel {

// One praise banner: it arrives with its In motions when asked to show and
// leaves with its Out motions when dismissed. With auto-dismiss it leaves by
// itself once it has rested for its timeout after arriving; asked to show
// again while it shows, it stays, gives a little punch and starts its
// timeout anew.
class PraisePopup : public engine::Component {
public:
    static constexpr float DEFAULT_TIMEOUT = 1.5f;
    static constexpr float PUNCH = 0.16f;
    static constexpr float PUNCH_SECONDS = 0.3f;

    // --- set with the screen ---
    // The banner's way in and out, on the banner's node.
    engine::Ref<UI::InOut::UIInOutAnimation> _animation;
    float m_timeout = DEFAULT_TIMEOUT;
    bool m_autoDismiss = false;
    // Punched when the banner is asked to show again while it shows, so that the news is seen (optional).
    engine::Ref<engine::Node> m_punchTarget;

    // Whether the banner is on screen (arriving, resting or leaving).
    bool m_isPlaying() const;
    // Whether it is on its way out.
    bool m_isLeaving() const;
    float m_curTime() const { return _curTime; }

    void PlayAnim();
    void StopAnim();

protected:
    void Start() override;
    void Update() override;

private:
    float _curTime = 0;
};

}  // namespace TavrelGame::GameShuvel
