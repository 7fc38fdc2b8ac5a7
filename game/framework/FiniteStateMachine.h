#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/FSMState.h"

namespace TavrelGame {

// The handlers a target class offers to state machines, by name: a state
// "Idle" binds the entries "Idle_OnEnter", "Idle_OnExit", "Idle_OnUpdate" and
// "Idle_OnLateUpdate" that the table has. A target class declares
//     static const FSMHandlerTable<MyClass>& FSMHandlers();
template <typename T>
using FSMHandlerTable = std::vector<std::pair<std::string_view, void (T::*)()>>;

template <typename T>
concept FSMTarget = requires {
    { T::FSMHandlers() } -> std::convertible_to<const FSMHandlerTable<T>&>;
};

// A named-state machine whose state callbacks are bound by name on a target.
// The owner calls Update and LateUpdate from its own per-frame work.
class FiniteStateMachine {
public:
    // A machine with no target binds nothing: its states added by name do nothing.
    explicit FiniteStateMachine(std::string name) : m_name(std::move(name)) {}
    template <FSMTarget T>
    FiniteStateMachine(std::string name, T* target) : m_name(std::move(name)), m_target(target) {
        m_bind = [target](const std::string& handlerName) -> FSMState::Callback {
            for (const auto& [entry, method] : T::FSMHandlers())
                if (entry == handlerName) return [target, method = method] { (target->*method)(); };
            return nullptr;
        };
    }

    // Adds a state bound to the target's handlers of that name; false (with an
    // error) when the name is taken.
    bool AddState(const std::string& stateName);
    // Adds a state whose callbacks do nothing; false (with an error) when the name is taken.
    bool AddEmptyState(const std::string& stateName);
    // Leaves the current state for `nextState`; nothing when already there.
    // False (with an error) for a state never added.
    bool TriggerState(const std::string& nextState);
    bool IsInState(const std::string& stateName) const;
    void Update();
    void LateUpdate();

    const std::string& GetName() const { return m_name; }
    // The object that owns the handlers: the machine itself when none was given.
    const void* GetTarget() const { return m_target ? m_target : this; }
    FSMState* CurrentState() const { return m_currentState; }
    // Replaces the current state without running any callback.
    void SetCurrentState(FSMState* state) { m_currentState = state; }
    FSMState* LastState() const { return m_lastState; }
    FSMState* GetState(const std::string& stateName) const;

private:
    bool Add(std::unique_ptr<FSMState> state);

    std::string m_name;
    const void* m_target = nullptr;
    std::function<FSMState::Callback(const std::string&)> m_bind;
    std::map<std::string, std::unique_ptr<FSMState>> m_states;
    FSMState* m_currentState = nullptr;
    FSMState* m_lastState = nullptr;
};

}  // namespace TavrelGame
