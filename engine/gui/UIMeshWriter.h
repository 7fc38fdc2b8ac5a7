#pragma once
#include "engine/gui/Rect.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/ui/UIDrawList.h"

namespace engine {

// Writes one graphic's triangles into the frame's draw list: takes shapes in
// the graphic's own space (y up), places them on the screen and applies the
// opacity of the canvas groups above and the scissor of the masks around.
class UIMeshWriter {
public:
    explicit UIMeshWriter(UIDrawList& list) : m_list(list) {}

    // Set by the UI before each graphic.
    void Begin(const Matrix4x4& localToScreen, float screenHeight, float alpha, const UIClipRect& clip,
               float pixelsPerUnit) {
        m_matrix = localToScreen;
        m_screenHeight = screenHeight;
        m_alpha = alpha;
        m_clip = clip;
        m_pixelsPerUnit = pixelsPerUnit;
    }

    // A rectangle with texture coordinates for its top-left (u0, v0) and bottom-right (u1, v1) corners.
    void Quad(const Rect& local, float u0, float v0, float u1, float v1, Color color, UITextureRef texture);
    // A glyph's rectangle: like Quad, but with its corner on a whole screen pixel where the
    // element is not turned, so text rasterised at screen size stays sharp.
    void GlyphQuad(const Rect& local, float u0, float v0, float u1, float v1, Color color,
                   UITextureRef texture);
    // A plain-colour rectangle.
    void Quad(const Rect& local, Color color) {
        float w = UITextureRef::WHITE_UV;
        Quad(local, w, w, w, w, color, UITextureRef::None());
    }
    // A polygon that every point of which can see its first corner (a fan), with one
    // texture coordinate per corner.
    void Fan(const Vector2* local, const Vector2* uv, int count, Color color, UITextureRef texture);

    float Alpha() const { return m_alpha; }
    // Screen pixels per canvas unit: text rasterises its glyphs at this many pixels per unit.
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const Matrix4x4& Matrix() const { return m_matrix; }
    UIDrawList& List() { return m_list; }

private:
    UIVertex Vertex(Vector2 local, Vector2 uv, uint32_t color) const;
    uint32_t PackColor(Color c) const { return UIVertex::Pack(c.r, c.g, c.b, c.a * m_alpha); }

    UIDrawList& m_list;
    Matrix4x4 m_matrix;
    float m_screenHeight = 0;
    float m_alpha = 1;
    UIClipRect m_clip;
    float m_pixelsPerUnit = 1;
};

}  // namespace engine
