/*
 * Draws the particles one camera sees, with one instanced draw per system. Draw runs three steps
 * in order: Collect flattens the visible systems into one float array and notes each system's
 * range, Upload copies that array into a single buffer, and a loop then draws range after range.
 * The array, the ranges and the sort list are members that are refilled on every Draw, so nothing
 * in them outlives a camera. Init has to succeed first, since Draw uses the shader and quad it
 * makes without checking them.
 */
#include "engine/render/ParticlePass.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Position and size fill the first four floats, colour the next four and rotation the last.
// Collect's insert and the sizes and offsets in Draw must change together with this number.
constexpr int PARTICLE_FLOATS = 9;  // position, size, colour, rotation
}  // namespace

ParticlePass::~ParticlePass() {
    using K = GpuContext::Kind;
    for (GLuint b : {m_vbo, m_quadVbo, m_quadIbo})
        GpuContext::DeleteLater(K::Buffer, b, m_context);
    GpuContext::DeleteLater(K::VertexArray, m_quadVao, m_context);
}

// Needs a current GL context. A shader that fails to compile returns before any buffer is made.
bool ParticlePass::Init() {
    m_context = GpuContext::Current();
    m_shader =
        Shader::Compile("particle", ShaderLibrary::ParticleVertex(), ShaderLibrary::ParticleFragment());
    if (!m_shader) return false;
    m_shader->Set("uMainTex", 0);
    glGenBuffers(1, &m_vbo);
    // The quad: four corners around the centre.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &m_quadVao);
    glGenBuffers(1, &m_quadVbo);
    glGenBuffers(1, &m_quadIbo);
    GlState::BindVertexArray(m_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The vertex array records the element buffer binding, so this must happen while m_quadVao is
    // bound; Draw then gets the indices with the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    return true;
}

void ParticlePass::Collect(const CameraView& view) {
    m_particles.clear();
    m_ranges.clear();
    for (const ParticleSystem* ps : ParticleSystem::AllEnabled()) {
        if (ps->ParticleCount() == 0 || !view.camera.SeesLayer(ps->GetNode()->GetLayer())) continue;
        // Counted in particles, not floats: after a system of 100 particles the array holds 900
        // floats and the next range starts at 100.
        size_t first = m_particles.size() / PARTICLE_FLOATS;
        const auto& list = ps->Particles();
        m_order.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            Vector3 p = ps->WorldPosition(list[i]);
            // Depth is the distance along the view direction, not the straight distance to the
            // eye.
            m_order.push_back({Vector3::Dot(p - view.eye, view.forward), i});
        }
        // Sorting stays inside one system; the systems themselves are drawn in registry order.
        if (ps->Settings().blend == ParticleBlend::Alpha)
            std::sort(m_order.begin(), m_order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [depth, i] : m_order) {
            const Particle& p = list[i];
            Vector3 pos = ps->WorldPosition(p);
            Color c = ps->CurrentColor(p);
            m_particles.insert(m_particles.end(), {pos.x, pos.y, pos.z, ps->CurrentSize(p), c.r, c.g, c.b,
                                                   c.a, -p.rotation * Mathf::DEG2RAD});
        }
        m_ranges.push_back({ps, first, list.size()});
    }
}

void ParticlePass::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    size_t bytes = m_particles.size() * sizeof(float);
    // Capacity is in bytes and never shrinks. 500 particles need 18000 bytes and reserve 27000, so
    // small growth later keeps the same size.
    if (bytes > m_capacity) m_capacity = std::max(bytes + bytes / 2, size_t(16 * 1024));
    // Passing null gives the buffer new storage, so the driver need not wait for earlier draws
    // that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, m_capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_particles.data());
}

void ParticlePass::Draw(const CameraView& view, RenderStats& stats) {
    Collect(view);
    if (m_ranges.empty()) return;
    Upload();
    const Node* camNode = view.camera.GetNode();
    m_shader->Use();
    m_shader->Set("uViewProj", view.viewProjection);
    m_shader->Set("uCameraRight", camNode->Right());
    m_shader->Set("uCameraUp", camNode->Up());
    GlState::SetDepth(true, false);
    GlState::SetCull(CullMode::None);
    GlState::BindVertexArray(m_quadVao);
    for (const Range& r : m_ranges) {
        GlState::SetBlend(r.system->Settings().blend == ParticleBlend::Additive ? BlendMode::Additive
                                                                                : BlendMode::Alpha);
        const auto& tex =
            r.system->Settings().texture ? r.system->Settings().texture : ParticleSystem::DefaultTexture();
        if (!tex->Bind(0)) Texture::White()->Bind(0);
        GlState::BindVertexArray(m_quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        const size_t stride = PARTICLE_FLOATS * sizeof(float);
        // The instanced call takes no first instance, so the attribute pointers are moved to each
        // range instead. For first = 100 the base is 3600 bytes, with colour at 3616 and rotation
        // at 3632.
        const size_t base = r.first * stride;
        const int sizes[3] = {4, 4, 1};
        const size_t offsets[3] = {0, 4, 8};
        for (int a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(3 + a);
            glVertexAttribPointer(3 + a, sizes[a], GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                  reinterpret_cast<void*>(base + offsets[a] * sizeof(float)));
            // A divisor of 1 advances these attributes once per quad, while the corner in
            // attribute 0 advances per vertex.
            glVertexAttribDivisor(3 + a, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(r.count));
        ++stats.drawCalls;
        stats.triangles += 2 * static_cast<int64_t>(r.count);
        stats.particles += static_cast<int>(r.count);
    }
}

}  // namespace engine
