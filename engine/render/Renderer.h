#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
struct Matrix4x4;
class MeshRenderer;
class OffscreenContext;
class RenderOverlay;
class Window;

// Draws the scene each frame: the sun's shadow map, then every enabled camera
// in order (each into its render texture or the frame: opaque meshes,
// transparent ones, particles), then the overlays. Meshes sharing mesh and
// material go out as one instanced draw. The frame is the size of the window
// or offscreen context it draws for, as read at the start of each frame,
// multisampled at the anti-aliasing level of RenderSettings (changes apply on
// the next frame), resolved at the end of the frame and, with a window,
// presented. Node poses are read as they are at Render time. The window or the
// context, not the renderer, tells engine::Input the screen size.
class Renderer : public EngineSystem {
public:
    ~Renderer() override;

    // For the window's GL context (current now); presents into the window.
    static std::unique_ptr<Renderer> ForWindow(Window& window);
    // For `context`, current now, which outlives the renderer; the frame follows the context's size.
    static std::unique_ptr<Renderer> Offscreen(OffscreenContext& context);
    // The renderer of the running process, or null (headless).
    static Renderer* Current();

    int Order() const override { return 1000; }
    void Render(float alpha) override;
    void FrameEnd() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Samples per pixel in use (the GPU may give fewer than asked).
    int ActiveSamples() const { return m_activeSamples; }
    // Counts of the last finished frame.
    const RenderStats& Stats() const { return m_stats; }
    // The last frame, top row first; renders one first if there was none.
    Image ReadPixels();
    bool SaveScreenshot(const std::string& path);
    // Blocks until the GPU has finished what it was given (benchmarks time the CPU side apart from it).
    void WaitForGpu();

    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);
    // For overlays: adds their work to the frame's counts.
    void CountDraw(int drawCalls, int64_t triangles);

private:
    struct Gpu;
    Renderer();
    bool Init();
    void DrawFrame();
    // Takes the frame's size, readies its targets and clears it; false when there is nothing to draw into.
    bool BeginFrame();
    void DrawCamera(const Camera& camera, const std::vector<MeshRenderer*>& renderers);
    // Binds the camera's target and viewport and clears them as the camera asks; false when it has no pixels.
    bool BeginCamera(const Camera& camera, const Matrix4x4& viewProjection);
    void DrawSky(const Matrix4x4& viewProjection);
    void DrawOverlays();
    void EndFrame();
    void Resolve();

    std::unique_ptr<Gpu> m_gpu;
    Window* m_window = nullptr;  // one of the two
    OffscreenContext* m_offscreen = nullptr;
    int m_width = 0, m_height = 0;
    int m_activeSamples = 1;
    RenderStats m_stats;
    RenderStats m_counting;
    bool m_drawn = false;     // a frame was drawn
    bool m_resolved = false;  // and resolved since
    std::vector<RenderOverlay*> m_overlays;
};

}  // namespace engine
