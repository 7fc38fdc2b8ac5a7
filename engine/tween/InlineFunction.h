#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 48>
class InlineFunction;

// A move-only callable holder that keeps callables of up to `Capacity` bytes
// inside itself, so that tweens and animations made every frame do not reach
// the heap. Larger callables still work; they are placed on the heap once.
template <typename R, typename... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return m_ops != nullptr; }
    R operator()(Args... args) const { return m_ops->invoke(Storage(), std::forward<Args>(args)...); }
    void Reset() {
        if (m_ops) m_ops->destroy(Storage());
        m_ops = nullptr;
    }
    // True when the callable lives inside this object (no heap block).
    bool IsInline() const { return !m_ops || m_ops->isInline; }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from);  // move-constructs into `to`, destroys `from`
        void (*destroy)(void*);
        bool isInline;
    };

    template <typename F>
    static constexpr bool FITS =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <typename F>
    static const Ops* InlineOps() {
        static const Ops ops{[](void* s, Args&&... a) -> R {
                                 return std::invoke(*static_cast<F*>(s), std::forward<Args>(a)...);
                             },
                             [](void* to, void* from) {
                                 ::new (to) F(std::move(*static_cast<F*>(from)));
                                 static_cast<F*>(from)->~F();
                             },
                             [](void* s) { static_cast<F*>(s)->~F(); }, true};
        return &ops;
    }
    template <typename F>
    static const Ops* HeapOps() {
        static const Ops ops{[](void* s, Args&&... a) -> R {
                                 return std::invoke(**static_cast<F**>(s), std::forward<Args>(a)...);
                             },
                             [](void* to, void* from) { *static_cast<F**>(to) = *static_cast<F**>(from); },
                             [](void* s) { delete *static_cast<F**>(s); }, false};
        return &ops;
    }

    template <typename F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;  // a null function pointer makes an empty function
        }
        if constexpr (FITS<D>) {
            ::new (Storage()) D(std::forward<F>(f));
            m_ops = InlineOps<D>();
        } else {
            *static_cast<D**>(Storage()) = new D(std::forward<F>(f));
            m_ops = HeapOps<D>();
        }
    }
    void MoveFrom(InlineFunction& o) {
        if (!o.m_ops) return;
        o.m_ops->move(Storage(), o.Storage());
        m_ops = o.m_ops;
        o.m_ops = nullptr;
    }
    void* Storage() const { return const_cast<unsigned char*>(m_storage); }

    const Ops* m_ops = nullptr;  // first, so that a test for emptiness reads the object's first bytes
    alignas(std::max_align_t) unsigned char m_storage[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
};

}  // namespace engine
