/*
 * Drives the wall round a cycle of closed, opening, open and closing. OpenWall starts a tween that
 * raises the mover, its completion starts a repeating timer, and the tick that uses up
 * `_wallStayTime` calls CloseWall, whose own tween lowers the mover and then hides it. Callbacks
 * hold a Ref to the wall and test it, since they may run after the wall is gone.
 */
#include "game/machine/Wall.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel {

void Wall::Awake() {
    if (engine::Node* mover = m_wallMoverTr.Get()) {
        mover->SetActive(false);
        engine::Vector3 p = mover->GetLocalPosition();
        mover->SetLocalPosition({p.x, m_closeHeight, p.z});
    }
    _state = PanelState::Closed;
    engine::Ref<Wall> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const Wall* wall = self.Get();
        if (!wall) return nullptr;
        return {{"state", PanelStateName(wall->_state)}, {"stayTime", wall->_wallStayTime}};
    });
}

void Wall::OnDestroy() {
    StopMove();
    StopStayTimer();
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

float Wall::AbilityWallStayTime() {
    if (auto* abilities = Finder::FindObjectInCached<AbilityManager>()) return abilities->GetWallStayTime();
    // Without the ability levels (a scene on its own) the wall stays for the level-0 time.
    const Ability::DataDef& def = Ability::DataDef::Instance();
    return def.m_wallStayTimeBase + AbilityManager::GetValueFromArray(0, def.m_wallStayTimeData);
}

void Wall::OpenWall(float stayTime) {
    if (stayTime == 0) stayTime = AbilityWallStayTime();
    // Only the remaining time grows, with no second tween or sound: 3 seconds left plus a call
    // with 5 gives 8.
    if (_state == PanelState::Openned || _state == PanelState::Openning) {
        _wallStayTime += stayTime;
        return;
    }
    engine::Node* mover = m_wallMoverTr.Get();
    if (!mover) {
        engine::Log::Warning("Wall has no mover");
        return;
    }
    // A wall still closing also gets here. Its descent must stop first, or two tweens would move
    // the mover at once; the rise then starts from the height reached.
    StopMove();
    _state = PanelState::Openning;
    mover->SetActive(true);
    engine::Ref<Wall> self(this);
    _move = engine::Tweens::MoveLocalY(mover, m_openHeight, m_animSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([self] {
                    if (Wall* w = self.Get()) w->OnOpened();
                });
    // Assigned, not added: time left over from a stay that was closed early is dropped.
    _wallStayTime = stayTime;
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::WallUp);
}

void Wall::OnOpened() {
    _move = {};
    _state = PanelState::Openned;
    StopStayTimer();
    engine::Ref<Wall> self(this);
    _stayTimer = engine::TimerManager::Main().Repeat(STAY_TICK, STAY_TICK, [self] {
        if (Wall* w = self.Get()) w->OnStayTick();
    });
}

void Wall::OnStayTick() {
    // Time goes in whole ticks, so a stay of 2.5 runs 1.5, 0.5, -0.5 and closes on the third tick,
    // with the remainder set to 0.
    _wallStayTime -= STAY_TICK;
    if (_wallStayTime <= 0) {
        _wallStayTime = 0;
        CloseWall();
    }
}

void Wall::CloseWall() {
    if (_state == PanelState::Closed || _state == PanelState::Closing) return;
    // Closing may interrupt a rise, so both the tween and the countdown are stopped before the
    // descent begins.
    StopMove();
    StopStayTimer();
    _state = PanelState::Closing;
    engine::Node* mover = m_wallMoverTr.Get();
    if (!mover) {
        _state = PanelState::Closed;
        return;
    }
    engine::Ref<Wall> self(this);
    engine::Ref<engine::Node> moverRef(mover);
    _move = engine::Tweens::MoveLocalY(mover, m_closeHeight, m_animSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([self, moverRef] {
                    // The mover has its own Ref, so it is hidden even if the wall component is
                    // already gone.
                    if (engine::Node* n = moverRef.Get()) n->SetActive(false);
                    if (Wall* w = self.Get()) {
                        w->_move = {};
                        w->_state = PanelState::Closed;
                    }
                });
}

float Wall::TimeUntilNextTick() const {
    return _stayTimer.IsValid() ? engine::TimerManager::Main().TimeUntilNext(_stayTimer) : 0.0f;
}

void Wall::StopMove() {
    if (_move.IsActive()) _move.Kill();
    _move = {};
}

void Wall::StopStayTimer() {
    if (_stayTimer.IsValid()) engine::TimerManager::Main().Cancel(_stayTimer);
    _stayTimer = {};
}

}  // namespace TavrelGame::GameShuvel
