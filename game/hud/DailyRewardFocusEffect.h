#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel::Popup {

// The spark that runs round the border of the tile claimable today, one lap
// every m_duration seconds (unscaled: the calendar opens while the table stands
// still). The spark's look is the child m_particle, hidden while it rests.
class DailyRewardFocusEffect : public engine::Component {
public:
    static constexpr float INSET = 10;  // units inside the tile's width and height

    float m_duration = 1;
    engine::Ref<engine::Node> m_particle;

    void PlayAnim();
    void StopAnim();
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace TavrelGame::GameShuvel::Popup
