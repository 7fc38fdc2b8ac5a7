/*
 * Keeps named states in a map that owns them, and runs the callbacks of the current one. States
 * are added first; TriggerState then picks one by name, and Update and LateUpdate forward to it.
 * Nothing removes a state from the map, so raw pointers to added states last as long as the
 * machine does. Until a first state is triggered, both updates do nothing.
 */
#include "game/framework/FiniteStateMachine.h"

#include "engine/log/Log.h"

namespace TavrelGame {

bool FiniteStateMachine::Add(std::unique_ptr<FSMState> state) {
    // Copied up front because `state` is moved from below, and the error message still needs the
    // name.
    const std::string name = state->Name;
    if (!m_states.emplace(name, std::move(state)).second) {
        engine::Log::Error(engine::Str("FiniteStateMachine ", m_name, ": state ", name, " added twice"));
        return false;
    }
    return true;
}

bool FiniteStateMachine::AddState(const std::string& stateName) {
    auto state = std::make_unique<FSMState>(stateName);
    if (m_bind) {
        std::pair<const char*, FSMState::Callback*> slots[] = {{"OnEnter", &state->OnEnter},
                                                               {"OnExit", &state->OnExit},
                                                               {"OnUpdate", &state->OnUpdate},
                                                               {"OnLateUpdate", &state->OnLateUpdate}};
        for (auto& [suffix, slot] : slots)
            if (FSMState::Callback bound = m_bind(stateName + "_" + suffix)) *slot = std::move(bound);
    }
    return Add(std::move(state));
}

bool FiniteStateMachine::AddEmptyState(const std::string& stateName) {
    return Add(std::make_unique<FSMState>(stateName));
}

bool FiniteStateMachine::TriggerState(const std::string& nextState) {
    if (m_currentState && m_currentState->Name == nextState) return true;
    auto it = m_states.find(nextState);
    if (it == m_states.end()) {
        engine::Log::Error(engine::Str("FiniteStateMachine ", m_name, ": no state ", nextState));
        return false;
    }
    // The lookup came first, so an unknown name runs no OnExit. OnEnter runs last, when the
    // machine already reports the new state.
    if (m_currentState) m_currentState->OnExit();
    m_lastState = m_currentState;
    m_currentState = it->second.get();
    m_currentState->OnEnter();
    return true;
}

bool FiniteStateMachine::IsInState(const std::string& stateName) const {
    return m_currentState && m_currentState->Name == stateName;
}

void FiniteStateMachine::Update() {
    if (m_currentState) m_currentState->OnUpdate();
}

void FiniteStateMachine::LateUpdate() {
    if (m_currentState) m_currentState->OnLateUpdate();
}

FSMState* FiniteStateMachine::GetState(const std::string& stateName) const {
    auto it = m_states.find(stateName);
    return it == m_states.end() ? nullptr : it->second.get();
}

}  // namespace TavrelGame
