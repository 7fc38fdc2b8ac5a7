#pragma once
#include <memory>
#include <string>

#include "engine/gui/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/ui/UIDrawList.h"

namespace engine {

// A picture for UI images: a region of a texture (usually the UI atlas),
// its size in pixels and, for nine-slice drawing, the widths of its borders
// in pixels (left, bottom, right, top) that keep their size when the image
// stretches.
struct Sprite {
    std::string name;
    UITextureRef texture;
    // The region as the renderer samples it: u0, v0 at the top-left pixel's corner.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Vector2 size;
    Vector4 border;
    // Pixels of the picture per canvas unit at nine-slice borders and native size.
    float pixelsPerUnit = 1;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    float Aspect() const { return size.y > 0 ? size.x / size.y : 1.0f; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
