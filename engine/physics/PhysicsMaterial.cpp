/*
 * Blends one surface value of two touching colliders into the single number their contact uses.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace engine {

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    // The larger enum value decides: Average with Multiply multiplies, so 0.5 and 0.4 give 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
