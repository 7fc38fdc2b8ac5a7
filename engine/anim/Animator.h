#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationComponent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"

namespace engine {

// Plays an AnimatorController on its node: it starts in the default state,
// takes the first transition out of the current state whose conditions hold
// (one transition at a time, at most one begins per frame) and applies the
// clips' values to the nodes below it. By default it starts over in the
// default state each time it is enabled; its parameters keep their values.
//
//   animator->SetBool("Open", true);   // "Closed -> Opening" begins on the next animation pass
class Animator : public AnimationComponent {
public:
    // The hash of a state, transition or parameter name, for the calls that take one.
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* GetController() const { return m_controller.get(); }

    // Unknown parameters: a warning, and false.
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;

    // "" before the first animation pass or without a controller.
    const std::string& GetCurrentStateName() const;
    int GetCurrentStateHash() const;
    bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
    // Seconds the current state has played, and that as a share of its clip (1 for an empty clip).
    float GetCurrentStateTime() const { return m_stateTime; }
    float GetCurrentStateNormalizedTime() const;

    bool IsInTransition() const { return m_transition >= 0; }
    // The running transition's name ("Closed -> Opening"), or "".
    const std::string& GetTransitionName() const;
    int GetTransitionHash() const;
    const std::string& GetNextStateName() const;

    // Goes to a state at once, dropping any transition.
    void Play(std::string_view state);
    // Keeps state and time across being disabled instead of starting over.
    void SetKeepStateOnDisable(bool keep) { m_keepState = keep; }

    void Advance(float dt) override;

protected:
    void OnEnable() override;

private:
    void Enter(int state);
    void StartTransition(int transition);
    void FinishTransition();
    int FindTransition() const;
    float ClipTime(int state, float time) const;
    void Sample();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<bool> m_parameters;
    int m_state = -1;
    float m_stateTime = 0;
    int m_transition = -1;
    float m_transitionTime = 0;
    float m_nextTime = 0;
    int m_pendingState = -1;
    bool m_keepState = false;
    ClipBinding m_current;
    ClipBinding m_next;
};

}  // namespace engine
