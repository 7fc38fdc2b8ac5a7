#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture a camera renders into, with its own depth buffer. Its colour
// texture can be shown like any other (a UI raw image, a material). The GPU
// side is made on first use in the current GL context.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);
    const std::shared_ptr<Texture>& GetTexture() const { return m_color; }

    // Binds its framebuffer for drawing; false without a GL context or when it cannot be made.
    bool BindForDrawing() const;
    // The pixels as last rendered, top row first; empty without a context.
    Image ReadPixels() const;

private:
    bool Ensure() const;
    void Release() const;

    int m_width, m_height;
    std::shared_ptr<Texture> m_color;
    mutable uint32_t m_framebuffer = 0;
    mutable uint32_t m_depth = 0;
    mutable uint32_t m_context = 0;
    mutable bool m_failed = false;
};

}  // namespace engine
