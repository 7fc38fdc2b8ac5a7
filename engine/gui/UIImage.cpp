/*
 * Turns a sprite, or a plain colour without one, into quads or a triangle fan. PopulateMesh
 * settles the rectangle first and then picks the shape: one stretched quad, a nine-cell grid or a
 * radial fan. Straight fills take the quad paths with a clip rectangle, and ClippedQuad cuts
 * position and texture by the same share, so a partial fill uncovers the picture instead of
 * squeezing it.
 */
#include "engine/gui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIMeshWriter.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct UvRect {
    float u0, v0, u1, v1;  // top-left, bottom-right
};

// Draws `r` with texture region `uv`, cut to `clip` when given.
void ClippedQuad(UIMeshWriter& w, Rect r, UvRect uv, const Rect* clip, Color color, UITextureRef texture) {
    if (clip) {
        Rect c = r.Intersect(*clip);
        if (c.width <= 0 || c.height <= 0) return;
        auto lerpU = [&](float x) { return uv.u0 + (uv.u1 - uv.u0) * ((x - r.XMin()) / r.width); };
        // v runs from the top edge (v0) down to the bottom edge (v1).
        auto lerpV = [&](float y) { return uv.v0 + (uv.v1 - uv.v0) * ((r.YMax() - y) / r.height); };
        // Keeping the left quarter cuts a 100 wide quad to 25, and u from 0..1 to 0..0.25. The
        // lambdas hold r by reference, so r may take the cut size only after all four values are
        // computed.
        uv = {lerpU(c.XMin()), lerpV(c.YMax()), lerpU(c.XMax()), lerpV(c.YMin())};
        r = c;
    }
    w.Quad(r, uv.u0, uv.v0, uv.u1, uv.v1, color, texture);
}

UvRect SpriteUv(const Sprite* s) {
    // Without a sprite all corners share one texture coordinate, so the quad shows just its
    // colour.
    if (!s)
        return {UITextureRef::WHITE_UV, UITextureRef::WHITE_UV, UITextureRef::WHITE_UV,
                UITextureRef::WHITE_UV};
    return {s->u0, s->v0, s->u1, s->v1};
}

}  // namespace

void UIImage::SetFillAmount(float amount) {
    m_fillAmount = Mathf::Clamp01(amount);
}

void UIImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !m_sprite) return;
    float ppu = m_sprite->pixelsPerUnit > 0 ? m_sprite->pixelsPerUnit : 1.0f;
    rt->SetAnchors(rt->GetAnchorMin(), rt->GetAnchorMin());
    rt->SetSizeDelta(m_sprite->size / ppu);
}

// Leaves `size` untouched when it answers false.
bool UIImage::GetPreferredSize(Vector2& size) const {
    if (!m_sprite) return false;
    float ppu = m_sprite->pixelsPerUnit > 0 ? m_sprite->pixelsPerUnit : 1.0f;
    size = m_sprite->size / ppu;
    return true;
}

