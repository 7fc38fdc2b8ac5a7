#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Rect.h"
#include "engine/gui/TextAnchor.h"

namespace engine {

class Font;

// How text is set in a rectangle.
struct TextSettings {
    std::shared_ptr<const Font> font;
    float fontSize = 32;    // em size in canvas units
    float lineSpacing = 1;  // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width (else they run past it)
    bool truncate = false;  // drop the lines that do not fit the rectangle's height
    bool bestFit = false;   // the largest whole size in [minSize, maxSize] that fits
    float minSize = 10;
    float maxSize = 40;
};

// One placed character: its pen position on the baseline, in the rectangle's space (y up).
struct TextGlyph {
    uint32_t codepoint = 0;
    float x = 0;
    float baseline = 0;
};

// Text set into lines and placed in a rectangle.
struct TextLayout {
    std::vector<TextGlyph> glyphs;
    int lineCount = 0;
    float fontSize = 0;      // the size used (best fit may choose another)
    Vector2 size;            // widest line and height of all lines, in canvas units
    bool truncated = false;  // lines were dropped
};

// Breaks and places text with a font's metrics; no GL, so layouts can be measured anywhere.
class TextGenerator {
public:
    static TextLayout Generate(std::string_view utf8, const TextSettings& settings, const Rect& rect);
    // Lines after breaking at `maxWidth` (negative: only at newlines).
    static std::vector<std::u32string> BreakLines(const std::u32string& text, const Font& font, float size,
                                                  float maxWidth);
    static float LineWidth(const std::u32string& line, const Font& font, float size);
    static float LineHeight(const Font& font, float size, float lineSpacing);
    // Width of the widest line without wrapping, and the height of the text wrapped at `wrapWidth`
    // (negative: not wrapped).
    static Vector2 PreferredSize(std::string_view utf8, const TextSettings& settings, float wrapWidth);
};

}  // namespace engine
