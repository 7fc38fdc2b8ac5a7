#pragma once
#include <memory>
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/TextGenerator.h"

namespace engine {

class Font;

// A text label: a TrueType font (DejaVu Sans by default, regular or bold),
// a size in canvas units, a colour, an alignment in its rectangle, what
// happens to text that does not fit, and an optional outline and drop
// shadow. Glyphs are drawn at the screen's pixel size, so text stays sharp
// at any canvas scale.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // The font used: the one set, else the default of the style.
    std::shared_ptr<const Font> GetFont() const;
    void SetFont(std::shared_ptr<const Font> font);
    FontStyle GetFontStyle() const { return m_style; }
    void SetFontStyle(FontStyle style);
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return m_horizontal; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow GetVerticalOverflow() const { return m_vertical; }
    void SetVerticalOverflow(VerticalOverflow o);
    // Shrinks (or grows) the size to the largest that fits, between the two sizes.
    bool GetBestFit() const { return m_bestFit; }
    void SetBestFit(bool bestFit, float minSize = 10, float maxSize = 40);

    // An outline of `width` canvas units around each glyph (0: none).
    void SetOutline(const Color& color, float width);
    Color GetOutlineColor() const { return m_outlineColor; }
    float GetOutlineWidth() const { return m_outlineWidth; }
    // A copy of the text behind it, moved by `offset` canvas units (x right, y up).
    void SetShadow(const Color& color, Vector2 offset);
    void ClearShadow() { m_shadow = false; }
    bool HasShadow() const { return m_shadow; }

    // The text set in the current rectangle (recomputed when something changed).
    const TextLayout& GetLayout();
    TextSettings Settings() const;
    // Width of the text on one line (hard breaks only), height wrapped at the current width.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    bool GetPreferredSize(Vector2& size) const override;

    void PopulateMesh(UIMeshWriter& writer, const Rect& rect) override;

private:
    void Invalidate() { m_layoutValid = false; }

    std::string m_text;
    std::shared_ptr<const Font> m_font;
    FontStyle m_style = FontStyle::Normal;
    float m_fontSize = 32;
    float m_lineSpacing = 1;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalOverflow m_horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow m_vertical = VerticalOverflow::Truncate;
    bool m_bestFit = false;
    float m_minSize = 10, m_maxSize = 40;
    Color m_outlineColor = Color::Black();
    float m_outlineWidth = 0;
    bool m_shadow = false;
    Color m_shadowColor = Color(0, 0, 0, 0.5f);
    Vector2 m_shadowOffset{2, -2};

    TextLayout m_layout;
    bool m_layoutValid = false;
    Rect m_layoutRect;
};

}  // namespace engine
