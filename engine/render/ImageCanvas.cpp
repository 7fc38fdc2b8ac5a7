/*
 * Paints shapes and text into an Image by coverage. A shape method hands FillShape a bounding box
 * and a signed distance function; FillShape turns the distance at each pixel centre into coverage,
 * asks the Paint for the colour there and passes both to Blend. Text takes a shorter way: the
 * Font's glyph bitmaps already hold coverage, so DrawText calls Blend directly. Later drawing lies
 * over earlier drawing, so the order of calls matters.
 */
#include "engine/render/ImageCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

// Projects p onto the line through a and b and clamps to the segment, so beyond an end the
// distance is to that end point; this is what rounds line caps and stroke joins. When a equals b,
// t stays 0 and the result is the distance to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(ap, ab) / len2) : 0.0f;
    return (ap - ab * t).Magnitude();
}

float RoundedRectDistance(Vector2 p, Vector2 min, Vector2 size, float radius) {
    Vector2 half = size * 0.5f;
    Vector2 centre = min + half;
    float r = std::min(std::max(radius, 0.0f), std::min(half.x, half.y));
    float qx = std::fabs(p.x - centre.x) - (half.x - r);
    float qy = std::fabs(p.y - centre.y) - (half.y - r);
    float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

Paint Paint::Linear(Vector2 a, Color ca, Vector2 b, Color cb) {
    Paint p(ca);
    p.kind = Kind::Linear;
    p.color2 = cb;
    p.from = a;
    p.to = b;
    return p;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    Paint p(inner);
    p.kind = Kind::Radial;
    p.color2 = outer;
    p.from = centre;
    // The radius is kept as a point to the right of the centre; At recovers it as the length of to
    // - from.
    p.to = centre + Vector2(radius, 0);
    return p;
}

Paint Paint::Picture(const Image& image, Vector2 topLeft, Vector2 size) {
    Paint p;
    p.kind = Kind::Picture;
    // Only the address is stored, so a temporary image must not be passed if the paint outlives
    // the expression.
    p.picture = &image;
    p.from = topLeft;
    p.to = topLeft + size;
    return p;
}

Color Paint::At(Vector2 p) const {
    switch (kind) {
        case Kind::Solid:
            return color;
        case Kind::Linear: {
            Vector2 d = to - from;
            float len2 = d.SqrMagnitude();
            // The position along the gradient, by projection: from (0, 0) to (10, 0), the point
            // (2.5, 7) gives 25 / 100 = 0.25, and its y plays no part. Points before the start or
            // past the end take the end colours.
            float t = len2 > 0 ? Vector2::Dot(p - from, d) / len2 : 0.0f;
            return Color::LerpUnclamped(color, color2, Mathf::Clamp01(t));
        }
        case Kind::Radial: {
            float r = (to - from).Magnitude();
            float t = r > 0 ? (p - from).Magnitude() / r : 0.0f;
            return Color::LerpUnclamped(color, color2, Mathf::Clamp01(t));
        }
        case Kind::Picture: {
            if (!picture) return Color::Clear();
            Vector2 size = to - from;
            float u = size.x != 0 ? (p.x - from.x) / size.x : 0.0f;
            float v = size.y != 0 ? (p.y - from.y) / size.y : 0.0f;
            return picture->Sample({u, 1 - v});  // the image's row 0 is its top
        }
    }
    return color;
}

ImageCanvas::ImageCanvas(int width, int height, Color background) : m_image(width, height, background) {}

// Source-over blending for straight alpha: colours are weighted by their alpha and divided by outA
// again. Half-covered red on a transparent pixel therefore stays full red with alpha 0.5 instead
// of darkening toward black.
void ImageCanvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= m_image.Width() || y >= m_image.Height()) return;
    float sa = Mathf::Clamp01(c.a * coverage);
    if (sa <= 0) return;
    uint8_t* p = m_image.Data() + (size_t(y) * m_image.Width() + x) * 4;
    // Taken before the writes below, since each channel's mix needs the old alpha.
    float da = p[3] / 255.0f;
    float outA = sa + da * (1 - sa);
    auto mix = [&](float src, uint8_t dst) {
        float v = outA > 0 ? (src * sa + dst / 255.0f * da * (1 - sa)) / outA : 0.0f;
        return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(outA) * 255.0f));
}

