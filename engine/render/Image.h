#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// An RGBA image of 8 bits a channel with straight (not premultiplied) alpha.
// Row 0 is the top row. Texture coordinates follow the GL habit: (0, 0) is the
// bottom-left corner and (1, 1) the top-right, so v grows upward.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    uint8_t* Data() { return m_pixels.data(); }
    const uint8_t* Data() const { return m_pixels.data(); }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    Color GetPixel(int x, int y) const;    // transparent black outside
    void SetPixel(int x, int y, Color c);  // ignored outside
    void Fill(Color c);
    // Bilinear sample at texture coordinates, clamped at the edges.
    Color Sample(Vector2 uv) const;
    // The same image upside down, for readers that count rows from the bottom (GL).
    Image FlippedVertically() const;

    // Reads a PNG (or any format stb_image knows); an empty image and one log line on failure.
    static Image LoadPng(const std::string& path);
    static Image DecodePng(const uint8_t* data, size_t size);
    // False (and one log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
