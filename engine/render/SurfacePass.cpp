/*
 * Draws the scene's meshes for one camera at a time, choosing shader and GL state by material
 * type. After Init, SetLight runs once the frame's shadow map is settled, since it copies the
 * shadow matrix and strength. Each camera then needs Prepare, DrawOpaque and DrawTransparent in
 * that order. Prepare fills one shared batch list, opaque batches first and transparent ones
 * after, and m_opaqueBatches marks the border between them. The next Prepare replaces that list,
 * so both draws must be done by then.
 */
#include "engine/render/SurfacePass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/GlState.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The sky gradient's colours are bright; as light they are scaled to sit beside the sun.
constexpr float SKY_AMBIENT_SCALE = 0.55f;

// Uses the same 2.2 exponent as ToLinear in the surface shader, so light and surface colours meet
// in one space: 0.5 becomes about 0.22. Negative channels count as 0, since pow of a negative base
// with this exponent is NaN. Alpha is dropped.
Vector3 Linear(Color c) {
    auto f = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
    return {f(c.r), f(c.g), f(c.b)};
}

}  // namespace

SurfacePass::SurfacePass(InstanceBatches& instances) : m_instances(instances) {}

SurfacePass::~SurfacePass() = default;

bool SurfacePass::Init() {
    m_lit = Shader::Compile("lit", ShaderLibrary::SurfaceVertex(), ShaderLibrary::SurfaceFragment(), "LIT");
    m_transparent = Shader::Compile("transparent", ShaderLibrary::SurfaceVertex(),
                                    ShaderLibrary::SurfaceFragment(), "LIT\nTRANSPARENT");
    m_unlit =
        Shader::Compile("unlit", ShaderLibrary::SurfaceVertex(), ShaderLibrary::SurfaceFragment(), "UNLIT");
    m_water =
        Shader::Compile("water", ShaderLibrary::SurfaceVertex(), ShaderLibrary::SurfaceFragment(), "WATER");
    if (!m_lit || !m_transparent || !m_unlit || !m_water) return false;
    // Sampler uniforms are kept by the program, so setting them once is enough. The shadow sampler
    // needs a unit of its own, because GL refuses to draw when samplers of different types share
    // one.
    for (Shader* s : {m_lit.get(), m_transparent.get(), m_unlit.get(), m_water.get()}) {
        s->Set("uMainTex", 0);
        s->Set("uShadowMap", 1);
        s->Set("uNormalMap", 2);
    }
    return true;
}

// Without a sun the light colour is black and only ambient, reflections and emission remain. The
// values hold for every camera drawn until the next call.
void SurfacePass::SetLight(const Light* sun, const Vector3& lightDir, const ShadowPass& shadows, float time) {
    Vector3 lightColor = sun ? Linear(sun->GetColor()) * sun->GetIntensity() : Vector3::Zero();
    Vector3 ambSky, ambEq, ambGround;
    if (RenderSettings::GetAmbientMode() == AmbientMode::Sky) {
        // The ambient intensity applies in Sky mode only; the other branch takes the ambient
        // colour unscaled.
        float k = RenderSettings::GetAmbientIntensity() * SKY_AMBIENT_SCALE;
        ambSky = Linear(RenderSettings::GetSkyColor()) * k;
        ambEq = Linear(RenderSettings::GetEquatorColor()) * k;
        ambGround = Linear(RenderSettings::GetGroundColor()) * k;
    } else {
        ambSky = ambEq = ambGround = Linear(RenderSettings::GetAmbientColor());
    }
    // What polished surfaces reflect: the sky gradient pulled toward white, as a bright studio would look.
    auto studio = [](Vector3 c, float towardWhite, float gain) {
        return Vector3::LerpUnclamped(c, Vector3(1, 1, 1), towardWhite) * gain;
    };
    // A linear sky channel of 0.2 moves 70% of the way to 1, giving 0.76, and the gain raises it
    // to 0.95.
    Vector3 envSky = studio(Linear(RenderSettings::GetSkyColor()), 0.7f, 1.25f);
    Vector3 envEq = studio(Linear(RenderSettings::GetEquatorColor()), 0.6f, 1.1f);
    Vector3 envGround = studio(Linear(RenderSettings::GetGroundColor()), 0.0f, 0.45f);
    // In Flat mode reflections follow the ambient colour too; the three factors leave a slight
    // gradient so metal does not look uniform.
    if (RenderSettings::GetAmbientMode() == AmbientMode::Flat) {
        Vector3 flat = Linear(RenderSettings::GetAmbientColor());
        envSky = flat * 1.6f, envEq = flat * 2.0f, envGround = flat * 0.8f;
    }
    // The unlit shader is left out because its branch reads no light, shadow or time value.
    for (Shader* s : {m_lit.get(), m_transparent.get(), m_water.get()}) {
        s->Set("uLightDir", lightDir);
        s->Set("uLightColor", lightColor);
        s->Set("uAmbientSky", ambSky);
        s->Set("uAmbientEquator", ambEq);
        s->Set("uAmbientGround", ambGround);
        s->Set("uEnvSky", envSky);
        s->Set("uEnvEquator", envEq);
        s->Set("uEnvGround", envGround);
        s->Set("uShadowMatrix", shadows.ShadowMatrix());
        s->Set("uShadowTexel", 1.0f / ShadowPass::MAP_SIZE);
        s->Set("uShadowWorldTexel", shadows.WorldTexel());
        s->Set("uTime", time);
    }
    GlState::BindTexture(1, shadows.Map());
    // A strength of 0 makes the shader skip the map, which matters because the matrix set above
    // may belong to an earlier frame.
    m_shadowStrength = shadows.HasShadows() ? shadows.Strength() : 0.0f;
}

