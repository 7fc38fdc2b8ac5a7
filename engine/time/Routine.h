#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;
class Routine;

// Names a running routine in the engine's scheduler; reads as finished once it ends.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a routine waits for when it yields.
class Wait {
public:
    enum class Kind {
        NextFrame,    // resume on the next frame
        Seconds,      // seconds of game time (stands still at time scale 0)
        RealSeconds,  // seconds of real time
        Until,        // until a condition holds
        While,        // while a condition holds
        FixedStep,    // after the next physics-step updates
        EndOfFrame,   // at the end of this frame, after rendering
        Nested,       // run another routine to its end
        Handle,       // until an already running routine ends
        Async,        // until an asynchronous operation is done
    };

    Wait() = default;
    static Wait Frame() { return Wait(Kind::NextFrame); }
    static Wait Seconds(float s) {
        Wait w(Kind::Seconds);
        w.m_seconds = s;
        return w;
    }
    static Wait RealSeconds(float s) {
        Wait w(Kind::RealSeconds);
        w.m_seconds = s;
        return w;
    }
    static Wait Until(std::function<bool()> c) {
        Wait w(Kind::Until);
        w.m_condition = std::move(c);
        return w;
    }
    static Wait While(std::function<bool()> c) {
        Wait w(Kind::While);
        w.m_condition = std::move(c);
        return w;
    }
    static Wait FixedStep() { return Wait(Kind::FixedStep); }
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    static Wait For(RoutineHandle h) {
        Wait w(Kind::Handle);
        w.m_handle = h;
        return w;
    }
    static Wait For(std::shared_ptr<AsyncOperation> op) {
        Wait w(Kind::Async);
        w.m_async = std::move(op);
        return w;
    }
    static Wait For(Routine routine);

    Kind GetKind() const { return m_kind; }
    float GetSeconds() const { return m_seconds; }
    const std::function<bool()>& GetCondition() const { return m_condition; }
    RoutineHandle GetHandle() const { return m_handle; }
    const std::shared_ptr<AsyncOperation>& GetAsync() const { return m_async; }
    // The nested routine, handed over to whoever runs it.
    std::unique_ptr<Routine> TakeNested() { return std::move(m_nested); }

private:
    explicit Wait(Kind k) : m_kind(k) {}
    Kind m_kind = Kind::NextFrame;
    float m_seconds = 0;
    std::function<bool()> m_condition;
    RoutineHandle m_handle;
    std::shared_ptr<AsyncOperation> m_async;
    std::unique_ptr<Routine> m_nested;
};

// A routine: a coroutine that yields wait instructions.
//
//   Routine Blink(Node* n) {
//       for (;;) { n->SetActive(!n->ActiveSelf()); co_yield Wait::Seconds(0.5f); }
//   }
//
// The engine runs routines that a component starts; another routine can also
// drive one by hand, a step at a time, with MoveNext and Current.
class Routine {
public:
    struct promise_type {
        Wait current;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait w) {
            current = std::move(w);
            return {};
        }
        std::suspend_always yield_value(Routine r);
        std::suspend_always yield_value(std::nullptr_t) {
            current = Wait::Frame();
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs the routine up to its next wait. False once it has ended (or it is empty).
    bool MoveNext();
    // The wait the routine last yielded.
    Wait& Current();
    Wait TakeCurrent() { return std::move(Current()); }
    bool IsDone() const { return !m_handle || m_handle.done(); }
    bool IsValid() const { return static_cast<bool>(m_handle); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    std::coroutine_handle<promise_type> m_handle;
};

}  // namespace engine