void ImageCanvas::FillShape(Vector2 lo, Vector2 hi, const std::function<float(Vector2)>& sd,
                            const Paint& paint) {
    // The box grows by a pixel so the soft edge just outside the shape is not cut off, then is
    // clipped to the image. An empty image gives x1 = -1 and the loops do not run.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1)));
    int x1 = std::min(m_image.Width() - 1, static_cast<int>(std::ceil(hi.x + 1)));
    int y1 = std::min(m_image.Height() - 1, static_cast<int>(std::ceil(hi.y + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vector2 p(x + 0.5f, y + 0.5f);
            // A one-pixel ramp across the edge: distance -0.5 or less covers fully, 0 covers half,
            // 0.5 or more not at all. A rectangle on whole pixel coordinates thus keeps crisp
            // sides.
            float coverage = Mathf::Clamp01(0.5f - sd(p));
            if (coverage > 0) Blend(x, y, paint.At(p), coverage);
        }
}

void ImageCanvas::FillRect(Vector2 min, Vector2 size, const Paint& paint) {
    FillRoundedRect(min, size, 0, paint);
}

void ImageCanvas::FillCircle(Vector2 c, float r, const Paint& paint) {
    FillShape(
        c - Vector2(r, r), c + Vector2(r, r), [&](Vector2 p) { return (p - c).Magnitude() - r; }, paint);
}

void ImageCanvas::FillRing(Vector2 c, float inner, float outer, const Paint& paint) {
    // A ring is a circle line of radius mid thickened by half: radii 4 and 6 give mid 5 and half
    // 1, so a point 5.5 from the centre is at -0.5.
    float mid = (inner + outer) * 0.5f, half = std::fabs(outer - inner) * 0.5f;
    FillShape(
        c - Vector2(outer, outer), c + Vector2(outer, outer),
        [&](Vector2 p) { return std::fabs((p - c).Magnitude() - mid) - half; }, paint);
}

void ImageCanvas::FillPolygon(const std::vector<Vector2>& pts, const Paint& paint) {
    if (pts.size() < 3) return;
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    FillShape(
        lo, hi,
        [&](Vector2 p) {
            float d = std::numeric_limits<float>::max();
            int winding = 0;
            for (size_t i = 0, n = pts.size(); i < n; ++i) {
                Vector2 a = pts[i], b = pts[(i + 1) % n];
                d = std::min(d, SegmentDistance(p, a, b));
                float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
                // Counts edges crossing a ray from p toward +x, up and down with opposite signs.
                // One end of the y range is included and the other is not, so a vertex shared by
                // two edges at exactly p.y is not counted twice.
                if (a.y <= p.y) {
                    if (b.y > p.y && cross > 0) ++winding;
                } else if (b.y <= p.y && cross < 0) {
                    --winding;
                }
            }
            return winding != 0 ? -d : d;
        },
        paint);
}

void ImageCanvas::StrokePolygon(const std::vector<Vector2>& pts, float width, const Paint& paint,
                                bool closed) {
    if (pts.size() < 2) return;
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float half = width * 0.5f;
    // An open line has one segment fewer, so the modulo below wraps to the first point only when
    // closed.
    size_t segments = closed ? pts.size() : pts.size() - 1;
    FillShape(
        lo - Vector2(half, half), hi + Vector2(half, half),
        [&](Vector2 p) {
            float d = std::numeric_limits<float>::max();
            for (size_t i = 0; i < segments; ++i)
                d = std::min(d, SegmentDistance(p, pts[i], pts[(i + 1) % pts.size()]));
            return d - half;
        },
        paint);
}

std::vector<Vector2> ImageCanvas::StarPoints(Vector2 c, int points, float outer, float inner,
                                             float rotation) {
    std::vector<Vector2> out;
    // Fewer than two tips would leave too few corners for a polygon, and zero would divide by zero
    // below.
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing: five tips make ten corners 36
        // degrees apart, even ones on the outer radius. The cosine is subtracted because y grows
        // downward.
        float a = (rotation + i * 180.0f / points) * Mathf::DEG2RAD;
        float r = (i % 2 == 0) ? outer : inner;
        out.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
    }
    return out;
}

void ImageCanvas::FillStar(Vector2 c, int points, float outer, float inner, const Paint& paint,
                           float rotation) {
    FillPolygon(StarPoints(c, points, outer, inner, rotation), paint);
}

void ImageCanvas::FillRoundedRect(Vector2 min, Vector2 size, float radius, const Paint& paint) {
    FillShape(
        min, min + size, [&](Vector2 p) { return RoundedRectDistance(p, min, size, radius); }, paint);
}

void ImageCanvas::StrokeRoundedRect(Vector2 min, Vector2 size, float radius, float width,
                                    const Paint& paint) {
    float half = width * 0.5f;
    // The absolute distance makes the outline the middle of the stroke, which reaches half a width
    // to either side, so the bounds grow by as much.
    FillShape(
        min - Vector2(half, half), min + size + Vector2(half, half),
        [&](Vector2 p) { return std::fabs(RoundedRectDistance(p, min, size, radius)) - half; }, paint);
}

void ImageCanvas::DrawLine(Vector2 a, Vector2 b, float width, const Paint& paint) {
    float half = width * 0.5f;
    Vector2 lo(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half);
    Vector2 hi(std::max(a.x, b.x) + half, std::max(a.y, b.y) + half);
    FillShape(
        lo, hi, [&](Vector2 p) { return SegmentDistance(p, a, b) - half; }, paint);
}

float ImageCanvas::DrawText(const Font& font, std::string_view utf8, Vector2 origin, float size,
                            const Paint& paint) {
    std::u32string text = Font::DecodeUtf8(utf8);
    float pen = origin.x;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') break;
        // The fraction of the pen position goes to the rasterizer and the whole part places the
        // bitmap: a pen at 10.3 draws from pixel 10 with a shift of 0.3. This keeps letter spacing
        // even, while the baseline is rounded to a whole row.
        float sub = pen - std::floor(pen);
        GlyphBitmap g = font.Rasterize(text[i], size, sub);
        int baseX = static_cast<int>(std::floor(pen)) + g.offsetX;
        int baseY = static_cast<int>(std::lround(origin.y)) + g.offsetY;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                uint8_t c = g.coverage[size_t(y) * g.width + x];
                if (c)
                    Blend(baseX + x, baseY + y, paint.At({baseX + x + 0.5f, baseY + y + 0.5f}), c / 255.0f);
            }
        pen += font.Glyph(text[i], size).advance;
        // Kerning belongs to a pair, so the last character adds none to the returned width.
        if (i + 1 < text.size()) pen += font.Kerning(text[i], text[i + 1], size);
    }
    return pen - origin.x;
}

void ImageCanvas::DrawTextAligned(const Font& font, std::string_view utf8, Vector2 anchor, float size,
                                  const Paint& paint, Align align, float lineSpacing) {
    FontMetrics m = font.Metrics(size);
    Vector2 extent = font.MeasureText(utf8, size, lineSpacing);
    // The whole block is centred first; the first baseline then lies one ascent below its top.
    float top = anchor.y - extent.y * 0.5f;
    float baseline = top + m.ascent;
    size_t start = 0;
    // Draws a line before testing for the end, so the text after the last break is drawn too. With
    // "a\nb", end is 1 and start becomes 2; the next search finds nothing and "b" is the final
    // line.
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string_view line =
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        float w = font.MeasureLine(line, size);
        float x = align == Align::Left     ? anchor.x
                  : align == Align::Center ? anchor.x - w * 0.5f
                                           : anchor.x - w;
        DrawText(font, line, {x, baseline}, size, paint);
        if (end == std::string_view::npos) break;
        baseline += m.LineHeight() * lineSpacing;
        start = end + 1;
    }
}

}  // namespace engine