Rect UIImage::FitAspect(const Rect& rect, float aspect, Vector2 pivot) {
    if (rect.width <= 0 || rect.height <= 0 || aspect <= 0) return rect;
    Rect r = rect;
    // A 200 x 100 rectangle with aspect 1 is too wide: the width drops to 100 and, with pivot.x
    // 0.5, x moves right by 50.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

void UIImage::PopulateMesh(UIMeshWriter& writer, const Rect& rectIn) {
    Rect rect = rectIn;
    const Sprite* s = m_sprite.get();
    // When this holds, m_preserveAspect is ignored. Filled counts too, so that a straight fill of
    // a bordered sprite keeps its border sizes.
    bool sliced = s && s->HasBorder() && (m_type == Type::Sliced || m_type == Type::Filled);
    if (m_preserveAspect && s && !sliced) {
        RectTransform* rt = GetRectTransform();
        rect = FitAspect(rect, s->Aspect(), rt ? rt->GetPivot() : Vector2{0.5f, 0.5f});
    }
    if (m_type != Type::Filled) {
        if (sliced)
            DrawSliced(writer, rect, nullptr);
        else
            DrawSimple(writer, rect, nullptr);
        return;
    }
    if (m_fillAmount <= 0) return;
    if (m_fillMethod == FillMethod::Radial360) {
        DrawRadial(writer, rect);
        return;
    }
    // The clip starts as the whole rectangle and shrinks along one axis. With x from 0 to 200 and
    // amount 0.25, the left origin leaves 0..50 and the right one 150..200.
    Rect clip = rect;
    if (m_fillMethod == FillMethod::Horizontal) {
        clip.width = rect.width * m_fillAmount;
        if (m_fillOrigin == ORIGIN_RIGHT) clip.x = rect.XMax() - clip.width;
    } else {
        clip.height = rect.height * m_fillAmount;
        if (m_fillOrigin == ORIGIN_TOP) clip.y = rect.YMax() - clip.height;
    }
    if (sliced)
        DrawSliced(writer, rect, &clip);
    else
        DrawSimple(writer, rect, &clip);
}

void UIImage::DrawSimple(UIMeshWriter& writer, const Rect& rect, const Rect* clip) {
    const Sprite* s = m_sprite.get();
    ClippedQuad(writer, rect, SpriteUv(s), clip, DrawColor(), s ? s->texture : UITextureRef::None());
}

void UIImage::DrawSliced(UIMeshWriter& writer, const Rect& rect, const Rect* clip) {
    // Needs a sprite: PopulateMesh comes here only for one with a border.
    const Sprite* s = m_sprite.get();
    float ppu = (s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 1.0f) * m_pixelsPerUnitMultiplier;
    // Borders in canvas units (left, bottom, right, top), shrunk together when the rectangle is too small.
    float l = s->border.x / ppu, b = s->border.y / ppu, r = s->border.z / ppu, t = s->border.w / ppu;
    if (l + r > rect.width && l + r > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5: they meet
        // without overlapping.
        float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        float k = rect.height / (b + t);
        b *= k, t *= k;
    }
    float xs[4] = {rect.XMin(), rect.XMin() + l, rect.XMax() - r, rect.XMax()};
    float ys[4] = {rect.YMax(), rect.YMax() - t, rect.YMin() + b, rect.YMin()};  // top to bottom
    // Texture coordinates per sprite pixel. The cuts below use the unshrunk border, so a shrunk
    // border still shows its whole strip of the texture, only smaller.
    float du = (s->u1 - s->u0) / std::max(1.0f, s->size.x), dv = (s->v1 - s->v0) / std::max(1.0f, s->size.y);
    float us[4] = {s->u0, s->u0 + s->border.x * du, s->u1 - s->border.z * du, s->u1};
    float vs[4] = {s->v0, s->v0 + s->border.w * dv, s->v1 - s->border.y * dv, s->v1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !m_fillCenter) continue;
            // ys falls from top to bottom, so row + 1 is the lower edge; vs runs in the same
            // order.
            Rect cell = Rect::MinMax(xs[col], ys[row + 1], xs[col + 1], ys[row]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            ClippedQuad(writer, cell, {us[col], vs[row], us[col + 1], vs[row + 1]}, clip, DrawColor(),
                        s->texture);
        }
    }
}

int UIImage::RadialFan(float amount, int origin, bool clockwise, Vector2 out[8]) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return 0;
    // Angles on the unit square: 0 points right, counter-clockwise positive.
    static constexpr float START[4] = {-90, 0, 90, 180};
    float start = START[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    auto onSquare = [](float degrees) {
        float a = degrees * Mathf::DEG2RAD;
        float c = std::cos(a), s = std::sin(a);
        // Dividing by the larger part pushes the point from the circle out to the square's edge:
        // 45 degrees gives (1, 1).
        float m = std::max(std::fabs(c), std::fabs(s));
        return Vector2{c / m, s / m};
    };
    int n = 0;
    out[n++] = {0, 0};
    out[n++] = onSquare(start);
    // Square corners passed on the way, at 45 + k * 90 degrees.
    float end = start + sweep;
    float lo = std::min(start, end), hi = std::max(start, end);
    // Half a turn clockwise from the bottom goes from -90 to -270. The first corner is ceil(-3.5)
    // * 90 + 45 = -225, then comes -135. Both bounds are strict, so an end lying on a corner is
    // not added twice. A full turn passes four corners, seven points in all, which fits `out`.
    float first = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f;
    std::vector<float> corners;
    for (float c = first; c < hi; c += 90.0f)
        if (c > lo) corners.push_back(c);
    // Corners were gathered by rising angle; the fan must list them in the direction of the sweep.
    if (clockwise) std::reverse(corners.begin(), corners.end());
    for (float c : corners)
        out[n++] = onSquare(c);
    out[n++] = onSquare(end);
    return n;
}

void UIImage::DrawRadial(UIMeshWriter& writer, const Rect& rect) {
    Vector2 unit[8];
    int n = RadialFan(m_fillAmount, m_fillOrigin, m_fillClockwise, unit);
    if (n < 3) return;
    const Sprite* s = m_sprite.get();
    UvRect uv = SpriteUv(s);
    Vector2 local[8], uvs[8];
    Vector2 c = rect.Center();
    for (int i = 0; i < n; ++i) {
        // Position and texture come from the same unit point: (-1, 1) lands on the top-left corner
        // and reads (u0, v0).
        local[i] = {c.x + unit[i].x * rect.width * 0.5f, c.y + unit[i].y * rect.height * 0.5f};
        float fx = (unit[i].x + 1) * 0.5f, fy = (1 - unit[i].y) * 0.5f;  // fy from the top
        uvs[i] = {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy};
    }
    writer.Fan(local, uvs, n, DrawColor(), s ? s->texture : UITextureRef::None());
}

}  // namespace engine
