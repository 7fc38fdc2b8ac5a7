/*
 * Assembles the states, bool parameters and transitions that an Animator plays. Names are resolved
 * to indices as transitions are added, so the states and parameters they mention must be added
 * before them. Entries are appended and not removed, which keeps those indices valid. Mistakes in
 * names are logged and the entry is left out.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    // Adding a known name again changes its default in place, so transitions that refer to its
    // index are unaffected.
    if (int i = FindParameter(name); i >= 0) {
        m_parameters[static_cast<size_t>(i)].defaultValue = defaultValue;
        return *this;
    }
    int hash = Animator::StringToHash(name);
    m_parameters.push_back({std::move(name), hash, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    if (FindState(state.name) >= 0) {
        Log::Warning(Str("animator state \"", state.name, "\" added twice; the second is ignored"));
        return *this;
    }
    // Kept in step with m_states: the same index serves both.
    m_stateHashes.push_back(Animator::StringToHash(state.name));
    m_states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    Transition t{transition,
                 Animator::StringToHash(transition.name),
                 FindState(transition.from),
                 FindState(transition.to),
                 {}};
    // The message names the missing source state first, even if both are missing.
    if (t.from < 0 || t.to < 0) {
        Log::Warning(Str("animator transition \"", transition.name, "\" dropped: no state \"",
                         t.from < 0 ? transition.from : transition.to, "\""));
        return *this;
    }
    for (const auto& c : transition.conditions) {
        int p = FindParameter(c.parameter);
        if (p < 0) {
            Log::Warning(Str("animator transition \"", transition.name, "\" dropped: no parameter \"",
                             c.parameter, "\""));
            // The whole transition is given up, since without one of its conditions it could begin
            // too early.
            return *this;
        }
        t.conditions.emplace_back(p, c.value);
    }
    // Without a condition nothing would hold it back: it waits for the clip's end.
    if (t.conditions.empty() && !t.definition.hasExitTime) t.definition.AfterExitTime(1);
    m_transitions.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    int i = FindState(name);
    if (i < 0) {
        Log::Warning(Str("animator has no state \"", name, "\" to start in"));
    } else {
        // Set only when the name is known, so a wrong one leaves the earlier default in force.
        m_defaultState = i;
    }
    return *this;
}

// Returns an index into the states, or -1, which the callers test for.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
    // Should two names share a hash, the one added first is found.
    for (size_t i = 0; i < m_stateHashes.size(); ++i)
        if (m_stateHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Lets the Animator's hash overloads reach a parameter by comparing stored hashes, without the
// name.
int AnimatorController::FindParameterByHash(int hash) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
