#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

// A 2D texture. Made from an image, it keeps the image (so it can be read and
// tested without GL) and uploads it on first use in the current GL context;
// the image's top row lands at v = 1. A render texture's colour texture lives
// on the GPU only.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(Image image, TextureFilter filter = TextureFilter::Trilinear,
                                              TextureWrap wrap = TextureWrap::Repeat);
    // Null and one log line when the file cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path,
                                         TextureFilter filter = TextureFilter::Trilinear,
                                         TextureWrap wrap = TextureWrap::Repeat);
    // A 1x1 texture of one colour (the stand-in when a material has no texture).
    static std::shared_ptr<Texture> Solid(Color color);
    static const std::shared_ptr<Texture>& White();

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const Image& GetImage() const { return m_image; }
    // Replaces the pixels; the GPU copy follows on next use.
    void SetImage(Image image);
    TextureFilter GetFilter() const { return m_filter; }
    void SetFilter(TextureFilter f);
    TextureWrap GetWrap() const { return m_wrap; }
    void SetWrap(TextureWrap w);
    // Multiplies colour by alpha on upload, for blending with premultiplied alpha (UI).
    void SetPremultiplyOnUpload(bool premultiply);

    // The GL texture in the current context, uploading first when needed; 0 without a context.
    uint32_t GlHandle() const;
    // Binds to a texture unit; false (and the unit left alone) without a context.
    bool Bind(int unit) const;

private:
    friend class RenderTexture;
    Texture() = default;
    // Uploads through texture unit `unit`, leaving the texture bound there.
    void Upload(int unit) const;
    uint32_t HandleUploadingAt(int unit) const;

    std::string m_name;
    Image m_image;
    int m_width = 0, m_height = 0;
    TextureFilter m_filter = TextureFilter::Trilinear;
    TextureWrap m_wrap = TextureWrap::Repeat;
    bool m_premultiply = false;
    bool m_gpuOnly = false;
    mutable uint32_t m_handle = 0;
    mutable uint32_t m_context = 0;
    mutable bool m_dirty = true;
};

}  // namespace engine
