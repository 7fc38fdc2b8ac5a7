#pragma once
#include <cstdint>

namespace engine {

// What one frame cost the GPU. Draw calls and triangles count every pass (the
// shadow map too); instances count objects drawn by cameras.
struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int64_t triangles = 0;
    // Of those triangles, the ones drawn into the shadow map.
    int64_t shadowTriangles = 0;
    int instances = 0;
    int particles = 0;
    int cameras = 0;
    // Of those cameras, the ones that drew into a render texture rather than the frame.
    int textureCameras = 0;
};

}  // namespace engine
