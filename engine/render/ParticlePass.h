#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderStats.h"

namespace engine {

struct CameraView;
class ParticleSystem;
class Shader;

// The particle systems a camera sees, each as one instanced draw of camera-
// facing quads; alpha-blended systems sort their particles far to near,
// additive ones need no order.
class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Init();
    void Draw(const CameraView& view, RenderStats& stats);

private:
    struct Range {
        const ParticleSystem* system;
        size_t first, count;
    };
    void Collect(const CameraView& view);
    void Upload();

    std::unique_ptr<Shader> m_shader;
    uint32_t m_vbo = 0;
    size_t m_capacity = 0;
    uint32_t m_quadVao = 0, m_quadVbo = 0, m_quadIbo = 0;
    uint32_t m_context = 0;
    // Per camera, kept to spare allocations.
    std::vector<float> m_particles;
    std::vector<Range> m_ranges;
    std::vector<std::pair<float, size_t>> m_order;
};

}  // namespace engine
