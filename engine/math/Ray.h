#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A half-line: an origin and a unit direction. Cameras make them from screen
// points; physics casts them.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, -1};

    constexpr Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
