#pragma once
#include <memory>

#include "engine/render/RenderOverlay.h"
#include "engine/render/ui/UIDrawList.h"

namespace engine {

class UIAtlas;

// Draws the UI's draw list over the frame after the 3D scene: one program,
// one streamed vertex buffer, premultiplied blending, a scissor per clipped
// run and a texture bind only where the run's texture changes. The atlas's
// pages go up to the GPU as they change (only the changed rows).
class UIRenderer : public RenderOverlay {
public:
    explicit UIRenderer(UIAtlas& atlas);
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The UI draws over everything else drawn over the scene.
    int OverlayOrder() const override { return 100; }
    // The list the next overlay pass draws; it must live until then.
    void Submit(const UIDrawList* list) { m_submitted = list; }
    void DrawOverlay(int width, int height) override;

    // Draws a list into the bound framebuffer of `width` x `height` pixels now.
    // False (and one log line) when there is no GL context or the program does not build.
    bool Draw(const UIDrawList& list, int width, int height);
    // Draw calls and triangles of the last list drawn.
    int LastDrawCalls() const { return m_lastDrawCalls; }
    int64_t LastTriangles() const { return m_lastTriangles; }

private:
    struct Gpu;
    bool Ensure();
    void UploadAtlas();
    uint32_t TextureFor(const UITextureRef& ref, bool& straightAlpha);

    UIAtlas& m_atlas;
    std::unique_ptr<Gpu> m_gpu;
    const UIDrawList* m_submitted = nullptr;
    int m_lastDrawCalls = 0;
    int64_t m_lastTriangles = 0;
    uint32_t m_failedContext = 0;
    bool m_reportedNoContext = false;
};

}  // namespace engine
