/*
 * Draws each frame into its own framebuffer and then presents it to a window or leaves it to be
 * read back. DrawFrame runs the sequence: BeginFrame sizes and clears the targets, the shadow map
 * is drawn, each camera draws sky, surfaces and particles, and overlays go on top. EndFrame
 * publishes the counters. Resolve turns the multisampled picture into a plain one, on demand from
 * FrameEnd or ReadPixels. The GL objects live in Gpu, and GlState caches bindings, so code that
 * calls GL behind its back must invalidate it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SurfacePass.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The renderer that last finished Init; not owned, and cleared by that renderer's destructor.
Renderer* g_current = nullptr;

Vector3 Display(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// Everything here belongs to one GL context, whose id is kept for deletion. Both passes hold a
// reference to instances, so it must stay declared before them: it is then built first and
// destroyed last. A zero msaaFbo means that drawing goes straight to frameFbo.
struct Renderer::Gpu {
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int width = 0, height = 0, samples = 0;
    std::unique_ptr<Shader> sky;
    GLuint emptyVao = 0;
    uint32_t context = 0;

    // The shadow map and the cameras take turns with one instance buffer.
    InstanceBatches instances;
    ShadowPass shadows{instances};
    SurfacePass surfaces{instances};
    ParticlePass particles;

    // The sun of this frame, for the sky.
    const Light* sun = nullptr;
    Vector3 lightDir;

    ~Gpu() {
        using K = GpuContext::Kind;
        GpuContext::DeleteLater(K::VertexArray, emptyVao, context);
        GpuContext::DeleteLater(K::Texture, frameColor, context);
        for (GLuint r : {frameDepth, msaaColor, msaaDepth})
            GpuContext::DeleteLater(K::Renderbuffer, r, context);
        for (GLuint f : {frameFbo, msaaFbo})
            GpuContext::DeleteLater(K::Framebuffer, f, context);
    }

    // Unlike the destructor, this collects at once, so the old targets' memory can go before new
    // ones are allocated. GL may hand the same names out again, and GlState would then take a new
    // object for one already bound; hence the invalidation.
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
        // The request is capped by what the GPU offers, and anything below 2 means no
        // multisampling. Asking for 8 where the limit is 4 gives 4; asking for 0 gives 1.
        if (s < 2) s = 1;
        if (w == width && h == height && s == samples && frameFbo) return true;
        ReleaseTargets();
        width = w, height = h, samples = s;
        glGenTextures(1, &frameColor);
        GlState::BindTexture(0, frameColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has a single level, and GL's default minifying filter expects mipmaps,
        // without which sampling it would not work.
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
            // Colour and depth need the same sample count for the framebuffer to be complete. The
            // size and RGBA8 format match frameColor, because a resolving blit cannot scale or
            // convert.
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
            // No size is on record after a failure, so the next call tries again from scratch.
            width = height = 0;
        }
        return ok;
    }

    GLuint DrawFramebuffer() const { return msaaFbo ? msaaFbo : frameFbo; }
};

Renderer::Renderer() : m_gpu(std::make_unique<Gpu>()) {}

// The state section's callback captures this, so it must go before the object does. The check
// leaves the section in place when a newer renderer has replaced this one. Gpu is reset before
// GpuContext::End so that its names are already queued when the context is wound up. An offscreen
// context is left to its owner.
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

// The window's context must be current before GpuContext begins and before Init makes any GL
// object. The size is at least 1 x 1 so that targets can be made even if the window reports no
// area yet. The window is kept by pointer and must outlive the renderer.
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

// Expects the context to be current already. It is kept by pointer and asked for its size every
// frame, so it must outlive the renderer.
std::unique_ptr<Renderer> Renderer::Offscreen(OffscreenContext& context) {
    if (!GpuContext::IsAvailable()) {
        Log::Warning("the renderer needs a GL context");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_offscreen = &context;
    r->m_width = context.Width();
    r->m_height = context.Height();
    if (!r->Init()) return nullptr;
    return r;
}

// The context id is recorded first, because the deletion of everything made later depends on it.
// g_current and the state section are set only after the last step that can fail, so a half-made
// renderer is never visible through Current().
bool Renderer::Init() {
    Gpu& g = *m_gpu;
    g.context = GpuContext::Current();
    GlState::Invalidate();
    if (!g.surfaces.Init() || !g.shadows.Init()) return false;
    g.sky = Shader::Compile("sky", ShaderLibrary::SkyVertex(), ShaderLibrary::SkyFragment());
    if (!g.sky || !g.particles.Init()) return false;
    g.instances.Init();
    // Core profile GL refuses to draw without a vertex array bound, even for the sky, which reads
    // no vertex attributes.
    glGenVertexArrays(1, &g.emptyVao);
    if (!g.EnsureTargets(m_width, m_height, RenderSettings::GetAntiAliasing())) return false;
    m_activeSamples = g.samples;

    g_current = this;
    // Reports m_stats, the last completed frame, not the counters still being filled.
    AutomationServer::SetStateSection("render", [this] {
        const RenderStats& s = m_stats;
        return AutomationServer::Json{{"draw_calls", s.drawCalls},
                                      {"shadow_draw_calls", s.shadowDrawCalls},
                                      {"triangles", s.triangles},
                                      {"shadow_triangles", s.shadowTriangles},
                                      {"instances", s.instances},
                                      {"particles", s.particles},
                                      {"cameras", s.cameras},
                                      {"texture_cameras", s.textureCameras},
                                      {"width", m_width},
                                      {"height", m_height},
                                      {"anti_aliasing", m_activeSamples}};
    });
    Log::Info(Str("rendering with ", GpuContext::Description(), ", ", m_width, "x", m_height, ", ",
                  m_activeSamples, "x anti-aliasing"));
    return true;
}

// Adding an overlay twice has no effect. The pointer is not owned and is called every frame, so
// remove the overlay before destroying it.
void Renderer::AddOverlay(RenderOverlay* overlay) {
    if (std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
        m_overlays.push_back(overlay);
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
    std::erase(m_overlays, overlay);
}

// Counts toward the frame in progress. BeginFrame resets these counters, so draws reported between
// frames never reach the published statistics.
void Renderer::CountDraw(int drawCalls, int64_t triangles) {
    m_counting.drawCalls += drawCalls;
    m_counting.triangles += triangles;
}

void Renderer::Render(float /*alpha*/) {
    DrawFrame();
}

