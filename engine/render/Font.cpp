/*
 * Turns TrueType data into glyph measures, coverage bitmaps and text sizes through stb_truetype.
 * Load reads a file and hands its bytes to FromMemory, which keeps them beside the parsed info for
 * the life of the font. Measures are read in font units and multiplied by Scale for the asked
 * size, so nothing is cached per size. MeasureText splits its text at newlines; MeasureLine
 * decodes each piece and sums Glyph advances and Kerning.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

// After stbtt_InitFont, info points into bytes, so bytes must not be resized or replaced while the
// font lives.
struct Font::Data {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
};

Font::Font() : m_data(std::make_unique<Data>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> bytes, std::string name) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> font(new Font());
    font->m_name = std::move(name);
    font->m_data->bytes = std::move(bytes);
    const auto& b = font->m_data->bytes;
    // stb_truetype trusts its input; refuse what is plainly not a font before handing it over.
    int offset = b.size() >= 12 ? stbtt_GetFontOffsetForIndex(b.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->m_data->info, b.data(), offset)) {
        Log::Warning(Str("not a TrueType font: ", font->m_name));
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log::Warning(Str("cannot open the font ", path));
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return FromMemory(std::move(bytes), path);
}

std::string Font::DefaultPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::mutex mutex;
    static std::shared_ptr<Font> cached[2];
    static bool tried[2] = {false, false};
    std::lock_guard lock(mutex);
    int i = bold ? 1 : 0;
    // tried is set before loading, so a missing font is looked for and logged once; later calls
    // return the stored null.
    if (!tried[i]) {
        tried[i] = true;
        cached[i] = Load(DefaultPath(bold));
    }
    return cached[i];
}

float Font::Scale(float size) const {
    // Maps the em square, not the ascent-to-descent height, to size pixels: with 2048 units per
    // em, size 16 gives 1/128, and an ascent of 1920 units becomes 15 pixels.
    return stbtt_ScaleForMappingEmToPixels(&m_data->info, size);
}

FontMetrics Font::Metrics(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_data->info, &ascent, &descent, &gap);
    float s = Scale(size);
    return {ascent * s, descent * s, gap * s};
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&m_data->info, static_cast<int>(codepoint)) != 0;
}

GlyphMetrics Font::Glyph(uint32_t codepoint, float size) const {
    GlyphMetrics g;
    float s = Scale(size);
    int advance = 0, bearing = 0;
    // A codepoint the font lacks yields index 0, the missing-glyph shape, and the measures are
    // then those of that shape.
    int glyph = stbtt_FindGlyphIndex(&m_data->info, static_cast<int>(codepoint));
    stbtt_GetGlyphHMetrics(&m_data->info, glyph, &advance, &bearing);
    g.advance = advance * s;
    g.bearingX = bearing * s;
    stbtt_GetGlyphBitmapBox(&m_data->info, glyph, s, s, &g.x0, &g.y0, &g.x1, &g.y1);
    return g;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(&m_data->info, static_cast<int>(left), static_cast<int>(right)) *
           Scale(size);
}

GlyphBitmap Font::Rasterize(uint32_t codepoint, float size, float subpixelX) const {
    GlyphBitmap out;
    // The negated test refuses NaN along with zero and negative sizes.
    if (!(size > 0) || size > 2048) return out;
    float s = Scale(size);
    int glyph = stbtt_FindGlyphIndex(&m_data->info, static_cast<int>(codepoint));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(&m_data->info, glyph, s, s, subpixelX, 0, &x0, &y0, &x1, &y1);
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.offsetX = x0;
    out.offsetY = y0;
    // A glyph without ink, such as a space, returns with empty coverage.
    if (out.width == 0 || out.height == 0) return out;
    out.coverage.assign(size_t(out.width) * out.height, 0);
    stbtt_MakeGlyphBitmapSubpixel(&m_data->info, out.coverage.data(), out.width, out.height, out.width, s, s,
                                  subpixelX, 0, glyph);
    return out;
}

float Font::MeasureLine(std::string_view utf8, float size) const {
    std::u32string text = DecodeUtf8(utf8);
    float width = 0;
    for (size_t i = 0; i < text.size() && text[i] != U'\n'; ++i) {
        width += Glyph(text[i], size).advance;
        if (i + 1 < text.size() && text[i + 1] != U'\n') width += Kerning(text[i], text[i + 1], size);
    }
    return width;
}

Vector2 Font::MeasureText(std::string_view utf8, float size, float lineSpacing) const {
    float widest = 0;
    int lines = 1;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        widest = std::max(widest, MeasureLine(utf8.substr(start, end - start), size));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    FontMetrics m = Metrics(size);
    // lineSpacing stretches only the steps after the first line: ascent 15, descent -4, gap 1 and
    // three lines at spacing 1 give 19 + 2 * 20 = 59. Empty text still counts as one line.
    float height = (m.ascent - m.descent) + (lines - 1) * m.LineHeight() * lineSpacing;
    return {widest, height};
}

std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: C3 A9 has extra 1, so C3 leaves 3, and
        // (3 << 6) | 0x29 gives U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            uint8_t cc = static_cast<uint8_t>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
        // Overlong forms, surrogates and values past U+10FFFF are refused too. Only the lead byte
        // is consumed, so decoding resumes at the very next byte: E2 28 A1 becomes U+FFFD, "(",
        // U+FFFD.
        if (!ok || cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
