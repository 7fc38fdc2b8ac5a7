#pragma once
#include <functional>
#include <string>

namespace TavrelGame {

// One named state of a FiniteStateMachine; each callback does nothing until bound.
class FSMState {
public:
    using Callback = std::function<void()>;

    explicit FSMState(std::string name) : Name(std::move(name)) {}

    std::string Name;
    Callback OnEnter = [] {};
    Callback OnExit = [] {};
    Callback OnUpdate = [] {};
    Callback OnLateUpdate = [] {};
};

}  // namespace TavrelGame
