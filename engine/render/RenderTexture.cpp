/*
 * Keeps a colour texture, a depth renderbuffer and the framebuffer joining them, all made lazily.
 * Construction and resizing only record sizes; BindForDrawing and ReadPixels go through Ensure,
 * which does the GL work once a context is current. The GL names are mutable, so const users can
 * trigger that work too.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)) {
    m_color.reset(new Texture());
    m_color->m_gpuOnly = true;
    m_color->m_width = m_width;
    m_color->m_height = m_height;
    m_color->m_filter = TextureFilter::Bilinear;
    m_color->m_wrap = TextureWrap::Clamp;
}

RenderTexture::~RenderTexture() {
    Release();
}

// Queues the names together with the context they came from, then zeroes them so they are not
// handed over twice. The colour texture is left alone, since m_color is shared and others may
// still hold it.
void RenderTexture::Release() const {
    GpuContext::DeleteLater(GpuContext::Kind::Framebuffer, m_framebuffer, m_context);
    GpuContext::DeleteLater(GpuContext::Kind::Renderbuffer, m_depth, m_context);
    m_framebuffer = m_depth = 0;
}

void RenderTexture::SetSize(int width, int height) {
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    m_color->m_width = width;
    m_color->m_height = height;
    m_context = 0;  // remade on next use
    m_failed = false;
}

bool RenderTexture::Ensure() const {
    uint32_t context = GpuContext::Current();
    if (!context) return false;
    if (m_context == context && m_framebuffer) return true;
    // A failure is remembered, so the error is logged once rather than on each use. A new size or
    // another context allows a fresh attempt.
    if (m_context == context && m_failed) return false;
    if (m_context == context) Release();
    m_context = context;
    m_failed = false;

    Texture& t = *m_color;
    // A name from another context means nothing in this one, so it is dropped and a new one
    // generated.
    if (t.m_context != context) t.m_handle = 0;
    if (!t.m_handle) {
        GLuint h = 0;
        glGenTextures(1, &h);
        t.m_handle = h;
    }
    t.m_context = context;
    GlState::BindTexture(0, t.m_handle);
    // Storage is respecified under the same name when only the size changed, so holders of
    // GetTexture() keep a valid texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    t.Upload(0);  // filter and wrap

    GLuint fb = 0, depth = 0;
    glGenFramebuffers(1, &fb);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    GlState::BindFramebuffer(fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.m_handle, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    m_framebuffer = fb;
    m_depth = depth;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(Str("cannot make a render texture of ", m_width, "x", m_height));
        Release();
        m_failed = true;
        return false;
    }
    return true;
}

bool RenderTexture::BindForDrawing() const {
    if (!Ensure()) return false;
    GlState::BindFramebuffer(m_framebuffer);
    return true;
}

Image RenderTexture::ReadPixels() const {
    if (!BindForDrawing()) return {};
    Image rows(m_width, m_height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rows.Data());
    // GL returns the bottom row first, while Image rows start at the top.
    return rows.FlippedVertically();
}

}  // namespace engine
