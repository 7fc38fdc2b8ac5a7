/*
 * Holds the game's state and tells subscribers of the shared static event about each real change;
 * setting the same state again raises nothing.
 */
#include "game/framework/GameState.h"

namespace TavrelGame {

Event<GameState::State, GameState::State> GameState::m_onStateChangedEvent;

void GameState::ChangeState(State s) {
    if (s == _state) return;
    State previous = _state;
    // Stored before the raise, so a subscriber that reads m_state() sees the new state.
    _state = s;
    m_onStateChangedEvent.Raise(previous, s);
}

bool GameState::IsForwardState(State fromState, State toState) {
    // Running (2) to Paused (3) is forward; Paused back to Running is not.
    return static_cast<int>(toState) == static_cast<int>(fromState) + 1;
}

const char* GameState::StateName(State s) {
    switch (s) {
        case State::Invalid:
            return "Invalid";
        case State::Initialize:
            return "Initialize";
        case State::Running:
            return "Running";
        case State::Paused:
            return "Paused";
        case State::Leaving:
            return "Leaving";
    }
    return "Invalid";
}

}  // namespace TavrelGame
