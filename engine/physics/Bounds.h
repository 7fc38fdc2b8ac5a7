/*
 * Stores a box as centre and half-sizes, which lets the containment and overlap tests compare one
 * distance per axis. Corner form is derived when needed and turned back through FromMinMax.
 * Touching faces count as inside or overlapping.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space: a centre and half-sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the half-sizes that are stored: size 2 gives extents of 1.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    bool Contains(const Vector3& p) const {
        return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y &&
               std::fabs(p.z - center.z) <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    // Only grows the box. Centre 0 with size 2 on each axis, given (3, 0, 0), spans -1 to 3 in x,
    // so the centre moves to x = 1 with extent 2.
    void Encapsulate(const Vector3& p) {
        Vector3 lo = Min(), hi = Max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
