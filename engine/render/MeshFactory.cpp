/*
 * Builds meshes by two main routes. Shapes that are round about Y list a profile of rings and let
 * Revolve sweep it, while flat outlines go through Extrude, which fills its caps with Triangulate
 * and wraps walls around them; Plane and RoundedBox lay out their own grids. Each route gathers
 * its vertices in a local Builder, which settles the winding of a triangle from its vertex
 * normals, so a shape must get its normals right but need not care about index order. Nothing is
 * kept between calls.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float TAU = Mathf::PI * 2;

// Collects vertices and triangles; every triangle is turned to face the way
// its vertex normals point, and slivers of no area are left out.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Hands back an index rather than a reference, because a later Add may reallocate the vector.
    uint32_t Add(const Vector3& p, const Vector3& n, Vector2 uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
        Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        // The cross product is twice the area as a length, so this squared limit drops triangles
        // under about 5e-9 square units. Shapes rely on it at poles and cap centres, where a whole
        // ring shares one point and half of each quad collapses.
        if (face.SqrMagnitude() < 1e-16f) return;
        Vector3 n = va.normal + vb.normal + vc.normal;
        // The summed normals decide which side is the front. Swapping two corners reverses the
        // winding and leaves the vertices alone, so the same index list can serve a front and a
        // back cap.
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners must go round the quad in order, in either direction; it is split along the diagonal
    // from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves both vectors out, so this must be the last use of the builder.
    std::shared_ptr<Mesh> Build(const char* name) {
        return Mesh::Create(name, std::move(vertices), std::move(indices));
    }
};

// A ring of a revolved profile: radius and height, the profile normal (radial
// and vertical parts) and whether it continues the strip from the ring before.
struct Ring {
    float radius, y, nr, ny;
    // False starts a new strip. Repeating a ring at the same place with false gives its vertices a
    // second normal or uv, which is how hard edges and texture breaks are made.
    bool joinPrevious;
    // Cylinder and Coin use 0 for the side, 1 for the top and 2 for the bottom; the other shapes
    // pass 0 and ignore it.
    int uvMode;  // for the uv callback
};

// Sweeps the rings around Y and joins neighbours with quads. The callback gets the ring, the angle
// and a v that falls from 1 at the first ring to 0 at the last in equal steps per ring, whatever
// the distance between them.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments,
             const std::function<Vector2(const Ring&, float angle, float vCoord)>& uv) {
    std::vector<uint32_t> previous;
    for (size_t k = 0; k < rings.size(); ++k) {
        const Ring& r = rings[k];
        std::vector<uint32_t> current;
        float v = rings.size() > 1 ? 1.0f - float(k) / float(rings.size() - 1) : 0;
        // One vertex more than there are segments: the last lies on the first, but its angle is a
        // full turn, so u can reach 1 at the seam instead of running back to 0 across the final
        // quad.
        for (int i = 0; i <= segments; ++i) {
            float a = TAU * i / segments;
            float c = std::cos(a), s = std::sin(a);
            // Angle grows counter-clockwise seen from above.
            Vector3 p(r.radius * c, r.y, -r.radius * s);
            Vector3 n = Vector3(r.nr * c, r.ny, -r.nr * s).Normalized();
            current.push_back(b.Add(p, n, uv(r, a, v)));
        }
        // Both rings hold segments + 1 vertices, so i + 1 stays in range. The quads come out
        // facing in or out depending on whether the profile runs down or up, and Triangle turns
        // them.
        if (r.joinPrevious && !previous.empty())
            for (int i = 0; i < segments; ++i)
                b.Quad(previous[i], previous[i + 1], current[i + 1], current[i]);
        previous = std::move(current);
    }
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. A unit
// square listed counter-clockwise sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i)
        a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return a * 0.5f;
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
// b, zero when the three are in line.
float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a, b, c counter-clockwise; with clockwise corners an inner point fails all three tests.
// Points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Each segment must have the other's ends strictly on opposite sides. Segments that only touch, or
// lie along one line, give a zero product and do not count as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return Cross2(a, b, c) * Cross2(a, b, d) < 0 && Cross2(c, d, a) * Cross2(c, d, b) < 0;
}

// No two edges that are not neighbours cross.
bool IsSimple(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges are neighbours too, since the outline closes, and share a
            // corner.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

Vector2 EdgeNormal(Vector2 a, Vector2 b) {  // outward for a counter-clockwise outline
    // Turns the edge a quarter clockwise: a bottom edge running along +X gives (0, -1), which is
    // down and out.
    Vector2 e = b - a;
    return Vector2(e.y, -e.x).Normalized();
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    Builder b;
    int n = std::clamp(subdivisions, 1, 512);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = float(i) / n, v = float(j) / n;
            b.Add({(u - 0.5f) * width, 0, (0.5f - v) * depth}, {0, 1, 0}, {u, v});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Rows hold n + 1 vertices, so the vertex one row on is a + n + 1. With n = 2, the
            // first cell of the second row starts at 3 and uses 3, 4, 7 and 6.
            uint32_t a = j * (n + 1) + i;
            b.Quad(a, a + 1, a + n + 2, a + n + 1);
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Box(const Vector3& size) {
    return RoundedBox(size, 0, 0);
}

std::shared_ptr<Mesh> MeshFactory::RoundedBox(const Vector3& size, float radius, int segments) {
    Builder b;
    Vector3 h = size * 0.5f;
    // A radius beyond the smallest half extent would make the inner box negative, so it stops
    // there; a cube at that limit becomes a sphere.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // Zero means sharp edges: coords then yields just the two ends, and each face is a single
    // quad.
    int seg = r > 0 ? std::clamp(segments, 1, 64) : 0;
    // Grid lines along one axis: dense inside the rounded bands, one step across the flat middle.
    auto coords = [&](float half) {
        std::vector<float> c;
        // With half 0.5, radius 0.1 and 2 segments the lines are -0.5, -0.45, -0.4, 0.4, 0.45,
        // 0.5.
        for (int k = 0; k <= seg; ++k)
            c.push_back(-half + r * k / std::max(seg, 1));
        if (seg == 0) c = {-half};
        for (int k = 0; k <= seg; ++k) {
            float v = half - r + r * k / std::max(seg, 1);
            if (seg == 0) v = half;
            // Skips a line that repeats the last one, as happens when the radius equals the half
            // extent and the two bands meet at 0.
            if (v > c.back() + 1e-6f) c.push_back(v);
        }
        return c;
    };
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    // The face axes are signed unit axes, so this picks the one matching half extent.
    auto axisHalf = [&](const Vector3& axis) {
        return std::fabs(axis.x) * h.x + std::fabs(axis.y) * h.y + std::fabs(axis.z) * h.z;
    };
    Vector3 inner = h - Vector3(r, r, r);
    // Faces share no vertices, so each gets the whole texture and, on a sharp box, its own flat
    // normal. On a rounded box the vertices along a common border still get equal positions and
    // normals, so the shading runs on across it.
    for (const Face& f : faces) {
        float hn = axisHalf(f.n), hu = axisHalf(f.u), hv = axisHalf(f.v);
        std::vector<float> cu = coords(hu), cv = coords(hv);
        uint32_t base = static_cast<uint32_t>(b.vertices.size());
        for (float bv : cv)
            for (float au : cu) {
                Vector3 p = f.n * hn + f.u * au + f.v * bv;
                // The nearest point of the inner box, which is the box shrunk by the radius.
                // Moving out from it by r rounds edges and corners while flat parts stay put. For
                // a unit cube with radius 0.1, the corner (0.5, 0.5, 0.5) has its core at 0.4 on
                // each axis and ends near 0.458.
                Vector3 core(std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                             std::clamp(p.z, -inner.z, inner.z));
                Vector3 n = r > 0 ? (p - core).Normalized() : f.n;
                // Falls back on the face's own direction when the normal did not come out at unit
                // length.
                if (n.SqrMagnitude() < 0.5f) n = f.n;
                Vector3 pos = r > 0 ? core + n * r : p;
                // The uv comes from the grid position before rounding, so it still spans 0 to 1
                // over the face.
                b.Add(pos, n, {(au + hu) / (2 * hu), (bv + hv) / (2 * hv)});
            }
        uint32_t w = static_cast<uint32_t>(cu.size());
        for (uint32_t j = 0; j + 1 < cv.size(); ++j)
            for (uint32_t i = 0; i + 1 < w; ++i) {
                uint32_t a = base + j * w + i;
                b.Quad(a, a + 1, a + w + 1, a + w);
            }
    }
    return b.Build(r > 0 ? "RoundedBox" : "Box");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::clamp(segments, 3, 512);
    rings = std::clamp(rings, 2, 256);
    std::vector<Ring> profile;
    // Runs from the top pole down to the bottom one. For a sphere the normal's parts are the
    // position's without the radius.
    for (int j = 0; j <= rings; ++j) {
        float t = Mathf::PI * j / rings;
        profile.push_back({radius * std::sin(t), radius * std::cos(t), std::sin(t), std::cos(t), true, 0});
    }
    Builder b;
    Revolve(b, profile, segments, [](const Ring&, float a, float v) { return Vector2(a / TAU, v); });
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 512);
    // Half the length of the straight part. A height below twice the radius leaves 0, and the
    // shape is a plain sphere, taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    int capRings = std::max(2, segments / 4);
    std::vector<Ring> profile;
    for (int j = 0; j <= capRings; ++j) {
        float t = Mathf::PI * 0.5f * j / capRings;
        profile.push_back(
            {radius * std::sin(t), half + radius * std::cos(t), std::sin(t), std::cos(t), true, 0});
    }
    // Starts again at the equator, lower by the straight part, so the quads between the last ring
    // above and the first here form the wall. When that part has no length the two rings coincide
    // and Triangle drops those quads.
    for (int j = 0; j <= capRings; ++j) {
        float t = Mathf::PI * 0.5f + Mathf::PI * 0.5f * j / capRings;
        profile.push_back(
            {radius * std::sin(t), -half + radius * std::cos(t), std::sin(t), std::cos(t), true, 0});
    }
    Builder b;
    Revolve(b, profile, segments, [](const Ring&, float a, float v) { return Vector2(a / TAU, v); });
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 512);
    float t = height * 0.5f;
    // Three separate strips: top disc, side, bottom disc. The rim rings appear twice, once with
    // the cap's normal and once with the side's, which keeps the edges hard.
    std::vector<Ring> profile = {{0, t, 0, 1, false, 1},        {radius, t, 0, 1, true, 1},
                                 {radius, t, 1, 0, false, 0},   {radius, -t, 1, 0, true, 0},
                                 {radius, -t, 0, -1, false, 2}, {0, -t, 0, -1, true, 2}};
    Builder b;
    Revolve(b, profile, segments, [&](const Ring& r, float a, float v) {
        // The side rings are the third and fourth of six, so v arrives as 0.6 and 0.4; this
        // stretches it to the full 1 and 0.
        if (r.uvMode == 0) return Vector2(a / TAU, v < 0.5f ? 0.0f : 1.0f);
        // The discs map to a circle of radius 0.5 about the texture's centre, with u mirrored
        // below.
        float k = radius > 0 ? r.radius / radius * 0.5f : 0;
        float mirror = r.uvMode == 2 ? -1.0f : 1.0f;
        return Vector2(0.5f + mirror * k * std::cos(a), 0.5f + k * std::sin(a));
    });
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Torus(float major, float minor, int majorSegments, int minorSegments) {
    majorSegments = std::clamp(majorSegments, 3, 512);
    minorSegments = std::clamp(minorSegments, 3, 256);
    std::vector<Ring> profile;
    // The last ring repeats the first, so v has a seam of its own, as u has in Revolve.
    for (int j = 0; j <= minorSegments; ++j) {
        float t = TAU * j / minorSegments;
        profile.push_back(
            {major + minor * std::cos(t), minor * std::sin(t), std::cos(t), std::sin(t), true, 0});
    }
    Builder b;
    Revolve(b, profile, majorSegments, [](const Ring&, float a, float v) { return Vector2(a / TAU, v); });
    return b.Build("Torus");
}

std::shared_ptr<Mesh> MeshFactory::Coin(float radius, float thickness, int segments) {
    segments = std::clamp(segments, 8, 512);
    // Written as negated tests so that NaN is caught too. One bad value replaces both sizes.
    if (!(radius > 0) || !(thickness > 0)) radius = 0.5f, thickness = 0.08f;
    const float R = radius, t = thickness * 0.5f;
    // At the default size the flat face ends at radius 0.44 and the rim falls from height 0.04 to
    // 0.022.
    const float inner = COIN_RIM_START * R, edge = 0.55f * t;
    // The rim's normals lean out by this much from the face's, so the narrow band from the flat face
    // down to the edge shades as a rounded bevel; the edge leans the same way, so the two meet smoothly.
    const float lean = 60 * Mathf::DEG2RAD, nr = std::sin(lean), ny = std::cos(lean);
    // From the centre of the top face out over the rim and back in to the centre of the bottom face. The
    // faces read the texture (uv mode 1 on top, 2 mirrored below); the edge its border (mode 0).
    const std::vector<Ring> rings = {
        {0, t, 0, 1, false, 1},      {inner, t, 0, 1, true, 1},    {R, edge, nr, ny, true, 1},
        {R, edge, nr, ny, false, 0}, {R, -edge, nr, -ny, true, 0}, {R, -edge, nr, -ny, false, 2},
        {inner, -t, 0, -1, true, 2}, {0, -t, 0, -1, true, 2},
    };
    Builder b;
    // The five strips give 1, 2, 2, 2 and 1 triangles per segment, the centre fans losing half of
    // each quad. The rings at R are doubled with equal normals, so only the texture breaks there
    // and not the shading.
    Revolve(b, rings, segments, [&](const Ring& r, float a, float) {
        float c = std::cos(a), s = std::sin(a);
        if (r.uvMode == 0) return Vector2(0.5f + COIN_EDGE_UV * c, 0.5f + COIN_EDGE_UV * s);
        float k = r.radius / R * 0.5f;
        // Seen from above x is right and -z is up; the bottom face reads mirrored.
        return r.uvMode == 1 ? Vector2(0.5f + k * c, 0.5f + k * s) : Vector2(0.5f - k * c, 0.5f + k * s);
    });
    auto coin = b.Build("Coin");
    // Thinner and a little smaller than the coin, so a coin never shades its own face; a dozen sides
    // cast the same shadow as the round rim at the map's resolution.
    coin->SetShadowProxy(Cylinder(radius * 0.97f, thickness * 0.7f, std::min(segments, 12)));
    return coin;
}

// Cuts off one ear at a time, a convex corner whose triangle holds no other corner, until three
// are left. A counter-clockwise square gives 3, 0, 1 and then 1, 2, 3.
std::vector<uint32_t> MeshFactory::Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<uint32_t> out;
    size_t n = polygon.size();
    if (n < 3) return out;
    std::vector<uint32_t> v(n);
    bool ccw = SignedArea(polygon) > 0;
    // The working list runs counter-clockwise whatever the input, so a positive cross product
    // means a convex corner throughout; triples are reversed on output for a clockwise polygon.
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint32_t>(ccw ? i : n - 1 - i);
    // Each pass removes a corner or ends the loop, so this limit is more than enough.
    size_t guard = n * n + 8;
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            uint32_t ia = v[(i + v.size() - 1) % v.size()], ib = v[i], ic = v[(i + 1) % v.size()];
            Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            float cross = Cross2(a, b, c);
            if (std::fabs(cross) < 1e-12f) {  // a straight corner: drop it, no triangle
                v.erase(v.begin() + i);
                clipped = true;
                break;
            }
            if (cross < 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (uint32_t k : v) {
                if (k == ia || k == ib || k == ic) continue;
                Vector2 p = polygon[k];
                // A corner that coincides with one of the ear's would count as inside and block
                // it, so outlines that touch themselves at a point or repeat one can still be cut.
                if ((p - a).SqrMagnitude() < 1e-14f || (p - b).SqrMagnitude() < 1e-14f ||
                    (p - c).SqrMagnitude() < 1e-14f)
                    continue;
                if (InTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            if (ccw)
                out.insert(out.end(), {ia, ib, ic});
            else
                out.insert(out.end(), {ic, ib, ia});
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; keep what was found
    }
    if (v.size() == 3 && Cross2(polygon[v[0]], polygon[v[1]], polygon[v[2]]) > 1e-12f) {
        if (ccw)
            out.insert(out.end(), {v[0], v[1], v[2]});
        else
            out.insert(out.end(), {v[2], v[1], v[0]});
    }
    return out;
}

std::shared_ptr<Mesh> MeshFactory::Extrude(const std::vector<Vector2>& outlineIn, float thickness,
                                           float bevel, float edgeLean) {
    Builder b;
    if (outlineIn.size() < 3) return b.Build("Extrusion");
    std::vector<Vector2> outline = outlineIn;
    // EdgeNormal points outward only for a counter-clockwise outline, so this must come before the
    // corner normals.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    const float t = thickness * 0.5f;
    // Keeps some upright wall between the two bevels, at least a tenth of the thickness.
    bevel = std::clamp(bevel, 0.0f, t * 0.9f);

    // Per corner: the outward normals of the edge before and after, and a mitred inset point.
    std::vector<Vector2> before(n), after(n), inset(n), smooth(n);
    std::vector<bool> sharp(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = outline[(i + n - 1) % n], cur = outline[i], next = outline[(i + 1) % n];
        before[i] = EdgeNormal(prev, cur);
        after[i] = EdgeNormal(cur, next);
        Vector2 m = (before[i] + after[i]).Normalized();
        // Opposite normals cancel where the outline doubles back on itself; the next edge's normal
        // stands in.
        if (m.SqrMagnitude() < 0.5f) m = after[i];
        smooth[i] = m;
        // Edges that turn by more than 40 degrees get a crease; gentler corners share one normal
        // and look curved.
        sharp[i] = Vector2::Dot(before[i], after[i]) < std::cos(40 * Mathf::DEG2RAD);
    }
    // A bevel wider than the outline's small features would fold the inset over itself: narrow it until it
    // fits.
    for (int attempt = 0; bevel > 0; ++attempt) {
        for (size_t i = 0; i < n; ++i) {
            // Dividing by the cosine of half the turn moves both edges in by the full bevel: at a
            // right angle a bevel of 0.03 shifts the corner 0.042 along the diagonal. The floor of
            // 0.2 limits the shift at sharp tips to five bevels.
            float cosHalf = std::max(Vector2::Dot(smooth[i], after[i]), 0.2f);
            inset[i] = outline[i] - smooth[i] * (bevel / cosHalf);
        }
        // The area is checked as well because a narrow rectangle inset past its middle turns over
        // without any edges crossing.
        if (IsSimple(inset) && SignedArea(inset) > 0) break;
        // Tries the full width, then a half, a quarter and an eighth, and then gives the bevel up;
        // zero ends the loop and selects the plain walls below.
        bevel = attempt < 3 ? bevel * 0.5f : 0.0f;
    }
    Vector2 lo = outline[0], hi = outline[0];
    for (Vector2 p : outline)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    Vector2 extent(std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f));
    // Scaled by the bounds of the full outline, so a bevelled cap reads slightly less than the
    // whole texture.
    auto planar = [&](Vector2 p, bool mirror) {
        float u = (p.x - lo.x) / extent.x;
        return Vector2(mirror ? 1 - u : u, (p.y - lo.y) / extent.y);
    };

    // Caps.
    const std::vector<Vector2>& cap = bevel > 0 ? inset : outline;
    std::vector<uint32_t> tris = Triangulate(cap);
    // The back cap reuses the same triangles; its -Z normals make Triangle reverse them. Its u is
    // mirrored so the picture reads correctly from behind.
    for (int side = 0; side < 2; ++side) {
        float z = side == 0 ? t : -t;
        uint32_t base = static_cast<uint32_t>(b.vertices.size());
        for (Vector2 p : cap)
            b.Add({p.x, p.y, z}, {0, 0, side == 0 ? 1.0f : -1.0f}, planar(p, side == 1));
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            b.Triangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
    }

    // Walls: the bevel strips and the side, one quad per edge; a sharp corner splits the normals.
    float perimeter = 0;
    // Has n + 1 entries so that the closing edge ends at the perimeter, not at 0: on a unit square
    // its u runs from 0.75 to 1.
    std::vector<float> along(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
        along[i + 1] = perimeter += (outline[(i + 1) % n] - outline[i]).Magnitude();
    struct Layer {
        float z;
        bool insetRing;
        float nz;  // the normal's tilt toward Z
    };
    std::vector<std::pair<Layer, Layer>> strips;
    // The outline part of a wall normal has unit length, so a tilt of 1 leans the bevel's normals
    // by 45 degrees. Strips share no vertices, so each bevel stays a distinct facet.
    if (bevel > 0) {
        strips.push_back({{t, true, 1}, {t - bevel, false, 1}});
        strips.push_back({{t - bevel, false, 0}, {-t + bevel, false, 0}});
        strips.push_back({{-t + bevel, false, -1}, {-t, true, -1}});
    } else {
        // The tangent turns degrees into that tilt: 45 gives 1. The clamp stays clear of 90, where
        // the tangent blows up. This also applies when a requested bevel was narrowed away to
        // nothing.
        float lean = std::tan(std::clamp(edgeLean, 0.0f, 80.0f) * Mathf::DEG2RAD);
        strips.push_back({{t, false, lean}, {-t, false, -lean}});
    }
    for (auto& [top, bottom] : strips) {
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Vector2 edgeN = after[i];
            Vector2 ni = sharp[i] ? edgeN : smooth[i];
            Vector2 nj = sharp[j] ? edgeN : smooth[j];
            // Places one wall vertex on the outline or its inset, with u along the perimeter and v
            // from 0 at the back to 1 at the front.
            auto corner = [&](size_t k, const Layer& l, Vector2 nxy, float u) {
                Vector2 p = l.insetRing ? inset[k] : outline[k];
                Vector3 normal = Vector3(nxy.x, nxy.y, l.nz).Normalized();
                return b.Add({p.x, p.y, l.z}, normal, {u, (l.z + t) / (2 * t)});
            };
            float ui = along[i] / perimeter, uj = along[i + 1] / perimeter;
            uint32_t a = corner(i, top, ni, ui), c = corner(j, top, nj, uj);
            uint32_t d = corner(j, bottom, nj, uj), e = corner(i, bottom, ni, ui);
            b.Quad(a, e, d, c);
        }
    }
    return b.Build("Extrusion");
}

std::shared_ptr<Mesh> MeshFactory::Star(int points, float outer, float inner, float thickness, float bevel,
                                        float edgeLean) {
    points = std::clamp(points, 2, 64);
    std::vector<Vector2> outline;
    // Tips and notches alternate, so five points give ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = Mathf::PI * 0.5f + Mathf::PI * i / points;  // first tip straight up
        float r = i % 2 == 0 ? outer : inner;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    auto mesh = Extrude(outline, thickness, bevel, edgeLean);
    mesh->SetName("Star");
    return mesh;
}

std::vector<Vector2> MeshFactory::HeartOutline(float size, int samples) {
    samples = std::clamp(samples, 12, 1024);
    std::vector<Vector2> out;
    // Starts at the notch on top and runs clockwise down the right side to the tip; Extrude
    // reverses it.
    for (int i = 0; i < samples; ++i) {
        float t = TAU * i / samples;
        float s = std::sin(t);
        out.push_back(
            {16 * s * s * s, 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)});
    }
    Vector2 lo = out[0], hi = out[0];
    for (Vector2 p : out)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // The larger side sets the scale. The raw curve is about 32 wide and 29 tall, so the width
    // becomes `size` and the height about nine tenths of it.
    float scale = size / std::max(hi.x - lo.x, hi.y - lo.y);
    Vector2 centre = (lo + hi) * 0.5f;
    for (Vector2& p : out)
        p = (p - centre) * scale;
    return out;
}

std::shared_ptr<Mesh> MeshFactory::Heart(float size, float thickness, float bevel, int samples,
                                         float edgeLean) {
    auto mesh = Extrude(HeartOutline(size, samples), thickness, bevel, edgeLean);
    mesh->SetName("Heart");
    return mesh;
}

std::vector<Vector2> MeshFactory::JigsawOutline(float size, std::array<int, 4> sides, int arcSamples) {
    float h = size * 0.5f;
    arcSamples = std::clamp(arcSamples, 3, 256);
    // Counter-clockwise from the bottom-left corner: bottom, right, top, left edges.
    const Vector2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    // Reorders the caller's top, right, bottom, left to match the corner walk.
    const int sideOf[4] = {sides[2], sides[1], sides[0], sides[3]};
    const float neck = 0.10f, reach = 0.14f;  // in units of the side
    std::vector<Vector2> out;
    for (int e = 0; e < 4; ++e) {
        Vector2 a = corners[e], b = corners[(e + 1) % 4];
        // Only the starting corner is added, since the next edge adds the other.
        out.push_back(a);
        int s = std::clamp(sideOf[e], -1, 1);
        if (s == 0) continue;
        Vector2 dir = (b - a).Normalized();
        // Points out for a tab and in for a blank. The rest is the same for both, so a tab and a
        // blank of equal size have matching shapes.
        Vector2 n = EdgeNormal(a, b) * float(s);
        Vector2 mid = (a + b) * 0.5f;
        Vector2 n1 = mid - dir * (neck * size), n2 = mid + dir * (neck * size);
        // For size 1 the neck is 0.2 wide and the circle's centre lies 0.14 off the side, which
        // gives a radius of about 0.172 and a knob reaching about 0.312.
        Vector2 c = mid + n * (reach * size);
        float a1 = std::atan2(n1.y - c.y, n1.x - c.x), a2 = std::atan2(n2.y - c.y, n2.x - c.x);
        float far = std::atan2(n.y, n.x);
        // The second fmod brings negative angles into 0 to a full turn, as fmod keeps the sign of
        // its input.
        auto wrap = [](float x) { return std::fmod(std::fmod(x, TAU) + TAU, TAU); };
        float sweep = wrap(a2 - a1);
        // If the far point is not met before the neck's other end, the arc must run the other way.
        // A tab sweeps about +289 degrees; a blank first gets 71 and becomes -289.
        if (wrap(far - a1) > sweep) sweep -= TAU;  // go round the far side of the knob
        float radius = (n1 - c).Magnitude();
        out.push_back(n1);
        // The ends of the arc are n1 and n2, added exactly, so only the points between are
        // computed. With 14 samples an edge with a knob has 16 points.
        for (int k = 1; k < arcSamples; ++k) {
            float ang = a1 + sweep * k / arcSamples;
            out.push_back({c.x + radius * std::cos(ang), c.y + radius * std::sin(ang)});
        }
        out.push_back(n2);
    }
    return out;
}

std::shared_ptr<Mesh> MeshFactory::JigsawPiece(float size, float thickness, std::array<int, 4> sides,
                                               float bevel, int arcSamples, float edgeLean) {
    auto mesh = Extrude(JigsawOutline(size, sides, arcSamples), thickness, bevel, edgeLean);
    mesh->SetName("JigsawPiece");
    return mesh;
}

}  // namespace engine
