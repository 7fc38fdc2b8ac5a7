#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class InstanceBatches;
class Light;
class MeshRenderer;
class Shader;

// The sun's shadow map: the shadow casters inside the sun's square around its
// shadow centre, drawn depth only, each mesh (or its shadow proxy) as one
// instanced draw. Additive and water surfaces cast none. A frame whose
// cameras all look elsewhere (only cameras rendering far-off models into
// textures) draws no map.
class ShadowPass {
public:
    static constexpr int MAP_SIZE = 2048;

    explicit ShadowPass(InstanceBatches& instances) : m_instances(instances) {}
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // False (one log line) when the map cannot be made.
    bool Init();
    // Draws this frame's map; without a sun that casts shadows, or without a camera that sees the
    // shadowed square, there is none this frame.
    void Draw(const Light* sun, const Vector3& lightDirection, const std::vector<MeshRenderer*>& renderers,
              const std::vector<Camera*>& cameras, RenderStats& stats);

    bool HasShadows() const { return m_shadows; }
    // From world to the map's clip space, as of the last frame that had shadows.
    const Matrix4x4& ShadowMatrix() const { return m_matrix; }
    float Strength() const { return m_strength; }
    // One texel of the map in world units, for the lit shaders' bias.
    float WorldTexel() const { return m_worldTexel; }
    // The depth texture; it always exists, so the lit shaders' sampler always has one.
    uint32_t Map() const { return m_map; }

private:
    InstanceBatches& m_instances;
    std::unique_ptr<Shader> m_shader;
    uint32_t m_fbo = 0, m_map = 0;
    uint32_t m_context = 0;
    bool m_shadows = false;
    Matrix4x4 m_matrix;
    float m_strength = 0;
    float m_worldTexel = 0;
};

}  // namespace engine
