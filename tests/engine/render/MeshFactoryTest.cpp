/*
 * Measures the meshes that MeshFactory builds: enclosed volume, edge pairing, normals, bounds,
 * texture coordinates and triangle counts. Shapes() is the common table; the watertight test and
 * the normals test both walk it, so a shape added there is checked by both. Later tests look
 * closer at the plane, the coin, the leaning extrusion, triangulation and the jigsaw outline. The
 * last one covers how Mesh::Create treats bad indices, and counts entries in the shared memory log
 * from a mark taken first.
 */
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Mesh;
using engine::MeshFactory;
using engine::Vector2;
using engine::Vector3;

namespace {

// Signed volume by the divergence theorem: positive when the faces point out.
double Volume(const Mesh& m) {
    // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed mesh the parts outside the shape cancel, wherever the origin lies; on an open mesh
    // the sum depends on the origin.
    double v = 0;
    const auto& vs = m.Vertices();
    const auto& is = m.Indices();
    for (size_t i = 0; i < is.size(); i += 3) {
        Vector3 a = vs[is[i]].position, b = vs[is[i + 1]].position, c = vs[is[i + 2]].position;
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return v;
}

// Every directed edge (by welded position) is used once and its reverse once:
// closed, and every face wound the same way.
bool IsWatertight(const Mesh& m, std::string& why) {
    // Rounds positions to steps of 0.0001, so vertices split for their normals or texture
    // coordinates count as one point. Without this the seams would look like open edges.
    auto key = [](Vector3 p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    using Key = decltype(key(Vector3()));
    std::map<std::pair<Key, Key>, int> edges;
    const auto& vs = m.Vertices();
    const auto& is = m.Indices();
    for (size_t i = 0; i < is.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            Key a = key(vs[is[i + k]].position), b = key(vs[is[i + (k + 1) % 3]].position);
            // An edge whose ends weld to one point is skipped. A triangle collapsed that way then
            // leaves only a to b and b to a, which cancel.
            if (a != b) ++edges[{a, b}];
        }
    for (auto& [e, count] : edges) {
        auto reverse = edges.find({e.second, e.first});
        int back = reverse == edges.end() ? 0 : reverse->second;
        // A hole shows as 1 against 0, and a neighbour wound the wrong way as 2 against 0.
        if (count != back) {
            why = "an edge is used " + std::to_string(count) + " times one way and " + std::to_string(back) +
                  " times the other";
            return false;
        }
    }
    return true;
}

// One row of the shape table. A volume of 0 still leaves the sign of the volume checked, and a
// size whose x is 0 skips the bounds check.
struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    double volume;     // analytic (0: not checked)
    double tolerance;  // relative
    Vector3 size;      // of the bounds
};

std::vector<Shape> Shapes() {
    const float pi = Mathf::PI;
    float x = 1.2f, y = 0.6f, z = 0.8f, r = 0.15f;
    // The inner box of 0.9 by 0.3 by 0.5 gives 0.135, the slabs on its six faces 0.261, the twelve
    // quarter cylinders along its edges 0.120 and the eight corners, one whole sphere, 0.014:
    // about 0.530 in all.
    double roundedBox =
        (x - 2 * r) * (y - 2 * r) * (z - 2 * r) +
        2 * r * ((x - 2 * r) * (y - 2 * r) + (y - 2 * r) * (z - 2 * r) + (x - 2 * r) * (z - 2 * r)) +
        pi * r * r * ((x - 2 * r) + (y - 2 * r) + (z - 2 * r)) + 4.0 / 3 * pi * r * r * r;
    // Ten triangles between an outer radius of 0.5 and an inner one of 0.22, 36 degrees apart:
    // about 0.323.
    double starArea = 10 * 0.5 * 0.5 * 0.22 * std::sin(36 * Mathf::DEG2RAD);
    // Round shapes get a tolerance of 1 percent because flat facets only approximate the curve,
    // while the box and the plain star are exact up to rounding. The bevelled star is compared
    // with the plain prism, so it gets 25 percent. The capsule's height of 2 includes its caps,
    // which leaves a cylinder of length 1 between them.
    return {
        {"box",
         [] {
             return MeshFactory::Box({1, 2, 3});
         },
         6,
         1e-5,
         {1, 2, 3}},
        {"rounded box",
         [=] {
             // Captured by value: the function object is called after Shapes() has returned, when
             // references to x, y, z and r would dangle.
             return MeshFactory::RoundedBox({x, y, z}, r, 6);
         },
         roundedBox,
         0.01,
         {x, y, z}},
        {"sphere", [] { return MeshFactory::Sphere(0.5f, 48, 24); }, 4.0 / 3 * pi / 8, 0.01, {1, 1, 1}},
        {"capsule",
         [] { return MeshFactory::Capsule(0.5f, 2, 48); },
         pi * 0.25 * (4.0 / 3 * 0.5 + 1),
         0.01,
         {1, 2, 1}},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 1, 64); }, pi * 0.25, 0.01, {1, 1, 1}},
        {"torus",
         [] { return MeshFactory::Torus(0.5f, 0.15f, 64, 32); },
         2 * pi * pi * 0.5 * 0.15 * 0.15,
         0.01,
         {1.3f, 0.3f, 1.3f}},
        {"coin", [] { return MeshFactory::Coin(0.5f, 0.08f, 40); }, 0, 0, {1, 0.08f, 1}},
        {"coin's shadow", [] { return MeshFactory::Coin(0.5f, 0.08f, 40)->GetShadowProxy(); }, 0, 0, {}},
        {"leaning heart", [] { return MeshFactory::Heart(1, 0.2f, 0, 32, 40); }, 0, 0, {}},
        {"star", [] { return MeshFactory::Star(5, 0.5f, 0.22f, 0.15f, 0); }, starArea * 0.15, 1e-4, {}},
        {"bevelled star",
         [] { return MeshFactory::Star(5, 0.5f, 0.22f, 0.15f, 0.03f); },
         starArea * 0.15,
         0.25,
         {}},
        {"heart", [] { return MeshFactory::Heart(1, 0.2f, 0.03f); }, 0, 0, {}},
        {"jigsaw piece",
         [] {
             // A tab, a blank and a straight side in one piece, so all three kinds of side are
             // covered.
             return MeshFactory::JigsawPiece(1, 0.15f, {1, -1, 0, 1}, 0.02f);
         },
         0,
         0,
         {}},
    };
}

