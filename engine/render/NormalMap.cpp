/*
 * Turns a height map into tangent-space normals packed as colours, and unpacks a texel back into a
 * unit vector.
 */
#include "engine/render/NormalMap.h"

#include <algorithm>

namespace engine {

Image NormalMap::FromHeight(const Image& height, float depth) {
    const int w = height.Width(), h = height.Height();
    Image out(w, h, Color(0.5f, 0.5f, 1, 1));
    auto at = [&](int x, int y) {
        return height.GetPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)).r * depth;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Central differences; a row further down is a step toward lower v.
            float dhdu = (at(x + 1, y) - at(x - 1, y)) * 0.5f;
            float dhdv = (at(x, y - 1) - at(x, y + 1)) * 0.5f;
            // A slope of 1 along u gives (-1, 0, 1), normalised to about (-0.71, 0, 0.71) and
            // stored as red 0.15, green 0.5, blue 0.85.
            Vector3 n = Vector3(-dhdu, -dhdv, 1).Normalized();
            out.SetPixel(x, y, Color(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1));
        }
    return out;
}

Vector3 NormalMap::Decode(Color texel) {
    Vector3 n(texel.r * 2 - 1, texel.g * 2 - 1, texel.b * 2 - 1);
    Vector3 unit = n.Normalized();
    // A mid-grey texel has no direction to normalise, so it falls back to the flat normal.
    return unit.SqrMagnitude() > 0.5f ? unit : Vector3(0, 0, 1);
}

}  // namespace engine
