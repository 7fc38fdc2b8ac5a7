#pragma once
#include <cstdint>

namespace engine {

// A count that grows whenever a UI component is made or destroyed, so that
// what the UI remembers about which components a node carries (looked up
// with dynamic casts, which are slow) can tell when it has gone stale.
class UIEpoch {
public:
    static uint64_t Current() { return Value(); }
    static void Bump() { ++Value(); }

private:
    static uint64_t& Value() {
        static uint64_t epoch = 1;
        return epoch;
    }
};

}  // namespace engine
