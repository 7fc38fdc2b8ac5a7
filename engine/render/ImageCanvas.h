#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Image.h"

namespace engine {

class Font;

// What a shape is filled with: one colour, or a gradient between two colours
// (linear from one point to another, or radial from a centre out to a radius).
struct Paint {
    enum class Kind { Solid, Linear, Radial, Picture };
    Kind kind = Kind::Solid;
    Color color = Color::White();
    Color color2 = Color::White();
    Vector2 from;
    Vector2 to;
    const Image* picture = nullptr;  // Picture: not owned, kept alive while painting

    Paint() = default;
    Paint(Color c) : color(c), color2(c) {}
    static Paint Linear(Vector2 a, Color ca, Vector2 b, Color cb);
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);
    // `image` stretched over the rectangle from `topLeft` of `size` pixels, sampled smoothly.
    static Paint Picture(const Image& image, Vector2 topLeft, Vector2 size);
    Color At(Vector2 p) const;
};

// A small 2D painter for textures made at start-up (coin faces, colour sheets,
// icons). Coordinates are pixels of the image, origin at the top-left corner,
// y growing downward; pixel centres sit at half-integers. Edges are
// anti-aliased by coverage; drawing blends over what is there.
class ImageCanvas {
public:
    enum class Align { Left, Center, Right };

    ImageCanvas(int width, int height, Color background = Color::Clear());
    int Width() const { return m_image.Width(); }
    int Height() const { return m_image.Height(); }
    const Image& GetImage() const { return m_image; }
    Image& GetImage() { return m_image; }
    Image TakeImage() { return std::move(m_image); }

    void Clear(Color c) { m_image.Fill(c); }
    void FillRect(Vector2 min, Vector2 size, const Paint& paint);
    void FillCircle(Vector2 centre, float radius, const Paint& paint);
    // The band between two radii.
    void FillRing(Vector2 centre, float innerRadius, float outerRadius, const Paint& paint);
    void StrokeCircle(Vector2 centre, float radius, float width, const Paint& paint) {
        FillRing(centre, radius - width * 0.5f, radius + width * 0.5f, paint);
    }
    // Any simple or self-crossing polygon (non-zero winding).
    void FillPolygon(const std::vector<Vector2>& points, const Paint& paint);
    void StrokePolygon(const std::vector<Vector2>& points, float width, const Paint& paint,
                       bool closed = true);
    // A star of `points` tips; rotation 0 puts a tip straight up.
    void FillStar(Vector2 centre, int points, float outerRadius, float innerRadius, const Paint& paint,
                  float rotationDegrees = 0);
    static std::vector<Vector2> StarPoints(Vector2 centre, int points, float outerRadius, float innerRadius,
                                           float rotationDegrees = 0);
    void FillRoundedRect(Vector2 min, Vector2 size, float radius, const Paint& paint);
    void StrokeRoundedRect(Vector2 min, Vector2 size, float radius, float width, const Paint& paint);
    // A line with round caps.
    void DrawLine(Vector2 a, Vector2 b, float width, const Paint& paint);

    // One line of text starting at `baselineLeft`; returns its advance width.
    float DrawText(const Font& font, std::string_view utf8, Vector2 baselineLeft, float size,
                   const Paint& paint);
    // Text aligned horizontally at `anchor.x` and centred vertically on `anchor.y`; "\n" breaks lines.
    void DrawTextAligned(const Font& font, std::string_view utf8, Vector2 anchor, float size,
                         const Paint& paint, Align align = Align::Center, float lineSpacing = 1.0f);

    // The general shape: `signedDistance` in pixels, negative inside, evaluated
    // at pixel centres within the bounds.
    void FillShape(Vector2 boundsMin, Vector2 boundsMax, const std::function<float(Vector2)>& signedDistance,
                   const Paint& paint);

private:
    void Blend(int x, int y, Color c, float coverage);
    Image m_image;
};

}  // namespace engine
