#pragma once
#include <cstdint>

namespace engine {

enum class BlendMode { Opaque, Alpha, PremultipliedAlpha, Additive, Multiply };
enum class CullMode { None, Back, Front };

// The GL pipeline state the render code uses, cached so that setting what is
// already set costs nothing. Everything that draws (the scene renderer, the UI
// batcher) goes through it; code that changes GL behind its back calls
// Invalidate. Scissor and viewport rectangles are in GL window coordinates
// (origin bottom-left) of the bound framebuffer.
class GlState {
public:
    static void Invalidate();

    static void SetBlend(BlendMode mode);
    static void SetDepth(bool test, bool write);
    static void SetCull(CullMode mode);
    static void SetColorWrite(bool enabled);
    static void SetViewport(int x, int y, int width, int height);
    static void SetScissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);
    static void UseProgram(uint32_t program);
    static void BindTexture(int unit, uint32_t texture);
    static void BindVertexArray(uint32_t vao);
    static void BindFramebuffer(uint32_t framebuffer);
    static uint32_t BoundFramebuffer();
};

}  // namespace engine
