/*
 * Keeps a texture's pixels on the CPU and turns them into a GL texture only when a handle or
 * binding is asked for. Setters just raise a dirty flag; GlHandle and Bind both go through
 * HandleUploadingAt, which uploads when that flag is set or the current context differs from the
 * one the handle was made in. The handle, its context and the flag are mutable, so this work
 * happens inside const calls.
 */
#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureFilter filter, TextureWrap wrap) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Texture> t(new Texture());
    t->m_filter = filter;
    t->m_wrap = wrap;
    t->SetImage(std::move(image));
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, TextureFilter filter, TextureWrap wrap) {
    Image image = Image::LoadPng(path);
    if (image.IsEmpty()) return nullptr;  // LoadPng logged why
    auto t = FromImage(std::move(image), filter, wrap);
    t->m_name = path;
    return t;
}

std::shared_ptr<Texture> Texture::Solid(Color color) {
    return FromImage(Image(1, 1, color), TextureFilter::Nearest, TextureWrap::Repeat);
}

// All callers share this one object, so a setter called on it changes it for everyone.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid(Color::White());
    return white;
}

// The handle travels with its context because a GL name means something only there.
Texture::~Texture() {
    GpuContext::DeleteLater(GpuContext::Kind::Texture, m_handle, m_context);
}

void Texture::SetImage(Image image) {
    m_image = std::move(image);
    // The size is read from the member, as the parameter has been moved from.
    m_width = m_image.Width();
    m_height = m_image.Height();
    m_gpuOnly = false;
    m_dirty = true;
}

void Texture::SetFilter(TextureFilter f) {
    if (f != m_filter) m_filter = f, m_dirty = true;
}

void Texture::SetWrap(TextureWrap w) {
    if (w != m_wrap) m_wrap = w, m_dirty = true;
}

void Texture::SetPremultiplyOnUpload(bool premultiply) {
    if (premultiply != m_premultiply) m_premultiply = premultiply, m_dirty = true;
}

void Texture::Upload(int unit) const {
    uint32_t context = GpuContext::Current();
    if (m_context != context) {
        m_handle = 0;  // the old one died with its context
        m_context = context;
    }
    if (!m_handle) {
        GLuint h = 0;
        glGenTextures(1, &h);
        m_handle = h;
    }
    GlState::BindTexture(unit, m_handle);
    bool mips = m_filter == TextureFilter::Trilinear;
    if (!m_gpuOnly && !m_image.IsEmpty()) {
        // GL counts rows from the bottom; images count from the top.
        Image rows = m_image.FlippedVertically();
        // Works on the flipped copy, so m_image keeps straight alpha and a second upload does not
        // multiply twice. Adding 127 rounds to nearest: colour 100 with alpha 130 gives 13127 /
        // 255 = 51, where plain division would give 50.
        if (m_premultiply) {
            uint8_t* p = rows.Data();
            for (size_t i = 0, n = size_t(rows.Width()) * rows.Height(); i < n; ++i, p += 4)
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>((p[k] * p[3] + 127) / 255);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rows.Data());
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    }
    // A GPU-only texture gets no mipmaps here, so Trilinear falls back to GL_LINEAR; a mipmap
    // filter without its levels would leave the texture incomplete.
    GLint minFilter = m_filter == TextureFilter::Nearest                 ? GL_NEAREST
                      : m_filter == TextureFilter::Bilinear || m_gpuOnly ? GL_LINEAR
                                                                         : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    m_filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    GLint wrap = m_wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_dirty = false;
}

uint32_t Texture::GlHandle() const {
    // If this uploads, the texture stays bound at unit 0, replacing what was there.
    return HandleUploadingAt(0);
}

uint32_t Texture::HandleUploadingAt(int unit) const {
    if (!GpuContext::IsAvailable()) return 0;
    if (m_dirty || m_context != GpuContext::Current()) {
        if (m_gpuOnly && m_context != GpuContext::Current()) return 0;  // a render texture of another context
        Upload(unit);
    }
    return m_handle;
}

bool Texture::Bind(int unit) const {
    // An upload binds the texture where it goes, so it never displaces the one bound at another unit.
    uint32_t h = HandleUploadingAt(unit);
    if (!h) return false;
    // Still needed when the handle was already current, since then nothing has been bound yet.
    GlState::BindTexture(unit, h);
    return true;
}

}  // namespace engine
