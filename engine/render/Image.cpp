/*
 * Stores pixels as one tight byte array, four bytes a pixel and row after row, so pixel (x, y)
 * begins at (y * width + x) * 4. The size and the array are set together, and a refused size or a
 * failed decode leaves the 0 by 0 empty image that callers test for. LoadPng only gathers the
 * file's bytes and leaves the decoding to DecodePng.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Clamping comes first because a byte keeps only the low eight bits: 1.2 would become 306 and wrap
// to 50.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
constexpr int MAX_SIDE = 16384;  // a hostile header must not make us allocate gigabytes
}  // namespace

Image::Image(int width, int height, Color fill) {
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return;
    m_width = width;
    m_height = height;
    m_pixels.resize(size_t(width) * height * 4);
    Fill(fill);
}

// On an empty image the bounds test refuses any coordinate, so the array is not indexed.
Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    const uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::Fill(Color c) {
    uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4)
        std::memcpy(&m_pixels[i], px, 4);
}

Color Image::Sample(Vector2 uv) const {
    if (IsEmpty()) return Color::Clear();
    // Texel centres sit at half-integers; row 0 is the top, v = 1.
    float fx = uv.x * m_width - 0.5f;
    float fy = (1.0f - uv.y) * m_height - 0.5f;
    // Floor, not a plain cast, which rounds toward zero: at uv.x = 0, fx is -0.5, giving x0 = -1
    // and tx = 0.5, so the weights stay within 0 to 1.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    // Neighbours past the border repeat the edge pixel; GetPixel alone would return transparent
    // black there and fade the edges.
    auto at = [&](int x, int y) {
        return GetPixel(std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1));
    };
    Color top = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    Color bottom = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(top, bottom, ty);
}

Image Image::FlippedVertically() const {
    Image out;
    out.m_width = m_width;
    out.m_height = m_height;
    out.m_pixels.resize(m_pixels.size());
    size_t row = size_t(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&out.m_pixels[size_t(m_height - 1 - y) * row], &m_pixels[size_t(y) * row], row);
    return out;
}

Image Image::DecodePng(const uint8_t* data, size_t size) {
    Image out;
    if (!data || size == 0 || size > size_t(INT32_MAX)) return out;
    int w = 0, h = 0, n = 0;
    // Reads only the header, so an oversized picture is turned away before its pixels are decoded.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) || w <= 0 || h <= 0 ||
        w > MAX_SIDE || h > MAX_SIDE)
        return out;
    // The final 4 asks for RGBA whatever the file holds; n still reports the file's own channel
    // count, so it must not be used to size the copy.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!pixels) return out;
    out.m_width = w;
    out.m_height = h;
    out.m_pixels.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

Image Image::LoadPng(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log::Warning(Str("cannot open the image ", path));
        return {};
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    // An empty file arrives here as size 0, which DecodePng answers with an empty image.
    Image image = DecodePng(bytes.data(), bytes.size());
    if (image.IsEmpty()) Log::Warning(Str("cannot decode the image ", path));
    return image;
}

bool Image::SavePng(const std::string& path) const {
    if (IsEmpty()) {
        Log::Warning(Str("cannot save an empty image to ", path));
        return false;
    }
    if (!stbi_write_png(path.c_str(), m_width, m_height, 4, m_pixels.data(), m_width * 4)) {
        Log::Warning(Str("cannot write the image ", path));
        return false;
    }
    return true;
}

}  // namespace engine
