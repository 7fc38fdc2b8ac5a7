#pragma once
#include <concepts>
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to an engine object: slot and generation. Reads as null once
// the object is destroyed. Cheap to copy; safe to keep across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_slot = object->Slot();
            m_generation = object->Generation();
        }
    }
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other)
        : m_slot(other.RawSlot()), m_generation(other.RawGeneration()) {}

    T* Get() const {
        if (m_generation == 0) return nullptr;
        return static_cast<T*>(Object::Lookup(m_slot, m_generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { m_slot = 0, m_generation = 0; }

    bool operator==(const Ref& o) const { return m_slot == o.m_slot && m_generation == o.m_generation; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    uint32_t RawSlot() const { return m_slot; }
    uint32_t RawGeneration() const { return m_generation; }

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;  // 0 never names a live object
};

// Downcast of a Ref to a more derived kind, null when the object is not of that kind.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t(r.RawSlot()) << 32) | r.RawGeneration());
    }
};