void SurfacePass::Prepare(const CameraView& view, const std::vector<MeshRenderer*>& renderers) {
    m_instances.Clear();
    m_sorted.clear();
    for (const MeshRenderer* r : renderers) {
        const Material* mat = r->GetSharedMaterial().get();
        if (!mat || !view.camera.SeesLayer(r->GetNode()->GetLayer())) continue;
        Vector3 c;
        float rad;
        if (!r->WorldBoundingSphere(c, rad) || !view.frustum.SeesSphere(c, rad)) continue;
        if (mat->IsTransparent()) {
            // Depth is measured along the view direction, not as distance: a centre 10 ahead and 5
            // to the side counts as 10.
            m_sorted.push_back({r, Vector3::Dot(c - view.eye, view.forward)});
            continue;
        }
        m_instances.Add(*r, r->GetMesh().get(), mat, r->GetReceiveShadows());
    }
    // Batches with the same material type and material end up side by side, so shader and state
    // change less often. The depth buffer makes the order of opaque draws irrelevant to the
    // picture.
    m_instances.SortBatches([](const InstanceBatch& a, const InstanceBatch& b) {
        if (a.material->GetType() != b.material->GetType())
            return a.material->GetType() < b.material->GetType();
        return a.material->Id() < b.material->Id();
    });
    m_instances.LayOut();
    // Must be read before SortTransparent appends its batches, or those would be drawn as opaque
    // ones.
    m_opaqueBatches = m_instances.Batches().size();
    SortTransparent();
    if (!m_instances.IsEmpty()) m_instances.Upload();
}

// Orders by render queue first, then far to near, as blending needs. Queue 1 at depths 5 and 9
// with queue 2 at depth 20 gives 9, 5, 20. The stable sort keeps ties in renderer order, so equal
// depths do not swap from frame to frame.
void SurfacePass::SortTransparent() {
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const Sorted& a, const Sorted& b) {
        int qa = a.renderer->GetSharedMaterial()->GetRenderQueue(),
            qb = b.renderer->GetSharedMaterial()->GetRenderQueue();
        if (qa != qb) return qa < qb;
        return a.depth > b.depth;
    });
    for (const Sorted& s : m_sorted)
        m_instances.Append(*s.renderer, m_opaqueBatches);
}

void SurfacePass::DrawOpaque(const CameraView& view, RenderStats& stats) {
    GlState::SetDepth(true, true);
    const auto& batches = m_instances.Batches();
    for (size_t i = 0; i < m_opaqueBatches; ++i)
        DrawBatch(view, batches[i], stats);
}

// Belongs after DrawOpaque, whose depth values hide the transparent surfaces that lie behind solid
// ones.
void SurfacePass::DrawTransparent(const CameraView& view, RenderStats& stats) {
    const auto& batches = m_instances.Batches();
    for (size_t i = m_opaqueBatches; i < batches.size(); ++i)
        DrawBatch(view, batches[i], stats);
}

void SurfacePass::DrawBatch(const CameraView& view, const InstanceBatch& b, RenderStats& stats) {
    const Material& mat = *b.material;
    Shader* shader = m_lit.get();
    BlendMode blend = BlendMode::Opaque;
    // Blended types turn this off, so a transparent surface does not block others drawn after it.
    bool depthWrite = true;
    switch (mat.GetType()) {
        case MaterialType::Lit:
            break;
        case MaterialType::Unlit:
            shader = m_unlit.get();
            break;
        case MaterialType::Transparent:
            shader = m_transparent.get(), blend = BlendMode::Alpha, depthWrite = false;
            break;
        case MaterialType::Additive:
            shader = m_unlit.get(), blend = BlendMode::Additive, depthWrite = false;
            break;
        case MaterialType::Water:
            shader = m_water.get(), blend = BlendMode::Alpha, depthWrite = false;
            break;
    }
    GlState::SetBlend(blend);
    GlState::SetDepth(true, depthWrite);
    GlState::SetCull(mat.IsDoubleSided() ? CullMode::None : CullMode::Back);
    shader->Use();
    shader->Set("uViewProj", view.viewProjection);
    shader->Set("uCameraPos", view.eye);
    shader->Set("uColor", mat.GetColor());
    Vector2 scale = mat.GetMainTextureScale(), offset = mat.GetMainTextureOffset();
    shader->Set("uUVTransform", Vector4(scale.x, scale.y, offset.x, offset.y));
    Color e = mat.GetEmission();
    // Passed unconverted: the standard lit branch makes emission linear itself and the unlit one
    // adds it as it is, so converting here would apply the curve twice.
    shader->Set("uEmission", Vector3(e.r, e.g, e.b));
    shader->Set("uMetallic", mat.GetMetallic());
    shader->Set("uSmoothness", mat.GetSmoothness());
    shader->Set("uShadowStrength", b.receiveShadows ? m_shadowStrength : 0.0f);
    const auto& tex = mat.GetMainTexture() ? mat.GetMainTexture() : Texture::White();
    // A texture that fails to bind falls back to white, which leaves uColor unchanged when
    // multiplied.
    if (!tex->Bind(0)) Texture::White()->Bind(0);
    const auto& normals = mat.GetNormalMap();
    // The order matters: Bind comes last, so unit 2 is touched only when there is a map with a
    // positive strength. If it fails, the strength goes to 0 and the shader keeps the mesh normal.
    bool relief = normals && mat.GetNormalStrength() > 0 && normals->Bind(2);
    shader->Set("uNormalStrength", relief ? mat.GetNormalStrength() : 0.0f);
    // Replaces the normal map an earlier batch may have left on the unit.
    if (!relief) Texture::White()->Bind(2);
    m_instances.Draw(b, stats);
    stats.instances += static_cast<int>(b.count);
}

}  // namespace engine
