#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/RenderStats.h"

namespace engine {

struct CameraView;
struct InstanceBatch;
class InstanceBatches;
class Light;
class MeshRenderer;
class Shader;
class ShadowPass;

// The meshes a camera sees. Opaque ones go in batches of one material and one
// mesh, ordered by material type and then material; transparent ones (alpha,
// additive, water) follow far to near within their render queue, neighbours
// of one material and mesh merged into one draw.
class SurfacePass {
public:
    explicit SurfacePass(InstanceBatches& instances);
    ~SurfacePass();
    SurfacePass(const SurfacePass&) = delete;
    SurfacePass& operator=(const SurfacePass&) = delete;

    bool Init();
    // The sun, the ambient light and the shadow map that every camera of the frame shares.
    void SetLight(const Light* sun, const Vector3& lightDirection, const ShadowPass& shadows, float time);
    // Culls for the camera, batches what it sees (opaque first) and uploads the instances.
    void Prepare(const CameraView& view, const std::vector<MeshRenderer*>& renderers);
    void DrawOpaque(const CameraView& view, RenderStats& stats);
    void DrawTransparent(const CameraView& view, RenderStats& stats);

private:
    struct Sorted {
        const MeshRenderer* renderer;
        float depth;  // along the view
    };
    void SortTransparent();
    void DrawBatch(const CameraView& view, const InstanceBatch& batch, RenderStats& stats);

    InstanceBatches& m_instances;
    std::unique_ptr<Shader> m_lit, m_transparent, m_unlit, m_water;
    std::vector<Sorted> m_sorted;
    size_t m_opaqueBatches = 0;
    float m_shadowStrength = 0;  // 0 in a frame without shadows
};

}  // namespace engine