// Does nothing until a first frame has been drawn. Offscreen, it only resolves.
void Renderer::FrameEnd() {
    if (!m_drawn) return;
    Resolve();
    if (m_window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_gpu->frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        int w = m_window->DrawableWidth(), h = m_window->DrawableHeight();
        // The window may have changed size since the frame was drawn, so this blit may scale.
        // Resolving beforehand is what permits that, as GL does not scale from a multisampled
        // source.
        glBlitFramebuffer(0, 0, m_gpu->width, m_gpu->height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GlState::Invalidate();
        m_window->SwapBuffers();
    }
}

// Runs once per drawn frame: a ReadPixels followed by FrameEnd copies the samples only the first
// time. Without multisampling the picture is already in frameFbo and only the flag changes.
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

// Draws a frame first if there has been none; otherwise it returns the last one without drawing
// again. The result is empty when there is no framebuffer to read.
Image Renderer::ReadPixels() {
    if (!m_drawn) DrawFrame();
    Resolve();
    Gpu& g = *m_gpu;
    if (!g.frameFbo) return {};
    Image rows(g.width, g.height);
    // glReadPixels cannot read a multisampled framebuffer, so the resolved copy is the one to
    // bind.
    GlState::BindFramebuffer(g.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.Data());
    Image out = rows.FlippedVertically();
    // The frame is opaque; what alpha the blending left does not belong in a picture of it.
    uint8_t* p = out.Data();
    // Alpha is the fourth byte of each pixel: for pixel 2 that is byte 11.
    for (size_t i = 0, n = size_t(out.Width()) * out.Height(); i < n; ++i)
        p[i * 4 + 3] = 255;
    return out;
}

// Blocks until GL has finished all commands issued so far, so a timing taken after it includes the
// GPU's work.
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

// When BeginFrame refuses, the previous statistics stay as they are. The shadow map comes first
// because surfaces sample it, and SetLight must follow it and precede the cameras. Without a sun
// the light direction is straight down.
void Renderer::DrawFrame() {
    if (!BeginFrame()) return;
    Gpu& g = *m_gpu;
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::AllEnabled();
    g.sun = Light::Sun();
    g.lightDir = g.sun ? g.sun->Direction() : Vector3(0, -1, 0);
    const std::vector<Camera*> cameras = Camera::AllCameras();
    g.shadows.Draw(g.sun, g.lightDir, renderers, cameras, m_counting);
    g.surfaces.SetLight(g.sun, g.lightDir, g.shadows, static_cast<float>(Time::GetTime()));
    for (Camera* cam : cameras)
        DrawCamera(*cam, renderers);
    DrawOverlays();
    EndFrame();
}

bool Renderer::BeginFrame() {
    Gpu& g = *m_gpu;
    if (m_window) {
        m_width = m_window->DrawableWidth();
        m_height = m_window->DrawableHeight();
        if (m_width <= 0 || m_height <= 0) return false;  // minimised
    } else {
        m_width = m_offscreen->Width();
        m_height = m_offscreen->Height();
    }
    GpuContext::CollectGarbage();
    // Checked every frame, so a resized surface or a changed anti-aliasing setting takes effect on
    // the next one.
    if (!g.EnsureTargets(m_width, m_height, RenderSettings::GetAntiAliasing())) return false;
    m_activeSamples = g.samples;
    m_counting = RenderStats();
    // glClear obeys the scissor box, the colour mask and the depth mask. All three are opened
    // before the clear, or state left by the last frame could leave parts of it uncleared.
    GlState::SetScissor(false);

    // Start from black, so a first camera that clears nothing still shows something defined.
    GlState::BindFramebuffer(g.DrawFramebuffer());
    GlState::SetViewport(0, 0, g.width, g.height);
    GlState::SetDepth(false, true);
    GlState::SetColorWrite(true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// Prepare must run before the two surface draws. Opaque surfaces come first, so that transparent
// ones and then particles blend over a finished background. A camera without a node, or one that
// BeginCamera rejects, draws nothing.
void Renderer::DrawCamera(const Camera& cam, const std::vector<MeshRenderer*>& renderers) {
    const Node* node = cam.GetNode();
    if (!node) return;
    Matrix4x4 viewProj = cam.ViewProjectionMatrix();
    if (!BeginCamera(cam, viewProj)) return;
    CameraView view{cam, viewProj, Frustum(viewProj), node->GetPosition(), node->Forward()};
    Gpu& g = *m_gpu;
    g.surfaces.Prepare(view, renderers);
    g.surfaces.DrawOpaque(view, m_counting);
    g.surfaces.DrawTransparent(view, m_counting);
    g.particles.Draw(view, m_counting);
}

// Binds the camera's target, sets its viewport and clears it. Returns false, before the camera is
// counted, if its texture cannot be bound or its rectangle rounds to no pixels.
bool Renderer::BeginCamera(const Camera& cam, const Matrix4x4& viewProj) {
    Gpu& g = *m_gpu;
    int tw = m_width, th = m_height;
    if (const auto& rt = cam.GetTargetTexture()) {
        if (!rt->BindForDrawing()) return false;
        tw = rt->Width(), th = rt->Height();
    } else {
        GlState::BindFramebuffer(g.DrawFramebuffer());
    }
    float px, py, pw, ph;
    cam.PixelRect(px, py, pw, ph);
    int vx = static_cast<int>(std::lround(px)), vw = static_cast<int>(std::lround(pw));
    int vh = static_cast<int>(std::lround(ph));
    // On a target 960 high, a rectangle starting at the top (0) and 480 high gets vy = 960 - 0 -
    // 480 = 480, the upper half in GL's terms.
    int vy = th - static_cast<int>(std::lround(py)) - vh;  // GL counts rows from the bottom
    if (vw <= 0 || vh <= 0) return false;
    ++m_counting.cameras;
    if (cam.GetTargetTexture()) ++m_counting.textureCameras;
    GlState::SetViewport(vx, vy, vw, vh);
    bool partial = vx > 0 || vy > 0 || vw < tw || vh < th;
    GlState::SetScissor(partial, vx, vy, vw, vh);  // clears ignore the viewport
    GlState::SetColorWrite(true);
    // Depth writes must be on here, or the depth clears below would do nothing.
    GlState::SetDepth(false, true);
    switch (cam.GetClear()) {
        case CameraClear::Sky:
            // DrawSky supplies the colour, so only depth needs clearing.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(viewProj);
            break;
        case CameraClear::SolidColor: {
            Color c = cam.GetBackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Colour and depth stay, so this camera's objects are still hidden by what earlier ones
        // drew there.
        case CameraClear::Nothing:
            break;
    }
    GlState::SetScissor(false);
    return true;
}

void Renderer::DrawSky(const Matrix4x4& viewProj) {
    Gpu& g = *m_gpu;
    // With depth writes off, the buffer keeps its cleared value and everything drawn later can
    // appear in front of the sky.
    GlState::SetDepth(false, false);
    GlState::SetBlend(BlendMode::Opaque);
    GlState::SetCull(CullMode::None);
    g.sky->Use();
    g.sky->Set("uInvViewProj", viewProj.Inverse());
    g.sky->Set("uSky", Display(RenderSettings::GetSkyColor()));
    g.sky->Set("uEquator", Display(RenderSettings::GetEquatorColor()));
    g.sky->Set("uGround", Display(RenderSettings::GetGroundColor()));
    // lightDir is the way the light travels; negated, it points to the sun. The default (0, -1, 0)
    // becomes (0, 1, 0).
    g.sky->Set("uSunDir", -g.lightDir);
    // Intensity is capped for the sky only: a sun of intensity 3 is drawn at 1.5 times its colour.
    // Without a sun the colour is zero.
    g.sky->Set("uSunColor",
               g.sun ? Display(g.sun->GetColor()) * std::min(g.sun->GetIntensity(), 1.5f) : Vector3::Zero());
    GlState::BindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_counting.drawCalls;
    ++m_counting.triangles;
}

void Renderer::DrawOverlays() {
    Gpu& g = *m_gpu;
    // The last camera may have left a render texture bound with a smaller viewport, so the whole
    // frame is set up again. Blending is not set here; each overlay must choose its own.
    GlState::BindFramebuffer(g.DrawFramebuffer());
    GlState::SetViewport(0, 0, g.width, g.height);
    GlState::SetDepth(false, false);
    GlState::SetCull(CullMode::None);
    GlState::SetScissor(false);
    // Sorting a copy keeps m_overlays in the order of adding, which the stable sort uses to settle
    // equal orders. It also lets an overlay add others while drawing without upsetting the loop;
    // those start with the next frame.
    std::vector<RenderOverlay*> overlays = m_overlays;
    std::stable_sort(overlays.begin(), overlays.end(), [](RenderOverlay* a, RenderOverlay* b) {
        return a->OverlayOrder() < b->OverlayOrder();
    });
    for (RenderOverlay* o : overlays)
        o->DrawOverlay(g.width, g.height);
}

// Publishes the counters as a whole, so readers never see a partial frame, and marks the picture
// as not yet resolved.
void Renderer::EndFrame() {
    m_stats = m_counting;
    m_drawn = true;
    m_resolved = false;
}

}  // namespace engine