TEST(MeshFactoryTest, ClosedShapesAreWatertightAndFaceOutward) {
    for (const Shape& s : Shapes()) {
        auto mesh = s.make();
        // An empty mesh has no edges and would pass the watertight check.
        ASSERT_GT(mesh->TriangleCount(), 0u) << s.name;
        std::string why;
        EXPECT_TRUE(IsWatertight(*mesh, why)) << s.name << ": " << why;
        double v = Volume(*mesh);
        // A mesh wound inward all over is watertight too; only the negative volume gives it away.
        EXPECT_GT(v, 0) << s.name;
        if (s.volume > 0) {
            EXPECT_NEAR(v, s.volume, s.volume * s.tolerance) << s.name;
        }
        if (s.size.x > 0) {
            Vector3 size = mesh->BoundsSize();
            EXPECT_NEAR(size.x, s.size.x, 1e-4) << s.name;
            EXPECT_NEAR(size.y, s.size.y, 1e-4) << s.name;
            EXPECT_NEAR(size.z, s.size.z, 1e-4) << s.name;
        }
    }
}

TEST(MeshFactoryTest, VertexNormalsAreUnitAndAgreeWithTheirFaces) {
    std::vector<Shape> shapes = Shapes();
    // Added here and not to Shapes(), since an open sheet would fail the watertight test.
    shapes.push_back({"plane", [] { return MeshFactory::Plane(2, 3, 4); }, 0, 0, {}});
    for (const Shape& s : shapes) {
        auto mesh = s.make();
        const auto& vs = mesh->Vertices();
        const auto& is = mesh->Indices();
        int bad = 0;
        for (const auto& v : vs)
            EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4) << s.name;
        for (size_t i = 0; i < is.size(); i += 3) {
            // The cross product points to the side from which the triangle is wound
            // counterclockwise. A triangle without area gives zero and counts as bad as well.
            Vector3 face = Vector3::Cross(vs[is[i + 1]].position - vs[is[i]].position,
                                          vs[is[i + 2]].position - vs[is[i]].position);
            for (int k = 0; k < 3; ++k)
                bad += Vector3::Dot(face, vs[is[i + k]].normal) <= 0;
        }
        EXPECT_EQ(bad, 0) << s.name;
    }
}

TEST(MeshFactoryTest, PlaneFacesUpWithTextureAcrossIt) {
    auto plane = MeshFactory::Plane(4, 2, 1);
    EXPECT_EQ(plane->TriangleCount(), 2u);
    // A flat sheet through the origin spans no volume with it.
    EXPECT_NEAR(Volume(*plane), 0, 1e-6);
    for (const auto& v : plane->Vertices()) {
        EXPECT_EQ(v.normal, Vector3(0, 1, 0));
        // x runs from -2 to 2, so u runs from 0 to 1; z runs from -1 to 1, so v runs from 1 down
        // to 0.
        EXPECT_NEAR(v.uv.x, v.position.x / 4 + 0.5f, 1e-6);  // u along +X
        EXPECT_NEAR(v.uv.y, 0.5f - v.position.z / 2, 1e-6);  // v along -Z
    }
}

