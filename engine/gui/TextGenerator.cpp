/*
 * Turns UTF-8 text into positioned glyphs, or just into a measured size, using only a font's
 * advances, kerning and line metrics. Generate settles the font size, breaks the text into lines,
 * drops those that do not fit, then walks a pen along each line from the top down. Measuring and
 * placing share BreakLines, LineWidth and LineHeight, so a change to one of these moves both.
 * Nothing is stored between calls.
 */
#include "engine/gui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

namespace {
// Lines break only after these two characters. Text without them, a no-break space included,
// counts as one word and is cut between characters when too wide.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
}  // namespace

// Kerning is added between neighbours only, so the last character adds just its advance and an
// empty line is 0 wide. Generate moves its pen by the same sums, which alignment relies on.
float TextGenerator::LineWidth(const std::u32string& line, const Font& font, float size) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        w += font.Glyph(line[i], size).advance;
        if (i + 1 < line.size()) w += font.Kerning(line[i], line[i + 1], size);
    }
    return w;
}

float TextGenerator::LineHeight(const Font& font, float size, float lineSpacing) {
    return font.Metrics(size).LineHeight() * lineSpacing;
}

// Gives at least one line: empty text yields one empty line, and a newline at the end adds an
// empty line after it.
std::vector<std::u32string> TextGenerator::BreakLines(const std::u32string& text, const Font& font,
                                                      float size, float maxWidth) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        // Text with CR LF line ends would otherwise keep the CR as a character to measure and
        // draw.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        if (maxWidth < 0 || LineWidth(paragraph, font, size) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy: as many words as fit; a word wider than the line is cut between characters.
            std::u32string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t wordEnd = i;
                while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd]))
                    ++wordEnd;
                // Spaces after a word are not part of the width test, so they may hang past the
                // edge; they are trimmed if the line ends there. With every character 1 wide and a
                // limit of 10, "hello big world" gives "hello big" and "world".
                size_t spaceEnd = wordEnd;
                while (spaceEnd < paragraph.size() && IsSpace(paragraph[spaceEnd]))
                    ++spaceEnd;
                std::u32string word = paragraph.substr(i, wordEnd - i);
                std::u32string candidate = line + word;
                if (line.empty() || LineWidth(candidate, font, size) <= maxWidth) {
                    if (line.empty() && LineWidth(word, font, size) > maxWidth) {
                        for (char32_t c : word) {
                            // A line takes its first character even if that alone is too wide, so
                            // cutting moves on at any width. At 4 units, "abcdefghij" gives "abcd"
                            // and "efgh", and "ij" stays open for the next word.
                            if (!line.empty() && LineWidth(line + c, font, size) > maxWidth) {
                                lines.push_back(line);
                                line.clear();
                            }
                            line += c;
                        }
                    } else {
                        line = candidate;
                    }
                    line += paragraph.substr(wordEnd, spaceEnd - wordEnd);
                    i = spaceEnd;
                } else {
                    // The word did not fit, so i stays where it is and the next pass puts the same
                    // word on an empty line, which accepts it. That is what keeps the loop from
                    // running forever.
                    while (!line.empty() && IsSpace(line.back()))
                        line.pop_back();
                    lines.push_back(line);
                    line.clear();
                }
            }
            while (!line.empty() && IsSpace(line.back()))
                line.pop_back();
            lines.push_back(line);
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

// Uses fontSize as given and ignores best fit. Empty text measures zero here, although BreakLines
// would count one line.
Vector2 TextGenerator::PreferredSize(std::string_view utf8, const TextSettings& s, float wrapWidth) {
    if (!s.font || utf8.empty()) return {};
    std::u32string text = Font::DecodeUtf8(utf8);
    float widest = 0;
    for (const std::u32string& line : BreakLines(text, *s.font, s.fontSize, -1))
        widest = std::max(widest, LineWidth(line, *s.font, s.fontSize));
    size_t lines = BreakLines(text, *s.font, s.fontSize, wrapWidth).size();
    return {widest, static_cast<float>(lines) * LineHeight(*s.font, s.fontSize, s.lineSpacing)};
}

TextLayout TextGenerator::Generate(std::string_view utf8, const TextSettings& s, const Rect& rect) {
    TextLayout layout;
    if (!s.font) return layout;
    const Font& font = *s.font;
    std::u32string text = Font::DecodeUtf8(utf8);
    float size = s.fontSize;
    if (s.bestFit) {
        // The largest whole size whose text fits both ways.
        int lo = static_cast<int>(std::ceil(s.minSize)), hi = static_cast<int>(std::floor(s.maxSize));
        int best = lo;
        // Binary search, which counts on smaller sizes fitting whenever a larger one does. From 10
        // to 40 it tries 25; if that fits, 33, otherwise 17. When no size fits, best keeps the
        // smallest.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            float f = static_cast<float>(mid);
            std::vector<std::u32string> lines = BreakLines(text, font, f, s.wrap ? rect.width : -1);
            float widest = 0;
            for (auto& l : lines)
                widest = std::max(widest, LineWidth(l, font, f));
            float height = static_cast<float>(lines.size()) * LineHeight(font, f, s.lineSpacing);
            if (widest <= rect.width + 1e-3f && height <= rect.height + 1e-3f) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    layout.fontSize = size;
    std::vector<std::u32string> lines = BreakLines(text, font, size, s.wrap ? rect.width : -1);
    const float lineHeight = LineHeight(font, size, s.lineSpacing);
    // The zero check guards the division. A height of 100 with lines of 30 keeps 3; a rectangle
    // lower than one line keeps none. The small tolerance saves a line that fits exactly from
    // rounding.
    if (s.truncate && lineHeight > 0) {
        size_t fit = static_cast<size_t>(std::floor((rect.height + 1e-3f) / lineHeight));
        if (lines.size() > fit) {
            lines.resize(fit);
            layout.truncated = true;
        }
    }
    const FontMetrics m = font.Metrics(size);
    const Vector2 align = TextAnchorFraction(s.alignment);
    const float total = static_cast<float>(lines.size()) * lineHeight;
    // The spare height is shared out by the anchor: with 100 high and 60 of text, the first line
    // starts 0, 20 or 40 below the top for upper, middle and lower. Text that is too tall makes
    // the spare negative, so lower text runs out at the top.
    const float top = rect.YMax() - (rect.height - total) * (1.0f - align.y);
    // The glyph box (ascent to descent) sits in the middle of its line's height.
    const float boxOffset = (lineHeight - (m.ascent - m.descent)) * 0.5f + m.ascent;
    float widest = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        float width = LineWidth(line, font, size);
        widest = std::max(widest, width);
        float x = rect.XMin() + (rect.width - width) * align.x;
        // With ascent 24, descent -8 and a line height of 40, the first baseline lies 28 below the
        // top: 4 of padding plus the ascent.
        float baseline = top - static_cast<float>(li) * lineHeight - boxOffset;
        for (size_t i = 0; i < line.size(); ++i) {
            layout.glyphs.push_back({line[i], x, baseline});
            x += font.Glyph(line[i], size).advance;
            if (i + 1 < line.size()) x += font.Kerning(line[i], line[i + 1], size);
        }
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {widest, total};
    return layout;
}

}  // namespace engine
