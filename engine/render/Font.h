#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// Vertical measures of a font at one size, in pixels. Ascent is above the
// baseline (positive), descent below it (negative).
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// Where a glyph sits, in pixels at one size. The box is relative to the pen on
// the baseline, y growing downward (as in images): a capital's top is negative.
struct GlyphMetrics {
    float advance = 0;
    float bearingX = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// A glyph's coverage, one byte a pixel, row 0 at the top. Draw it with its
// top-left corner at (pen.x + offsetX, baseline + offsetY).
struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<uint8_t> coverage;
};

// A TrueType font (stb_truetype). Sizes are the em size in pixels, as a UI
// font size is. Safe to read from several threads once loaded.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null and one log line when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> bytes, std::string name);
    // DejaVu Sans (regular or bold) from fonts-dejavu-core, loaded once and shared; null when not installed.
    static std::shared_ptr<Font> Default(bool bold = false);
    static std::string DefaultPath(bool bold = false);

    const std::string& Name() const { return m_name; }
    // Font units to pixels at that size.
    float Scale(float size) const;
    FontMetrics Metrics(float size) const;
    bool HasGlyph(uint32_t codepoint) const;
    GlyphMetrics Glyph(uint32_t codepoint, float size) const;
    // Extra advance between two neighbours (usually negative or zero).
    float Kerning(uint32_t left, uint32_t right, float size) const;
    // The glyph's coverage; subpixelX in [0, 1) shifts it right for exact pen positions.
    GlyphBitmap Rasterize(uint32_t codepoint, float size, float subpixelX = 0) const;

    // Advance width of one line (kerning included; a newline ends the measure).
    float MeasureLine(std::string_view utf8, float size) const;
    // Width of the widest line and height of all lines ("\n" breaks lines).
    Vector2 MeasureText(std::string_view utf8, float size, float lineSpacing = 1.0f) const;

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    struct Data;
    Font();
    std::unique_ptr<Data> m_data;
    std::string m_name;
};

}  // namespace engine
