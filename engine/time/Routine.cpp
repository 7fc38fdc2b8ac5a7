/*
 * Steps a coroutine by hand: MoveNext resumes it up to its next co_yield, whose wait stays in the
 * promise for Current to read.
 */
#include "engine/time/Routine.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace engine {

Wait Wait::For(Routine routine) {
    Wait w(Kind::Nested);
    w.m_nested = std::make_unique<Routine>(std::move(routine));
    return w;
}

// The inner routine is only stored here; whoever takes the wait has to run it.
std::suspend_always Routine::promise_type::yield_value(Routine r) {
    current = Wait::For(std::move(r));
    return {};
}

void Routine::promise_type::unhandled_exception() {
    // No exception leaves a routine: it ends here, with one line in the log.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("routine ended by an exception: ", e.what()));
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test, self-assignment would destroy the very coroutine it keeps.
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool Routine::MoveNext() {
    if (!m_handle || m_handle.done()) return false;
    m_handle.resume();
    return !m_handle.done();
}

Wait& Routine::Current() {
    // Shared by all empty routines, so a change made through the reference shows in each.
    static Wait none;
    if (!m_handle) return none;
    return m_handle.promise().current;
}

}  // namespace engine
