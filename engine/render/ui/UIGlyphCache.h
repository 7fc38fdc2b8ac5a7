#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/ui/UIAtlas.h"

namespace engine {

class Font;

// A glyph in the UI atlas at one pixel size, plain or grown by an outline.
struct UIGlyph {
    UIAtlasRegion region;  // invalid for blank glyphs (a space)
    // The bitmap's top-left corner relative to the pen on the baseline, in pixels, y down.
    int offsetX = 0, offsetY = 0;
    int width = 0, height = 0;
};

// Rasterises glyphs into the UI atlas on first use and remembers them by
// font, pixel size, character and outline width. Outlined glyphs are the
// glyph's coverage grown by a round brush, so an outline is one quad.
class UIGlyphCache {
public:
    explicit UIGlyphCache(UIAtlas& atlas) : m_atlas(atlas) {}
    // The cache of the shared atlas.
    static UIGlyphCache& Shared();

    // `outlinePixels` 0 for the plain glyph. Pixel sizes are clamped to [4, 256].
    const UIGlyph& Get(const std::shared_ptr<const Font>& font, int pixelSize, uint32_t codepoint,
                       float outlinePixels = 0);
    size_t Size() const { return m_glyphs.size(); }
    void Clear();

    // Coverage grown by a round brush of `radius` pixels, anti-aliased at its edge.
    static std::vector<uint8_t> Dilate(const std::vector<uint8_t>& coverage, int width, int height,
                                       float radius, int& outWidth, int& outHeight, int& grow);

private:
    struct Key {
        const Font* font;
        int size;
        uint32_t codepoint;
        int outlineHalfPixels;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };

    UIAtlas& m_atlas;
    uint32_t m_atlasGeneration = 0;
    std::unordered_map<Key, UIGlyph, KeyHash> m_glyphs;
    std::unordered_map<const Font*, std::shared_ptr<const Font>> m_fonts;  // keeps keyed fonts alive
};

}  // namespace engine
