#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Node;

// Something attached to a node. The engine calls, in order of a component's life:
// Awake (when its node is first active), OnEnable (each time it becomes enabled
// and active), Start (once, before its first FixedUpdate or Update), then every
// frame Update and LateUpdate and every physics step FixedUpdate, OnDisable, and
// OnDestroy. Application events reach every enabled component; the per-frame
// and per-step hooks only the components whose class overrides them.
class Component : public Object {
public:
    // The per-frame and per-step hooks, as bits of Hooks().
    enum Hook : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, ALL_HOOKS = 7 };
    // The hooks the engine calls on this component: those its class overrides.
    uint8_t Hooks() const { return m_hooks; }
    // The hooks `T` overrides, seen from here: a hook `T` (or a class between it
    // and Component) declares is out of reach or has another type, and counts.
    template <typename T>
    static constexpr uint8_t HooksOf() {
        using Plain = void (Component::*)();
        uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; })
            hooks |= FIXED_UPDATE;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) hooks |= UPDATE;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; })
            hooks |= LATE_UPDATE;
        return hooks;
    }

    Component() = default;
    ~Component() override;

    Node* GetNode() const { return m_node; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }

    // Starts a routine owned by this component. It runs at once up to its first
    // wait. Refused (with a warning) while the node is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Named messages: a component lists the messages it answers to.
    using MessageHandler = std::function<void(const std::any&)>;
    void OnMessage(const std::string& name, MessageHandler handler);
    bool ReceiveMessage(const std::string& name, const std::any& argument);

    // The name of the component's kind as the automation protocol reports it.
    std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class Engine;

    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_startQueued = false;
    int m_registryIndex = -1;           // place in the engine's list of enabled components
    uint8_t m_hooks = ALL_HOOKS;        // set by Node::AddComponent from the class
    int m_hookIndex[3] = {-1, -1, -1};  // places in the engine's lists of components with each hook
    std::unique_ptr<std::unordered_map<std::string, MessageHandler>> m_messages;
};

}  // namespace engine