TEST(MeshFactoryTest, CoinFacesMapTheWholeTextureAndTheEdgeItsBorder) {
    const float R = 0.5f;
    auto coin = MeshFactory::Coin(R, 0.1f, 32);
    int top = 0, bottom = 0, edge = 0;
    for (const auto& v : coin->Vertices()) {
        Vector2 fromCentre = v.uv - Vector2(0.5f, 0.5f);
        bool onEdge = std::fabs(std::hypot(v.position.x, v.position.z) - R) < 1e-4f;
        // The radius alone cannot tell a face's outermost vertices from the edge's. The face
        // mapping puts a vertex at R exactly 0.5 from the texture's centre, so the distance in the
        // texture decides.
        if (onEdge && std::fabs(fromCentre.Magnitude() - MeshFactory::COIN_EDGE_UV) < 1e-3f) {
            ++edge;  // the edge reads the texture's border circle
        } else if (v.position.y > 0) {
            ++top;
            EXPECT_NEAR(v.uv.x, 0.5f + v.position.x / (2 * R), 1e-4);
            EXPECT_NEAR(v.uv.y, 0.5f - v.position.z / (2 * R), 1e-4);
        } else {
            ++bottom;
            // At x = R the top reads u = 1 and the bottom u = 0.
            EXPECT_NEAR(v.uv.x, 0.5f - v.position.x / (2 * R), 1e-4);  // mirrored: reads right from below
            EXPECT_NEAR(v.uv.y, 0.5f - v.position.z / (2 * R), 1e-4);
        }
    }
    EXPECT_GT(top, 32);
    EXPECT_EQ(top, bottom);
    EXPECT_GT(edge, 32);
}

TEST(MeshFactoryTest, ACoinsRimLeansOutwardSoItShadesAsABevelWithoutTrianglesOfItsOwn) {
    struct Case {
        int segments;
        float radius, thickness;
    };
    for (Case c : {Case{16, 0.5f, 0.12f}, Case{32, 0.5f, 0.12f}, Case{32, 0.9f, 0.2f}}) {
        auto coin = MeshFactory::Coin(c.radius, c.thickness, c.segments);
        // Two faces, the rim band on each and the edge: 8 triangles a side of the outline.
        EXPECT_EQ(coin->TriangleCount(), static_cast<size_t>(8 * c.segments)) << c.segments;
        // Stops the test here, since the next line dereferences the proxy.
        ASSERT_NE(coin->GetShadowProxy(), nullptr);
        EXPECT_LT(coin->GetShadowProxy()->TriangleCount(), coin->TriangleCount() / 2) << c.segments;
        int rim = 0;
        for (const auto& v : coin->Vertices()) {
            Vector3 radial(v.position.x, 0, v.position.z);
            float r = radial.Magnitude();
            // Skipping the flat part also keeps a vertex at the centre, where r is 0, away from
            // the division by r below.
            if (r < MeshFactory::COIN_RIM_START * c.radius - 1e-4f) {
                EXPECT_NEAR(std::fabs(v.normal.y), 1, 1e-4) << "the face inside the rim is flat";
                continue;
            }
            // From the rim band out over the edge the normals lean out, up on top and down below.
            float outward = Vector3::Dot(v.normal, radial / r);
            if (r > c.radius - 1e-4f) {
                ++rim;
                // The outward part of a unit normal is the sine of its angle from the axis, so
                // this asks for more than 30 degrees of lean.
                EXPECT_GT(outward, 0.5f);
                EXPECT_GT(v.normal.y * v.position.y, 0) << "leans toward the face it belongs to";
            }
        }
        EXPECT_GE(rim, 4 * c.segments);
        // The face is flat and the thickness whole: the relief lives in the textures.
        EXPECT_NEAR(coin->BoundsSize().y, c.thickness, 1e-4);
    }
}

TEST(MeshFactoryTest, AnExtrusionsLeanTiltsItsSideTowardTheCapsAtNoCostInTriangles) {
    auto plain = MeshFactory::JigsawPiece(1, 0.15f, {1, -1, 0, 1}, 0, 8);
    // Differs from the plain piece only in the lean of 40 degrees, so the triangle counts can be
    // compared.
    auto leaning = MeshFactory::JigsawPiece(1, 0.15f, {1, -1, 0, 1}, 0, 8, 40);
    EXPECT_EQ(leaning->TriangleCount(), plain->TriangleCount());
    int side = 0;
    for (const auto& v : leaning->Vertices()) {
        // Cap normals have z of 1 or -1, while a side leaning 40 degrees has about 0.64, so the
        // threshold separates them cleanly.
        if (std::fabs(v.normal.z) > 0.99f) continue;  // the caps
        ++side;
        // 40 degrees toward the cap the vertex belongs to.
        EXPECT_NEAR(v.normal.z * (v.position.z > 0 ? 1 : -1), std::sin(40 * Mathf::DEG2RAD), 1e-3);
    }
    // Without side vertices the loop above would have checked nothing.
    EXPECT_GT(side, 0);
    EXPECT_GT(MeshFactory::JigsawPiece(1, 0.15f, {1, -1, 0, 1}, 0.02f)->TriangleCount(),
              2 * leaning->TriangleCount())
        << "bevel strips and a finer outline cost far more";
}

