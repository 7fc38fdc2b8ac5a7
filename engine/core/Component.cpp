/*
 * Connects a component to its node and the running engine. Enabling and disabling pass through the
 * engine's registry, which calls OnEnable and OnDisable, and routines are handed to the engine's
 * scheduler with the component as owner. Named messages stay local, in a handler map made on first
 * use.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() {
    // An index of 0 or more means the registry still points here; the slot must be emptied before
    // the memory goes.
    if (m_registryIndex >= 0) {
        if (Engine* e = Engine::Current()) e->Forget(this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before Awake or on an inactive node only the flag changes; Engine::Wake reads it later.
    if (!m_node || !m_awoken || !m_node->ActiveInHierarchy()) return;
    Engine& engine = Engine::Get();
    if (enabled) {
        engine.Register(this);
    } else {
        engine.Unregister(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_node && m_node->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_node || !m_node->ActiveInHierarchy()) {
        Log::Warning(Str("routine not started: node \"", m_node ? m_node->GetName() : std::string(),
                         "\" is inactive"));
        return {};
    }
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // Current() is used because Get() aborts when no engine runs.
    if (Engine* e = Engine::Current()) e->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->Routines().StopAll(this);
}

void Component::OnMessage(const std::string& name, MessageHandler handler) {
    if (!m_messages) m_messages = std::make_unique<std::unordered_map<std::string, MessageHandler>>();
    (*m_messages)[name] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& name, const std::any& argument) {
    if (!m_messages) return false;
    auto it = m_messages->find(name);
    if (it == m_messages->end()) return false;
    auto handler = it->second;  // the handler may replace itself
    handler(argument);
    return true;
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw typeid name is returned.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace engine
