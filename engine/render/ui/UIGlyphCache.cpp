/*
 * Serves glyphs from a hash map and fills it on demand. Get first compares its generation with the
 * atlas's, then looks the glyph up; on a miss it rasterises the character, passes outlined ones
 * through Dilate and stores the coverage in the atlas. Results without a region are remembered as
 * well, so a space is rasterised once per key.
 */
#include "engine/render/ui/UIGlyphCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

UIGlyphCache& UIGlyphCache::Shared() {
    static UIGlyphCache cache(UIAtlas::Shared());
    return cache;
}

size_t UIGlyphCache::KeyHash::operator()(const Key& k) const noexcept {
    size_t h = std::hash<const void*>()(k.font);
    h ^= (static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(k.codepoint) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.outlineHalfPixels) + (h << 6) + (h >> 2);
    return h;
}

// Both maps go together: keys hold bare font addresses, so glyphs kept after their font was
// released could match a new font at the same address. Space taken in the atlas is not given back.
void UIGlyphCache::Clear() {
    m_glyphs.clear();
    m_fonts.clear();
}

std::vector<uint8_t> UIGlyphCache::Dilate(const std::vector<uint8_t>& coverage, int w, int h, float radius,
                                          int& outW, int& outH, int& grow) {
    // The extra pixel leaves room for the soft edge, which ends at radius + 0.5. With radius 1.5,
    // grow is 3 and a 10x12 mask becomes 16x18.
    grow = static_cast<int>(std::ceil(radius)) + 1;
    outW = w + 2 * grow;
    outH = h + 2 * grow;
    std::vector<uint8_t> out(static_cast<size_t>(outW) * outH, 0);
    const int reach = grow;
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            float best = 0;
            for (int dy = -reach; dy <= reach && best < 1; ++dy) {
                int sy = y - grow + dy;
                if (sy < 0 || sy >= h) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    int sx = x - grow + dx;
                    if (sx < 0 || sx >= w) continue;
                    float c = coverage[static_cast<size_t>(sy) * w + sx] / 255.0f;
                    if (c <= best) continue;
                    // A source pixel covers this one by how far inside the brush it lies.
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // With radius 1.5, a source pixel at distance 1 counts fully, a diagonal one
                    // (1.414) by 0.586, and one at distance 2 not at all.
                    float k = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, c * k);
                }
            }
            out[static_cast<size_t>(y) * outW + x] = static_cast<uint8_t>(best * 255.0f + 0.5f);
        }
    }
    return out;
}

const UIGlyph& UIGlyphCache::Get(const std::shared_ptr<const Font>& font, int pixelSize, uint32_t codepoint,
                                 float outlinePixels) {
    static const UIGlyph BLANK;
    if (!font) return BLANK;
    if (m_atlasGeneration != m_atlas.Generation()) {
        // The atlas was cleared under us: every region we hold is gone.
        m_glyphs.clear();
        m_atlasGeneration = m_atlas.Generation();
    }
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Widths are keyed in half pixels, so close ones share an entry: 1.1 gives 2, the same as 1.0.
    // Negative widths and those that round to 0 give the plain glyph.
    int half = std::max(0, static_cast<int>(std::lround(outlinePixels * 2)));
    Key key{font.get(), pixelSize, codepoint, half};
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    m_fonts.emplace(font.get(), font);

    UIGlyph glyph;
    GlyphBitmap bitmap = font->Rasterize(codepoint, static_cast<float>(pixelSize));
    if (bitmap.width > 0 && bitmap.height > 0) {
        glyph.offsetX = bitmap.offsetX;
        glyph.offsetY = bitmap.offsetY;
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        if (half > 0) {
            int w, h, grow;
            std::vector<uint8_t> grown =
                Dilate(bitmap.coverage, bitmap.width, bitmap.height, half * 0.5f, w, h, grow);
            glyph.region = m_atlas.AddCoverage(w, h, grown.data());
            // The grown bitmap starts further up and left, which keeps the glyph's own pixels in
            // place: offset 2 with grow 3 becomes -1.
            glyph.offsetX -= grow;
            glyph.offsetY -= grow;
            glyph.width = w;
            glyph.height = h;
        } else {
            glyph.region = m_atlas.AddCoverage(bitmap.width, bitmap.height, bitmap.coverage.data());
        }
    }
    // References into the map survive later insertions, but not Clear or a change of atlas
    // generation.
    return m_glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
