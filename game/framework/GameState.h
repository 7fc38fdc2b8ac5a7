#pragma once
#include "engine/core/Component.h"
#include "game/framework/Event.h"

namespace TavrelGame {

// The state of the running game that other features watch. One per game,
// reached through the cached scene lookup.
class GameState : public engine::Component {
public:
    enum class State { Invalid = 0, Initialize = 1, Running = 2, Paused = 3, Leaving = 4 };

    // Raised with the previous and the new state.
    static Event<State, State> m_onStateChangedEvent;

    State m_state() const { return _state; }
    void ChangeState(State s);

    // True exactly when `toState` is the state right after `fromState`.
    static bool IsForwardState(State fromState, State toState);
    static const char* StateName(State s);

private:
    State _state = State::Invalid;
};

}  // namespace TavrelGame
