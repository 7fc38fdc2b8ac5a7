#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;

// A state of an animator: a name and the clip it plays (keyed values, or a
// timeline in code), with optional calls on entering and leaving it.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::function<void(Animator&)> onEnter;  // when a transition into it begins, or it is played
    std::function<void(Animator&)> onExit;   // when the transition out of it has ended

    explicit AnimatorState(std::string stateName, AnimationClip stateClip = {})
        : name(std::move(stateName)), clip(std::move(stateClip)) {}
    AnimatorState& Speed(float s) {
        speed = s;
        return *this;
    }
    AnimatorState& OnEnter(std::function<void(Animator&)> f) {
        onEnter = std::move(f);
        return *this;
    }
    AnimatorState& OnExit(std::function<void(Animator&)> f) {
        onExit = std::move(f);
        return *this;
    }
};

// A way from one state to another, named "From -> To" unless named otherwise.
// It is taken when every condition on a boolean parameter holds and, with an
// exit time, once the source state has played that share of its clip (a
// transition without conditions waits for the clip's end). While it runs, for
// `duration` seconds, the two clips blend and the source is still the current state.
struct AnimatorTransition {
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    std::string from, to, name;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;

    AnimatorTransition(std::string fromState, std::string toState)
        : from(std::move(fromState)), to(std::move(toState)), name(from + " -> " + to) {}
    AnimatorTransition& When(std::string parameter, bool value = true) {
        conditions.push_back({std::move(parameter), value});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Named(std::string transitionName) {
        name = std::move(transitionName);
        return *this;
    }
};

// The definition an animator plays: boolean parameters, states and transitions.
// Built once (with an object template) and shared by every animator that uses it.
class AnimatorController {
public:
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    // The first state added is where an animator starts, unless SetDefaultState says otherwise.
    AnimatorController& AddState(AnimatorState state);
    // Its states and parameters must have been added first; otherwise it is dropped with a warning.
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& SetDefaultState(std::string_view name);

    struct Parameter {
        std::string name;
        int hash;
        bool defaultValue;
    };
    struct Transition {
        AnimatorTransition definition;
        int hash;
        int from, to;
        std::vector<std::pair<int, bool>> conditions;  // parameter index, value
    };

    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;
    int FindParameter(std::string_view name) const;
    int FindParameterByHash(int hash) const;
    int DefaultState() const { return m_defaultState; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<int>& StateHashes() const { return m_stateHashes; }
    const std::vector<Parameter>& Parameters() const { return m_parameters; }
    const std::vector<Transition>& Transitions() const { return m_transitions; }

private:
    std::vector<AnimatorState> m_states;
    std::vector<int> m_stateHashes;
    std::vector<Parameter> m_parameters;
    std::vector<Transition> m_transitions;
    int m_defaultState = 0;
};

}  // namespace engine
