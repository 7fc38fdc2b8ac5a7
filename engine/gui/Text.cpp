/*
 * Lays out a string in its rectangle and writes one textured quad per glyph for the shadow, the
 * outline and the face. Setters that affect the layout call Invalidate, and GetLayout rebuilds the
 * cached layout when it is stale or the rectangle has changed. PopulateMesh then takes glyph
 * pictures from the shared cache at their on-screen pixel size and scales them back to canvas
 * units. The preferred sizes are measured separately and leave the cached layout alone.
 */
#include "engine/gui/Text.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIMeshWriter.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/ui/UIGlyphCache.h"

namespace engine {

Text::Text() {
    // Labels start out ignoring the pointer, so they do not take it from the widget they sit on.
    SetRaycastTarget(false);
}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Invalidate();
}

std::shared_ptr<const Font> Text::GetFont() const {
    if (m_font) return m_font;
    // Looked up on each call and not stored, so a change of style takes effect; a font that was
    // set explicitly is returned whatever the style.
    return Font::Default(m_style == FontStyle::Bold);
}

void Text::SetFont(std::shared_ptr<const Font> font) {
    m_font = std::move(font);
    Invalidate();
}

void Text::SetFontStyle(FontStyle style) {
    m_style = style;
    Invalidate();
}

void Text::SetFontSize(float size) {
    // Zero and negative sizes become 1, which keeps later scaling by the font size meaningful.
    m_fontSize = size > 0 ? size : 1;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalOverflow o) {
    m_horizontal = o;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalOverflow o) {
    m_vertical = o;
    Invalidate();
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize) {
    m_bestFit = bestFit;
    m_minSize = minSize;
    // A maximum below the minimum is raised to it, so the best-fit range is never inverted.
    m_maxSize = std::max(minSize, maxSize);
    Invalidate();
}

void Text::SetOutline(const Color& color, float width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(0.0f, width);
}

void Text::SetShadow(const Color& color, Vector2 offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = GetFont();
    s.fontSize = m_fontSize;
    s.lineSpacing = m_lineSpacing;
    s.alignment = m_alignment;
    s.wrap = m_horizontal == HorizontalOverflow::Wrap;
    s.truncate = m_vertical == VerticalOverflow::Truncate;
    s.bestFit = m_bestFit;
    s.minSize = m_minSize;
    s.maxSize = m_maxSize;
    return s;
}

const TextLayout& Text::GetLayout() {
    RectTransform* rt = GetRectTransform();
    Rect rect = rt ? rt->GetRect() : Rect{};
    // The rectangle is compared as well because it can change without any setter here being
    // called.
    if (!m_layoutValid || !(rect == m_layoutRect)) {
        m_layout = TextGenerator::Generate(m_text, Settings(), rect);
        m_layoutRect = rect;
        m_layoutValid = true;
    }
    return m_layout;
}

float Text::GetPreferredWidth() const {
    // A negative width means no wrapping, so this is the width the text takes without being broken
    // to fit.
    return TextGenerator::PreferredSize(m_text, Settings(), -1).x;
}

float Text::GetPreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    // With wrapping on, the height depends on the current width, so the rectangle has to have its
    // width before this is asked.
    float wrap = m_horizontal == HorizontalOverflow::Wrap && rt ? rt->GetRect().width : -1.0f;
    return TextGenerator::PreferredSize(m_text, Settings(), wrap).y;
}

bool Text::GetPreferredSize(Vector2& size) const {
    size = {GetPreferredWidth(), GetPreferredHeight()};
    return true;
}

void Text::PopulateMesh(UIMeshWriter& writer, const Rect&) {
    if (m_text.empty()) return;
    std::shared_ptr<const Font> font = GetFont();
    if (!font) {
        // Shared by all texts: one warning is logged per run, naming the first text affected.
        static bool reported = false;
        if (!reported) Log::Warning(Str("text \"", m_text, "\" has no font to draw with"));
        reported = true;
        return;
    }
    const TextLayout& layout = GetLayout();
    if (layout.glyphs.empty()) return;
    // Glyphs are rasterised at the size they take on the screen.
    const float ppu = writer.PixelsPerUnit() > 0 ? writer.PixelsPerUnit() : 1.0f;
    // Glyphs need whole pixel sizes. Size 15 at 1.5 pixels per unit is 22.5, rounded to 23;
    // unitsPerPixel is then 15/23, which cancels the rounding and keeps the quads at the laid-out
    // size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * ppu)));
    const float unitsPerPixel = layout.fontSize / static_cast<float>(pixelSize);
    UIGlyphCache& cache = UIGlyphCache::Shared();
    const float outlinePixels = m_outlineWidth * ppu;

    // Each pass covers the whole string before the next begins, so one letter's outline cannot
    // cover its neighbour's face.
    auto pass = [&](float outline, Color color, Vector2 offset) {
        for (const TextGlyph& g : layout.glyphs) {
            const UIGlyph& glyph = cache.Get(font, pixelSize, g.codepoint, outline);
            if (!glyph.region.valid) continue;
            float x0 = g.x + offset.x + glyph.offsetX * unitsPerPixel;
            // Canvas y grows upwards while the glyph's offset is measured downwards from the
            // baseline, hence the subtraction; the quad starts at its bottom edge.
            float yTop = g.baseline + offset.y - glyph.offsetY * unitsPerPixel;
            Rect quad{x0, yTop - glyph.height * unitsPerPixel, glyph.width * unitsPerPixel,
                      glyph.height * unitsPerPixel};
            const UIAtlasRegion& r = glyph.region;
            writer.GlyphQuad(quad, r.u0, r.v0, r.u1, r.v1, color, r.Texture());
        }
    };
    Color face = DrawColor();
    // An outline thinner than half a screen pixel is dropped.
    bool outlined = outlinePixels >= 0.5f;
    if (m_shadow) {
        Color shadow = m_shadowColor;
        // Scaling by the face's alpha makes shadow and outline fade together with the text.
        shadow.a *= face.a;
        // With an outline the shadow uses the widened glyphs, so it matches the shape that casts
        // it.
        pass(outlined ? outlinePixels : 0.0f, shadow, m_shadowOffset);
    }
    if (outlined) {
        Color outline = m_outlineColor;
        outline.a *= face.a;
        pass(outlinePixels, outline, {});
    }
    pass(0, face, {});
}

}  // namespace engine
