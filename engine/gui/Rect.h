/*
 * Provides the rectangle arithmetic shared by layout, culling and drawing. The far edges are
 * computed from the corner and size, so changing x or y moves the rectangle without resizing it.
 */
#pragma once
#include <algorithm>

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // The corners are not put in order: a maximum below its minimum gives a negative size.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border between two adjoining rectangles is
    // in both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
    }
    // Shares some area with `o` (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    // Rectangles that lie apart give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
    // yield x 20, width 0.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    // Compares the floats exactly, with no tolerance.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
