/*
 * Renders the depth of shadow casters as seen from the sun and keeps the matrix, strength and
 * texel size that SurfacePass::SetLight reads afterwards. Init must succeed once before Draw,
 * which uses its shader and framebuffer. Draw refills the InstanceBatches it was given, so
 * whatever was laid out there before is lost.
 */
#include "engine/render/ShadowPass.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

// GL names mean something only in the context that made them, so the recorded context goes along
// with each one.
ShadowPass::~ShadowPass() {
    GpuContext::DeleteLater(GpuContext::Kind::Texture, m_map, m_context);
    GpuContext::DeleteLater(GpuContext::Kind::Framebuffer, m_fbo, m_context);
}

bool ShadowPass::Init() {
    m_context = GpuContext::Current();
    m_shader = Shader::Compile("shadow", ShaderLibrary::ShadowVertex(), ShaderLibrary::ShadowFragment());
    if (!m_shader) return false;
    glGenTextures(1, &m_map);
    // Unit 1 is also the unit SurfacePass assigns to uShadowMap.
    GlState::BindTexture(1, m_map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, MAP_SIZE, MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The lit shader's 3 by 3 lookup can step past the border; clamping keeps it from wrapping to
    // the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of "reference <= stored depth" instead of the depth, as
    // sampler2DShadow requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_fbo);
    GlState::BindFramebuffer(m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_map, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("cannot make the shadow map");
        return false;
    }
    return true;
}

void ShadowPass::Draw(const Light* sun, const Vector3& lightDir, const std::vector<MeshRenderer*>& renderers,
                      const std::vector<Camera*>& cameras, RenderStats& stats) {
    // Cleared first and set only at the end, so each early return means no shadows, even though
    // the older matrix remains.
    m_shadows = false;
    if (!sun || !sun->GetShadows() || !(sun->GetIntensity() > 0 && sun->GetShadowStrength() > 0)) return;
    float extent = sun->GetShadowExtent();
    // The depth range is at least 30: extent 5 gives 30, extent 10 gives 40.
    float range = std::max(extent * 4, 30.0f);
    Vector3 centre = sun->GetShadowCenter();
    // With a nearly vertical light the usual up vector would be almost parallel to the view
    // direction and LookAt would degenerate.
    Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3(0, 0, -1) : Vector3(0, 1, 0);
    Matrix4x4 view = Matrix4x4::LookAt(centre - lightDir * (range * 0.5f), centre, up);
    Matrix4x4 viewProj = Matrix4x4::Ortho(-extent, extent, -extent, extent, 0.01f, range) * view;
    Frustum frustum(viewProj);
    // The map's box is centred on the shadow centre: half its square's diagonal across, half its depth along.
    float boxRadius = std::sqrt(2 * extent * extent + range * range * 0.25f);
    // With extent 10 and range 40 the radius is sqrt(200 + 400), about 24.5.
    bool seen = false;
    for (const Camera* camera : cameras)
        if (camera && Frustum(camera->ViewProjectionMatrix()).SeesSphere(centre, boxRadius)) seen = true;
    if (!seen) return;

    m_instances.Clear();
    for (const MeshRenderer* r : renderers) {
        const Material* mat = r->GetSharedMaterial().get();
        if (!r->GetCastShadows() || !mat || mat->GetType() == MaterialType::Additive ||
            mat->GetType() == MaterialType::Water)
            continue;
        Vector3 c;
        float rad;
        if (!r->WorldBoundingSphere(c, rad) || !frustum.SeesSphere(c, rad)) continue;
        // The null material and constant flag keep differences in material out of the batching, as
        // depth does not depend on them.
        m_instances.Add(*r, r->ShadowMesh(), nullptr, false);
    }
    m_instances.LayOut();

    GlState::BindFramebuffer(m_fbo);
    GlState::SetViewport(0, 0, MAP_SIZE, MAP_SIZE);
    GlState::SetDepth(true, true);
    GlState::SetColorWrite(false);
    GlState::SetBlend(BlendMode::Opaque);
    GlState::SetCull(CullMode::None);
    // Runs even without casters, or the last map's shadows would remain. Depth writes must already
    // be on, because glClear obeys the depth mask.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!m_instances.IsEmpty()) {
        m_instances.Upload();
        m_shader->Use();
        m_shader->Set("uViewProj", viewProj);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths away from the light, more on slopes, so that surfaces do not shadow
        // themselves.
        glPolygonOffset(1.5f, 3.0f);
        for (const InstanceBatch& b : m_instances.Batches()) {
            int callsBefore = stats.drawCalls;
            int64_t trianglesBefore = stats.triangles;
            m_instances.Draw(b, stats);
            stats.shadowDrawCalls += stats.drawCalls - callsBefore;
            stats.shadowTriangles += stats.triangles - trianglesBefore;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Later passes would draw no colour if this stayed off.
    GlState::SetColorWrite(true);
    m_matrix = viewProj;
    m_strength = sun->GetShadowStrength();
    m_worldTexel = 2 * extent / MAP_SIZE;
    m_shadows = true;
}

}  // namespace engine
