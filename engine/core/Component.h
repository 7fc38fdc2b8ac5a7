#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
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
// OnDestroy. Application events reach every enabled component.
class Component : public Object {
public:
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
    int m_registryIndex = -1;  // place in the engine's list of enabled components
    std::unique_ptr<std::unordered_map<std::string, MessageHandler>> m_messages;
};

}  // namespace engine
