#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"
#include "engine/tween/Tween.h"
#include "game/framework/PanelState.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

// The wall that rises along the table's sides for a while, so that nothing
// falls off the sides. Opened by the wall coin; counts its stay down once a
// second after it is fully up.
class Wall : public engine::Component {
public:
    // The node carrying the wall; inactive while the wall is down.
    engine::Ref<engine::Node> m_wallMoverTr;
    // The mover's local height when up and when down.
    float m_openHeight = 0;
    float m_closeHeight = -1;
    // Units per second, up and down.
    static constexpr float m_animSpeed = 1.0f;
    static constexpr float STAY_TICK = 1.0f;
    static constexpr const char* STATE_SECTION = "wall";

    // A stay time of 0 takes the abilities' wall stay time. While the wall is
    // up or rising the stay time is added to what is left.
    void OpenWall(float stayTime);
    void CloseWall();

    float m_wallStayTime() const { return _wallStayTime; }
    PanelState m_state() const { return _state; }
    // Seconds until the next stay tick; 0 when the countdown is not running.
    float TimeUntilNextTick() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOpened();
    void OnStayTick();
    void StopMove();
    void StopStayTimer();
    static float AbilityWallStayTime();

    float _wallStayTime = 0;
    PanelState _state = PanelState::Closed;
    engine::Tween _move;
    engine::TimerHandle _stayTimer;
};

}  // namespace TavrelGame::GameShuvel
