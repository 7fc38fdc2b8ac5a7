#pragma once

namespace engine {

// Something drawn over the cameras' picture each frame (the UI). The renderer
// calls overlays after the last camera, in rising order, with the frame's
// framebuffer bound, the viewport covering it, depth test off and the GL state
// known to GlState. Report what you draw with Renderer::CountDraw.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(int width, int height) = 0;
};

}  // namespace engine