TEST(MeshFactoryTest, TriangulationCoversThePolygon) {
    // Signed area, negative for clockwise triangles. Gaps change the sum, and so do overlaps or a
    // triangle wound the other way.
    auto area = [](const std::vector<Vector2>& p, const std::vector<uint32_t>& t) {
        double a = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector2 u = p[t[i + 1]] - p[t[i]], w = p[t[i + 2]] - p[t[i]];
            a += 0.5 * (u.x * w.y - u.y * w.x);
        }
        return a;
    };
    struct Case {
        const char* name;
        std::vector<Vector2> polygon;
        double area;
    };
    std::vector<Vector2> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The arrow is a triangle of area 2 less a notch of 0.5. The straight corner has a vertex in
    // the middle of a side, where an ear would have no area. In the jigsaw two tabs and two blanks
    // cancel.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", clockwise, 1},
        {"arrow (concave)", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 1.5},
        {"straight corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2},
        {"heart", MeshFactory::HeartOutline(1, 64), 0},
        {"jigsaw", MeshFactory::JigsawOutline(1, {1, -1, -1, 1}), 1},
    };
    for (const Case& c : cases) {
        auto tris = MeshFactory::Triangulate(c.polygon);
        double polyArea = 0;
        for (size_t i = 0; i < c.polygon.size(); ++i) {
            Vector2 a = c.polygon[i], b = c.polygon[(i + 1) % c.polygon.size()];
            // The shoelace formula, signed as above: the clockwise square gives -1, and its
            // triangles must sum to -1 too.
            polyArea += 0.5 * (a.x * b.y - b.x * a.y);
        }
        EXPECT_NEAR(area(c.polygon, tris), polyArea, 1e-4) << c.name;  // wound as the polygon is
        if (c.area > 0) {
            EXPECT_NEAR(std::fabs(polyArea), c.area, 0.2) << c.name;
        }
    }
    // Points on one line enclose nothing and two points are no polygon; both give an empty list.
    EXPECT_TRUE(MeshFactory::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(MeshFactory::Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(MeshFactoryTest, JigsawTabsStickOutAndBlanksCutIn) {
    auto areaOf = [](std::array<int, 4> sides) {
        auto p = MeshFactory::JigsawOutline(1, sides);
        double a = 0;
        for (size_t i = 0; i < p.size(); ++i)
            a += 0.5 * (p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y);
        return a;
    };
    double flat = areaOf({0, 0, 0, 0});
    EXPECT_NEAR(flat, 1, 1e-6);
    // The area that a single tab adds.
    double knob = areaOf({1, 0, 0, 0}) - flat;
    EXPECT_GT(knob, 0.05);
    // A blank is the same knob turned inward, so it removes what a tab adds.
    EXPECT_NEAR(areaOf({-1, 0, 0, 0}), flat - knob, 1e-4);
    EXPECT_NEAR(areaOf({1, 1, -1, -1}), flat, 1e-4);
    auto top = MeshFactory::JigsawPiece(1, 0.1f, {1, 0, 0, 0}, 0);
    // The piece is centred on the origin and its plain edge lies at 0.5; the first entry of the
    // sides is the top.
    EXPECT_GT(top->BoundsMax().y, 0.75f);  // the tab on top reaches well past the edge
    EXPECT_NEAR(top->BoundsMin().y, -0.5f, 1e-5);
}

TEST(MeshTest, TrianglesNamingMissingVerticesAreDropped) {
    size_t mark = engine::Log::Memory().Count();
    // Seven indices over three vertices: 0, 1, 2 is kept, 0, 1, 7 names a vertex that does not
    // exist, and the trailing 2 completes no triangle.
    auto mesh = Mesh::Create("bad", {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    // One log entry for the whole mesh, not one for each bad triangle.
    EXPECT_EQ(engine::Log::Memory().Count() - mark, 1u);
    uint32_t version = mesh->Version();
    mesh->Transform(engine::Matrix4x4::Translate({0, 0, 5}));
    // Moving the vertices must raise the version and, as the next check shows, move the bounds
    // too.
    EXPECT_GT(mesh->Version(), version);
    EXPECT_NEAR(mesh->BoundsCenter().z, 5, 1e-6);
}

}  // namespace
