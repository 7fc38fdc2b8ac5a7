#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

Renderer* g_current = nullptr;
constexpr int SHADOW_MAP_SIZE = 2048;
constexpr int INSTANCE_FLOATS = 16;
constexpr int PARTICLE_FLOATS = 9;
// The sky gradient's colours are bright; as light they are scaled to sit beside the sun.
constexpr float SKY_AMBIENT_SCALE = 0.55f;

Vector3 Linear(Color c) {
    auto f = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
    return {f(c.r), f(c.g), f(c.b)};
}
Vector3 Display(Color c) {
    return {c.r, c.g, c.b};
}

struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a view-projection's frustum, pointing inward.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    auto row = [&](int r) { return Vector4(m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vector4 p[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
                    {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
                    {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
                    {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
                    {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
                    {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
    for (int i = 0; i < 6; ++i) {
        Vector3 n(p[i].x, p[i].y, p[i].z);
        float len = n.Magnitude();
        out[i] = len > 0 ? Plane{n / len, p[i].w / len} : Plane{{0, 0, 0}, 1};
    }
}

bool SphereVisible(const Plane planes[6], const Vector3& c, float r) {
    for (int i = 0; i < 6; ++i)
        if (Vector3::Dot(planes[i].n, c) + planes[i].d < -r) return false;
    return true;
}

// The world bounding sphere of a renderer.
bool WorldSphere(const MeshRenderer& r, Vector3& centre, float& radius) {
    const Mesh* mesh = r.GetMesh().get();
    if (!mesh) return false;
    const Matrix4x4& m = r.GetNode()->LocalToWorld();
    centre = m.MultiplyPoint3x4(mesh->BoundsCenter());
    float sx = Vector3(m.m[0], m.m[1], m.m[2]).Magnitude();
    float sy = Vector3(m.m[4], m.m[5], m.m[6]).Magnitude();
    float sz = Vector3(m.m[8], m.m[9], m.m[10]).Magnitude();
    radius = mesh->BoundingRadius() * std::max({sx, sy, sz});
    return true;
}

const Mesh* ShadowMesh(const MeshRenderer& r) {
    const Mesh* mesh = r.GetMesh().get();
    return mesh && mesh->GetShadowProxy() ? mesh->GetShadowProxy().get() : mesh;
}

struct Batch {
    const Mesh* mesh;
    const Material* material;
    bool receiveShadows;
    size_t first;  // in instances of the pass's buffer
    size_t count;
};

struct Key {
    uint64_t material;
    const Mesh* mesh;
    bool receive;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<uint64_t>()(k.material) ^ (std::hash<const void*>()(k.mesh) * 31) ^
               (k.receive ? 0x9e37 : 0);
    }
};

}  // namespace

struct Renderer::Gpu {
    std::unique_ptr<Shader> lit, transparent, unlit, water, shadow, sky, particle;
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int width = 0, height = 0, samples = 0;
    GLuint shadowFbo = 0, shadowMap = 0;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint particleVbo = 0;
    size_t particleCapacity = 0;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    GLuint emptyVao = 0;
    uint32_t context = 0;

    // Per frame, kept to spare allocations.
    std::vector<float> instances;
    std::vector<Batch> batches;
    std::unordered_map<Key, size_t, KeyHash> batchOf;
    std::vector<std::pair<const MeshRenderer*, Matrix4x4>> items;
    struct Sorted {
        const MeshRenderer* renderer;
        float depth;
    };
    std::vector<Sorted> sorted;
    std::vector<float> particles;

    // The light of this frame.
    bool shadows = false;
    Matrix4x4 shadowMatrix;
    float shadowStrength = 0;
    float shadowWorldTexel = 0;

    ~Gpu() {
        using K = GpuContext::Kind;
        for (GLuint b : {instanceVbo, particleVbo, quadVbo, quadIbo})
            GpuContext::DeleteLater(K::Buffer, b, context);
        for (GLuint v : {quadVao, emptyVao})
            GpuContext::DeleteLater(K::VertexArray, v, context);
        for (GLuint t : {frameColor, shadowMap})
            GpuContext::DeleteLater(K::Texture, t, context);
        for (GLuint r : {frameDepth, msaaColor, msaaDepth})
            GpuContext::DeleteLater(K::Renderbuffer, r, context);
        for (GLuint f : {frameFbo, msaaFbo, shadowFbo})
            GpuContext::DeleteLater(K::Framebuffer, f, context);
    }

    void ReleaseTargets() {
        using K = GpuContext::Kind;
        GpuContext::DeleteLater(K::Texture, frameColor, context);
        for (GLuint r : {frameDepth, msaaColor, msaaDepth})
            GpuContext::DeleteLater(K::Renderbuffer, r, context);
        for (GLuint f : {frameFbo, msaaFbo})
            GpuContext::DeleteLater(K::Framebuffer, f, context);
        frameFbo = frameColor = frameDepth = msaaFbo = msaaColor = msaaDepth = 0;
        GpuContext::CollectGarbage();
        GlState::Invalidate();
    }

    bool EnsureTargets(int w, int h, int wantSamples) {
        int s = std::min(wantSamples, GpuContext::MaxSamples());
        if (s < 2) s = 1;
        if (w == width && h == height && s == samples && frameFbo) return true;
        ReleaseTargets();
        width = w, height = h, samples = s;
        glGenTextures(1, &frameColor);
        GlState::BindTexture(0, frameColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &frameDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &frameFbo);
        GlState::BindFramebuffer(frameFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok && s > 1) {
            glGenRenderbuffers(1, &msaaColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
            glGenRenderbuffers(1, &msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
            glGenFramebuffers(1, &msaaFbo);
            GlState::BindFramebuffer(msaaFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Warning(Str("no ", s, "x anti-aliasing here: drawing without it"));
                GpuContext::DeleteLater(GpuContext::Kind::Renderbuffer, msaaColor, context);
                GpuContext::DeleteLater(GpuContext::Kind::Renderbuffer, msaaDepth, context);
                GpuContext::DeleteLater(GpuContext::Kind::Framebuffer, msaaFbo, context);
                msaaFbo = msaaColor = msaaDepth = 0;
                samples = 1;
            }
        }
        if (!ok) {
            Log::Error(Str("cannot make a frame of ", w, "x", h));
            ReleaseTargets();
            width = height = 0;
        }
        return ok;
    }

    GLuint DrawFramebuffer() const { return msaaFbo ? msaaFbo : frameFbo; }

    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        size_t bytes = instances.size() * sizeof(float);
        if (bytes > instanceCapacity) {
            instanceCapacity = std::max(bytes + bytes / 2, size_t(64 * 1024));
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
        } else {
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);  // orphan last frame's
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }

    // Binds the mesh with the batch's model matrices and draws it.
    void DrawInstanced(const Mesh& mesh, size_t first, size_t count, RenderStats& stats) {
        if (!mesh.BindForDrawing() || mesh.Indices().empty() || count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, INSTANCE_FLOATS * sizeof(float),
                                  reinterpret_cast<void*>((first * INSTANCE_FLOATS + i * 4) * sizeof(float)));
            glVertexAttribDivisor(3 + i, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.Indices().size()), GL_UNSIGNED_INT,
                                nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(mesh.TriangleCount()) * static_cast<int64_t>(count);
    }
};

Renderer::Renderer() : m_gpu(std::make_unique<Gpu>()) {}

Renderer::~Renderer() {
    if (g_current == this) {
        g_current = nullptr;
        AutomationServer::RemoveStateSection("render");
    }
    m_gpu.reset();
    // The window's context goes with the window: free what waits for deletion while it still can.
    if (m_window) GpuContext::End();
}

Renderer* Renderer::Current() {
    return g_current;
}

std::unique_ptr<Renderer> Renderer::ForWindow(Window& window) {
    window.MakeCurrent();
    if (!GpuContext::IsAvailable()) GpuContext::Begin();
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_window = &window;
    r->m_width = std::max(window.DrawableWidth(), 1);
    r->m_height = std::max(window.DrawableHeight(), 1);
    if (!r->Init()) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
    if (!GpuContext::IsAvailable()) {
        Log::Warning("the renderer needs a GL context");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_width = std::clamp(width, 1, 8192);
    r->m_height = std::clamp(height, 1, 8192);
    if (!r->Init()) return nullptr;
    Input::SetScreenSize({float(r->m_width), float(r->m_height)});
    return r;
}

bool Renderer::Init() {
    Gpu& g = *m_gpu;
    g.context = GpuContext::Current();
    GlState::Invalidate();
    g.lit = Shader::Compile("lit", ShaderLibrary::SurfaceVertex(), ShaderLibrary::SurfaceFragment(), "LIT");
    g.transparent = Shader::Compile("transparent", ShaderLibrary::SurfaceVertex(),
                                    ShaderLibrary::SurfaceFragment(), "LIT\nTRANSPARENT");
    g.unlit =
        Shader::Compile("unlit", ShaderLibrary::SurfaceVertex(), ShaderLibrary::SurfaceFragment(), "UNLIT");
    g.water =
        Shader::Compile("water", ShaderLibrary::SurfaceVertex(), ShaderLibrary::SurfaceFragment(), "WATER");
    g.shadow = Shader::Compile("shadow", ShaderLibrary::ShadowVertex(), ShaderLibrary::ShadowFragment());
    g.sky = Shader::Compile("sky", ShaderLibrary::SkyVertex(), ShaderLibrary::SkyFragment());
    g.particle =
        Shader::Compile("particle", ShaderLibrary::ParticleVertex(), ShaderLibrary::ParticleFragment());
    if (!g.lit || !g.transparent || !g.unlit || !g.water || !g.shadow || !g.sky || !g.particle) return false;
    for (Shader* s : {g.lit.get(), g.transparent.get(), g.unlit.get(), g.water.get()}) {
        s->Set("uMainTex", 0);
        s->Set("uShadowMap", 1);
    }
    g.particle->Set("uMainTex", 0);

    glGenBuffers(1, &g.instanceVbo);
    glGenBuffers(1, &g.particleVbo);
    glGenVertexArrays(1, &g.emptyVao);
    // The particle quad: four corners around the centre.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &g.quadVao);
    glGenBuffers(1, &g.quadVbo);
    glGenBuffers(1, &g.quadIbo);
    GlState::BindVertexArray(g.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);

    // The shadow map always exists so its sampler always has a depth texture behind it.
    glGenTextures(1, &g.shadowMap);
    GlState::BindTexture(1, g.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &g.shadowFbo);
    GlState::BindFramebuffer(g.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("cannot make the shadow map");
        return false;
    }
    if (!g.EnsureTargets(m_width, m_height, RenderSettings::GetAntiAliasing())) return false;
    m_activeSamples = g.samples;

    g_current = this;
    AutomationServer::SetStateSection("render", [this] {
        const RenderStats& s = m_stats;
        return AutomationServer::Json{{"draw_calls", s.drawCalls},
                                      {"shadow_draw_calls", s.shadowDrawCalls},
                                      {"triangles", s.triangles},
                                      {"instances", s.instances},
                                      {"particles", s.particles},
                                      {"cameras", s.cameras},
                                      {"width", m_width},
                                      {"height", m_height},
                                      {"anti_aliasing", m_activeSamples}};
    });
    Log::Info(Str("rendering with ", GpuContext::Description(), ", ", m_width, "x", m_height, ", ",
                  m_activeSamples, "x anti-aliasing"));
    return true;
}

void Renderer::SetSize(int width, int height) {
    if (m_window) return;
    m_width = std::clamp(width, 1, 8192);
    m_height = std::clamp(height, 1, 8192);
    Input::SetScreenSize({float(m_width), float(m_height)});
}

void Renderer::AddOverlay(RenderOverlay* overlay) {
    if (std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
        m_overlays.push_back(overlay);
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
    std::erase(m_overlays, overlay);
}

void Renderer::CountDraw(int drawCalls, int64_t triangles) {
    m_counting.drawCalls += drawCalls;
    m_counting.triangles += triangles;
}

void Renderer::Render(float /*alpha*/) {
    DrawFrame();
}

void Renderer::FrameEnd() {
    if (!m_drawn) return;
    Resolve();
    if (m_window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_gpu->frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        int w = m_window->DrawableWidth(), h = m_window->DrawableHeight();
        glBlitFramebuffer(0, 0, m_gpu->width, m_gpu->height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GlState::Invalidate();
        m_window->SwapBuffers();
    }
}

void Renderer::Resolve() {
    if (m_resolved || !m_drawn) return;
    Gpu& g = *m_gpu;
    if (g.msaaFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.frameFbo);
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER,
                          g.frameFbo);  // read and draw bindings alike again, as GlState assumes
        GlState::Invalidate();
    }
    m_resolved = true;
}

Image Renderer::ReadPixels() {
    if (!m_drawn) DrawFrame();
    Resolve();
    Gpu& g = *m_gpu;
    if (!g.frameFbo) return {};
    Image rows(g.width, g.height);
    GlState::BindFramebuffer(g.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.Data());
    Image out = rows.FlippedVertically();
    // The frame is opaque; what alpha the blending left does not belong in a picture of it.
    uint8_t* p = out.Data();
    for (size_t i = 0, n = size_t(out.Width()) * out.Height(); i < n; ++i)
        p[i * 4 + 3] = 255;
    return out;
}

void Renderer::WaitForGpu() {
    glFinish();
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Image image = ReadPixels();
    if (image.IsEmpty()) {
        Log::Warning(Str("no frame to save to ", path));
        return false;
    }
    if (!image.SavePng(path)) return false;
    Log::Info(Str("screenshot saved to ", path));
    return true;
}

void Renderer::DrawFrame() {
    Gpu& g = *m_gpu;
    if (m_window) {
        m_width = m_window->DrawableWidth();
        m_height = m_window->DrawableHeight();
        if (m_width <= 0 || m_height <= 0) return;  // minimised
    }
    if (Input::ScreenSize() != Vector2(float(m_width), float(m_height)))
        Input::SetScreenSize({float(m_width), float(m_height)});
    GpuContext::CollectGarbage();
    if (!g.EnsureTargets(m_width, m_height, RenderSettings::GetAntiAliasing())) return;
    m_activeSamples = g.samples;
    m_counting = RenderStats();
    GlState::SetScissor(false);

    // Start from black, so a first camera that clears nothing still shows something defined.
    GlState::BindFramebuffer(g.DrawFramebuffer());
    GlState::SetViewport(0, 0, g.width, g.height);
    GlState::SetDepth(false, true);
    GlState::SetColorWrite(true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float time = static_cast<float>(Time::GetTime());
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::AllEnabled();

    // --- the sun and its shadow map ---
    Light* sun = Light::Sun();
    Vector3 lightDir = sun ? sun->Direction() : Vector3(0, -1, 0);
    Vector3 lightColor = sun ? Linear(sun->GetColor()) * sun->GetIntensity() : Vector3::Zero();
    g.shadows = false;
    if (sun && sun->GetShadows() && sun->GetIntensity() > 0 && sun->GetShadowStrength() > 0) {
        float extent = sun->GetShadowExtent();
        float range = std::max(extent * 4, 30.0f);
        Vector3 centre = sun->GetShadowCenter();
        Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3(0, 0, -1) : Vector3(0, 1, 0);
        Matrix4x4 view = Matrix4x4::LookAt(centre - lightDir * (range * 0.5f), centre, up);
        Matrix4x4 viewProj = Matrix4x4::Ortho(-extent, extent, -extent, extent, 0.01f, range) * view;
        Plane planes[6];
        FrustumPlanes(viewProj, planes);

        g.instances.clear();
        g.batches.clear();
        g.batchOf.clear();
        for (const MeshRenderer* r : renderers) {
            const Material* mat = r->GetSharedMaterial().get();
            if (!r->GetCastShadows() || !mat || mat->GetType() == MaterialType::Additive ||
                mat->GetType() == MaterialType::Water)
                continue;
            Vector3 c;
            float rad;
            if (!WorldSphere(*r, c, rad) || !SphereVisible(planes, c, rad)) continue;
            Key key{0, ShadowMesh(*r), false};
            auto [it, added] = g.batchOf.try_emplace(key, g.batches.size());
            if (added) g.batches.push_back({key.mesh, nullptr, false, 0, 0});
            g.batches[it->second].count++;
        }
        // Lay the batches out one after another in the instance buffer.
        size_t at = 0;
        for (Batch& b : g.batches)
            b.first = at, at += b.count, b.count = 0;
        g.instances.resize(at * INSTANCE_FLOATS);
        for (const MeshRenderer* r : renderers) {
            const Material* mat = r->GetSharedMaterial().get();
            if (!r->GetCastShadows() || !mat || mat->GetType() == MaterialType::Additive ||
                mat->GetType() == MaterialType::Water)
                continue;
            auto it = g.batchOf.find(Key{0, ShadowMesh(*r), false});
            if (it == g.batchOf.end()) continue;
            Vector3 c;
            float rad;
            if (!WorldSphere(*r, c, rad) || !SphereVisible(planes, c, rad)) continue;
            Batch& b = g.batches[it->second];
            std::copy_n(r->GetNode()->LocalToWorld().m, 16,
                        &g.instances[(b.first + b.count++) * INSTANCE_FLOATS]);
        }
        GlState::BindFramebuffer(g.shadowFbo);
        GlState::SetViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
        GlState::SetDepth(true, true);
        GlState::SetColorWrite(false);
        GlState::SetBlend(BlendMode::Opaque);
        GlState::SetCull(CullMode::None);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (!g.batches.empty()) {
            g.UploadInstances();
            g.shadow->Use();
            g.shadow->Set("uViewProj", viewProj);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            for (const Batch& b : g.batches) {
                int before = m_counting.drawCalls;
                g.DrawInstanced(*b.mesh, b.first, b.count, m_counting);
                m_counting.shadowDrawCalls += m_counting.drawCalls - before;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        GlState::SetColorWrite(true);
        // From world to shadow-map clip space.
        g.shadowMatrix = viewProj;
        g.shadowStrength = sun->GetShadowStrength();
        g.shadowWorldTexel = 2 * extent / SHADOW_MAP_SIZE;
        g.shadows = true;
    }

    // --- light that every camera shares ---
    Vector3 ambSky, ambEq, ambGround;
    if (RenderSettings::GetAmbientMode() == AmbientMode::Sky) {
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
    Vector3 envSky = studio(Linear(RenderSettings::GetSkyColor()), 0.7f, 1.25f);
    Vector3 envEq = studio(Linear(RenderSettings::GetEquatorColor()), 0.6f, 1.1f);
    Vector3 envGround = studio(Linear(RenderSettings::GetGroundColor()), 0.0f, 0.45f);
    if (RenderSettings::GetAmbientMode() == AmbientMode::Flat) {
        Vector3 flat = Linear(RenderSettings::GetAmbientColor());
        envSky = flat * 1.6f, envEq = flat * 2.0f, envGround = flat * 0.8f;
    }
    for (Shader* s : {g.lit.get(), g.transparent.get(), g.water.get()}) {
        s->Set("uLightDir", lightDir);
        s->Set("uLightColor", lightColor);
        s->Set("uAmbientSky", ambSky);
        s->Set("uAmbientEquator", ambEq);
        s->Set("uAmbientGround", ambGround);
        s->Set("uEnvSky", envSky);
        s->Set("uEnvEquator", envEq);
        s->Set("uEnvGround", envGround);
        s->Set("uShadowMatrix", g.shadowMatrix);
        s->Set("uShadowTexel", 1.0f / SHADOW_MAP_SIZE);
        s->Set("uShadowWorldTexel", g.shadowWorldTexel);
        s->Set("uTime", time);
    }
    GlState::BindTexture(1, g.shadowMap);

    // --- cameras ---
    for (Camera* cam : Camera::AllCameras()) {
        Node* camNode = cam->GetNode();
        if (!camNode) continue;
        int tw = m_width, th = m_height;
        if (const auto& rt = cam->GetTargetTexture()) {
            if (!rt->BindForDrawing()) continue;
            tw = rt->Width(), th = rt->Height();
        } else {
            GlState::BindFramebuffer(g.DrawFramebuffer());
        }
        float px, py, pw, ph;
        cam->PixelRect(px, py, pw, ph);
        int vx = static_cast<int>(std::lround(px)), vw = static_cast<int>(std::lround(pw));
        int vh = static_cast<int>(std::lround(ph));
        int vy = th - static_cast<int>(std::lround(py)) - vh;  // GL counts rows from the bottom
        if (vw <= 0 || vh <= 0) continue;
        ++m_counting.cameras;
        GlState::SetViewport(vx, vy, vw, vh);
        bool partial = vx > 0 || vy > 0 || vw < tw || vh < th;
        GlState::SetScissor(partial, vx, vy, vw, vh);  // clears ignore the viewport
        GlState::SetColorWrite(true);
        GlState::SetDepth(false, true);
        Matrix4x4 viewProj = cam->ViewProjectionMatrix();
        switch (cam->GetClear()) {
            case CameraClear::Sky: {
                glClear(GL_DEPTH_BUFFER_BIT);
                GlState::SetDepth(false, false);
                GlState::SetBlend(BlendMode::Opaque);
                GlState::SetCull(CullMode::None);
                g.sky->Use();
                g.sky->Set("uInvViewProj", viewProj.Inverse());
                g.sky->Set("uSky", Display(RenderSettings::GetSkyColor()));
                g.sky->Set("uEquator", Display(RenderSettings::GetEquatorColor()));
                g.sky->Set("uGround", Display(RenderSettings::GetGroundColor()));
                g.sky->Set("uSunDir", -lightDir);
                g.sky->Set("uSunColor", sun ? Display(sun->GetColor()) * std::min(sun->GetIntensity(), 1.5f)
                                            : Vector3::Zero());
                GlState::BindVertexArray(g.emptyVao);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                ++m_counting.drawCalls;
                ++m_counting.triangles;
                break;
            }
            case CameraClear::SolidColor: {
                Color c = cam->GetBackgroundColor();
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClear::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::Nothing:
                break;
        }
        GlState::SetScissor(false);

        Plane planes[6];
        FrustumPlanes(viewProj, planes);
        Vector3 eye = camNode->GetPosition();
        Vector3 forward = camNode->Forward();

        // Opaque: grouped by (material, mesh); transparent: far to near, neighbours merged.
        g.instances.clear();
        g.batches.clear();
        g.batchOf.clear();
        g.sorted.clear();
        g.items.clear();
        for (const MeshRenderer* r : renderers) {
            const Material* mat = r->GetSharedMaterial().get();
            if (!mat || !cam->SeesLayer(r->GetNode()->GetLayer())) continue;
            Vector3 c;
            float rad;
            if (!WorldSphere(*r, c, rad) || !SphereVisible(planes, c, rad)) continue;
            if (mat->IsTransparent()) {
                g.sorted.push_back({r, Vector3::Dot(c - eye, forward)});
                continue;
            }
            Key key{mat->Id(), r->GetMesh().get(), r->GetReceiveShadows()};
            auto [it, added] = g.batchOf.try_emplace(key, g.batches.size());
            if (added) g.batches.push_back({key.mesh, mat, key.receive, 0, 0});
            g.batches[it->second].count++;
            g.items.push_back({r, Matrix4x4()});
        }
        std::stable_sort(g.batches.begin(), g.batches.end(), [](const Batch& a, const Batch& b) {
            if (a.material->GetType() != b.material->GetType())
                return a.material->GetType() < b.material->GetType();
            return a.material->Id() < b.material->Id();
        });
        g.batchOf.clear();
        size_t at = 0;
        for (size_t i = 0; i < g.batches.size(); ++i) {
            Batch& b = g.batches[i];
            g.batchOf[Key{b.material->Id(), b.mesh, b.receiveShadows}] = i;
            b.first = at, at += b.count, b.count = 0;
        }
        size_t opaqueBatches = g.batches.size();
        g.instances.resize(at * INSTANCE_FLOATS);
        for (auto& [r, unused] : g.items) {
            Batch& b = g.batches[g.batchOf[Key{r->GetSharedMaterial()->Id(), r->GetMesh().get(),
                                               r->GetReceiveShadows()}]];
            std::copy_n(r->GetNode()->LocalToWorld().m, 16,
                        &g.instances[(b.first + b.count++) * INSTANCE_FLOATS]);
        }
        std::stable_sort(g.sorted.begin(), g.sorted.end(), [](const Gpu::Sorted& a, const Gpu::Sorted& b) {
            int qa = a.renderer->GetSharedMaterial()->GetRenderQueue(),
                qb = b.renderer->GetSharedMaterial()->GetRenderQueue();
            if (qa != qb) return qa < qb;
            return a.depth > b.depth;
        });
        for (const Gpu::Sorted& s : g.sorted) {
            const MeshRenderer* r = s.renderer;
            const Material* mat = r->GetSharedMaterial().get();
            if (g.batches.size() > opaqueBatches) {
                Batch& last = g.batches.back();
                if (last.material == mat && last.mesh == r->GetMesh().get() &&
                    last.receiveShadows == r->GetReceiveShadows()) {
                    last.count++;
                    g.instances.insert(g.instances.end(), r->GetNode()->LocalToWorld().m,
                                       r->GetNode()->LocalToWorld().m + 16);
                    continue;
                }
            }
            g.batches.push_back(
                {r->GetMesh().get(), mat, r->GetReceiveShadows(), g.instances.size() / INSTANCE_FLOATS, 1});
            g.instances.insert(g.instances.end(), r->GetNode()->LocalToWorld().m,
                               r->GetNode()->LocalToWorld().m + 16);
        }
        if (!g.batches.empty()) g.UploadInstances();

        GlState::SetDepth(true, true);
        for (size_t i = 0; i < g.batches.size(); ++i) {
            const Batch& b = g.batches[i];
            const Material& mat = *b.material;
            Shader* shader = g.lit.get();
            BlendMode blend = BlendMode::Opaque;
            bool depthWrite = true;
            switch (mat.GetType()) {
                case MaterialType::Lit:
                    break;
                case MaterialType::Unlit:
                    shader = g.unlit.get();
                    break;
                case MaterialType::Transparent:
                    shader = g.transparent.get(), blend = BlendMode::Alpha, depthWrite = false;
                    break;
                case MaterialType::Additive:
                    shader = g.unlit.get(), blend = BlendMode::Additive, depthWrite = false;
                    break;
                case MaterialType::Water:
                    shader = g.water.get(), blend = BlendMode::Alpha, depthWrite = false;
                    break;
            }
            GlState::SetBlend(blend);
            GlState::SetDepth(true, depthWrite);
            GlState::SetCull(mat.IsDoubleSided() ? CullMode::None : CullMode::Back);
            shader->Use();
            shader->Set("uViewProj", viewProj);
            shader->Set("uCameraPos", eye);
            shader->Set("uColor", mat.GetColor());
            Vector2 scale = mat.GetMainTextureScale(), offset = mat.GetMainTextureOffset();
            shader->Set("uUVTransform", Vector4(scale.x, scale.y, offset.x, offset.y));
            Color e = mat.GetEmission();
            shader->Set("uEmission", Vector3(e.r, e.g, e.b));
            shader->Set("uMetallic", mat.GetMetallic());
            shader->Set("uSmoothness", mat.GetSmoothness());
            shader->Set("uShadowStrength", g.shadows && b.receiveShadows ? g.shadowStrength : 0.0f);
            const auto& tex = mat.GetMainTexture() ? mat.GetMainTexture() : Texture::White();
            if (!tex->Bind(0)) Texture::White()->Bind(0);
            g.DrawInstanced(*b.mesh, b.first, b.count, m_counting);
            m_counting.instances += static_cast<int>(b.count);
        }

        // --- particles ---
        g.particles.clear();
        struct Range {
            const ParticleSystem* system;
            size_t first, count;
        };
        std::vector<Range> ranges;
        Vector3 camRight = camNode->Right(), camUp = camNode->Up();
        for (const ParticleSystem* ps : ParticleSystem::AllEnabled()) {
            if (ps->ParticleCount() == 0 || !cam->SeesLayer(ps->GetNode()->GetLayer())) continue;
            size_t first = g.particles.size() / PARTICLE_FLOATS;
            std::vector<std::pair<float, size_t>> order;
            const auto& list = ps->Particles();
            order.reserve(list.size());
            for (size_t i = 0; i < list.size(); ++i) {
                Vector3 p = ps->WorldPosition(list[i]);
                order.push_back({Vector3::Dot(p - eye, forward), i});
            }
            if (ps->Settings().blend == ParticleBlend::Alpha)
                std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
            for (auto& [depth, i] : order) {
                const Particle& p = list[i];
                Vector3 pos = ps->WorldPosition(p);
                Color c = ps->CurrentColor(p);
                g.particles.insert(g.particles.end(), {pos.x, pos.y, pos.z, ps->CurrentSize(p), c.r, c.g, c.b,
                                                       c.a, -p.rotation * Mathf::DEG2RAD});
            }
            ranges.push_back({ps, first, list.size()});
        }
        if (!ranges.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
            size_t bytes = g.particles.size() * sizeof(float);
            if (bytes > g.particleCapacity)
                g.particleCapacity = std::max(bytes + bytes / 2, size_t(16 * 1024));
            glBufferData(GL_ARRAY_BUFFER, g.particleCapacity, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, g.particles.data());
            g.particle->Use();
            g.particle->Set("uViewProj", viewProj);
            g.particle->Set("uCameraRight", camRight);
            g.particle->Set("uCameraUp", camUp);
            GlState::SetDepth(true, false);
            GlState::SetCull(CullMode::None);
            GlState::BindVertexArray(g.quadVao);
            for (const Range& r : ranges) {
                GlState::SetBlend(r.system->Settings().blend == ParticleBlend::Additive ? BlendMode::Additive
                                                                                        : BlendMode::Alpha);
                const auto& tex = r.system->Settings().texture ? r.system->Settings().texture
                                                               : ParticleSystem::DefaultTexture();
                if (!tex->Bind(0)) Texture::White()->Bind(0);
                GlState::BindVertexArray(g.quadVao);
                glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
                const size_t stride = PARTICLE_FLOATS * sizeof(float);
                const size_t base = r.first * stride;
                const int sizes[3] = {4, 4, 1};
                const size_t offsets[3] = {0, 4, 8};
                for (int a = 0; a < 3; ++a) {
                    glEnableVertexAttribArray(3 + a);
                    glVertexAttribPointer(3 + a, sizes[a], GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                          reinterpret_cast<void*>(base + offsets[a] * sizeof(float)));
                    glVertexAttribDivisor(3 + a, 1);
                }
                glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr,
                                        static_cast<GLsizei>(r.count));
                ++m_counting.drawCalls;
                m_counting.triangles += 2 * static_cast<int64_t>(r.count);
                m_counting.particles += static_cast<int>(r.count);
            }
        }
    }

    // --- overlays ---
    GlState::BindFramebuffer(g.DrawFramebuffer());
    GlState::SetViewport(0, 0, g.width, g.height);
    GlState::SetDepth(false, false);
    GlState::SetCull(CullMode::None);
    GlState::SetScissor(false);
    std::vector<RenderOverlay*> overlays = m_overlays;
    std::stable_sort(overlays.begin(), overlays.end(), [](RenderOverlay* a, RenderOverlay* b) {
        return a->OverlayOrder() < b->OverlayOrder();
    });
    for (RenderOverlay* o : overlays)
        o->DrawOverlay(g.width, g.height);

    m_stats = m_counting;
    m_drawn = true;
    m_resolved = false;
}

}  // namespace engine
