#pragma once
#include "engine/math/Vector3.h"
#include "engine/render/Image.h"

namespace engine {

// Bakes tangent-space normal maps (x along u, y along v, z out of the surface, each mapped from -1..1
// to 0..255) for Material::SetNormalMap.
class NormalMap {
public:
    // From a height map whose red channel is the height, 0 low to 1 high (image rows run down, v up).
    // `depth` is how many texels tall a height of 1 stands: larger gives steeper slopes. Edges clamp.
    static Image FromHeight(const Image& height, float depth);
    // The unit normal an encoded texel stands for.
    static Vector3 Decode(Color texel);
};

}  // namespace engine
