#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;

// The camera being drawn, as the passes of its picture read it.
struct CameraView {
    const Camera& camera;
    Matrix4x4 viewProjection;
    Frustum frustum;
    Vector3 eye;
    Vector3 forward;
};

}  // namespace engine
