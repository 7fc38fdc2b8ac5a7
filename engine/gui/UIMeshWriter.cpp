/*
 * Places shapes on the screen and appends them to the draw list. Each call packs the colour with
 * the group opacity, drops shapes that are empty or invisible, converts corners to screen vertices
 * and passes on the current clip. Begin must have set the matrix, screen height, opacity and clip
 * for the graphic first.
 */
#include "engine/gui/UIMeshWriter.h"

#include <cmath>
#include <vector>

namespace engine {

UIVertex UIMeshWriter::Vertex(Vector2 local, Vector2 uv, uint32_t color) const {
    Vector3 p = m_matrix.MultiplyPoint3x4({local.x, local.y, 0});
    UIVertex v;
    v.x = p.x;
    // Local space has y up, the vertex y down: at a screen height of 1080, 1000 becomes 80.
    v.y = m_screenHeight - p.y;
    v.u = uv.x;
    v.v = uv.y;
    v.color = color;
    return v;
}

void UIMeshWriter::Quad(const Rect& r, float u0, float v0, float u1, float v1, Color color,
                        UITextureRef texture) {
    if (r.width <= 0 || r.height <= 0) return;
    uint32_t c = PackColor(color);
    if ((c >> 24) == 0) return;  // fully transparent: nothing to draw
    UIVertex corners[4] = {
        Vertex({r.XMin(), r.YMax()}, {u0, v0}, c), Vertex({r.XMax(), r.YMax()}, {u1, v0}, c),
        Vertex({r.XMax(), r.YMin()}, {u1, v1}, c), Vertex({r.XMin(), r.YMin()}, {u0, v1}, c)};
    m_list.AddQuad(corners, texture, m_clip);
}

void UIMeshWriter::GlyphQuad(const Rect& r, float u0, float v0, float u1, float v1, Color color,
                             UITextureRef texture) {
    const float* m = m_matrix.m;
    bool turned = std::fabs(m[1]) > 1e-5f || std::fabs(m[4]) > 1e-5f || m[0] <= 0 || m[5] <= 0;
    if (turned) {
        Quad(r, u0, v0, u1, v1, color, texture);
        return;
    }
    uint32_t c = PackColor(color);
    if ((c >> 24) == 0 || r.width <= 0 || r.height <= 0) return;
    Vector3 topLeft = m_matrix.MultiplyPoint3x4({r.XMin(), r.YMax(), 0});
    // Only the corner is rounded. With a left edge at 10.4 and a width of 7 at scale 1.5, x0 is 10
    // and x1 is 20.5, so the glyph keeps its scaled size.
    float x0 = std::round(topLeft.x), y0 = std::round(m_screenHeight - topLeft.y);
    float x1 = x0 + r.width * m[0], y1 = y0 + r.height * m[5];
    UIVertex corners[4];
    corners[0] = {x0, y0, u0, v0, c};
    corners[1] = {x1, y0, u1, v0, c};
    corners[2] = {x1, y1, u1, v1, c};
    corners[3] = {x0, y1, u0, v1, c};
    m_list.AddQuad(corners, texture, m_clip);
}

void UIMeshWriter::Fan(const Vector2* local, const Vector2* uv, int count, Color color,
                       UITextureRef texture) {
    if (count < 3) return;
    uint32_t c = PackColor(color);
    if ((c >> 24) == 0) return;
    // Up to 16 corners need no allocation; UIImage's radial fan has seven at most.
    UIVertex stack[16];
    std::vector<UIVertex> heap;
    UIVertex* out = stack;
    if (count > 16) {
        heap.resize(count);
        out = heap.data();
    }
    for (int i = 0; i < count; ++i)
        out[i] = Vertex(local[i], uv[i], c);
    m_list.AddConvex(out, count, texture, m_clip);
}

}  // namespace engine
