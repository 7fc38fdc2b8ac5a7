#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// What a tween animates, as a key for "kill every tween of this": an engine
// object (by slot and generation, so a key never names a later object in the
// same slot) or any other address. The zero key names nothing.
struct TweenTarget {
    uint64_t key = 0;

    constexpr TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object) {
        if (object) key = OBJECT_TAG | (uint64_t(object->Slot()) << 32) | object->Generation();
    }
    TweenTarget(const void* address) : key(reinterpret_cast<uintptr_t>(address)) {}
    template <typename T>
    TweenTarget(const Ref<T>& ref) {
        if (ref.RawGeneration() != 0)
            key = OBJECT_TAG | (uint64_t(ref.RawSlot()) << 32) | ref.RawGeneration();
    }

    bool IsSet() const { return key != 0; }
    bool operator==(const TweenTarget&) const = default;

private:
    // Addresses of user space never have the top bit set, so object keys cannot meet them.
    static constexpr uint64_t OBJECT_TAG = uint64_t(1) << 63;
};

}  // namespace engine
