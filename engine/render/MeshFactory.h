#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// The shapes of the game, built in code. Sizes are in world units, centred on
// the origin. Flat things that lie on the table (plane, coin) face +Y;
// extruded outlines (star, heart, jigsaw piece) face +Z with their thickness
// along Z, as a standing model faces a camera.
class MeshFactory {
public:
    // A flat coin in 8 x `segments` triangles: two flat faces and a narrow rim
    // band from COIN_RIM_START x radius out to the edge, whose normals lean
    // outward so it shades as a rounded bevel; the lip, rings and emblem come
    // from the material's textures. Both faces map the whole texture (u right,
    // v toward -Z seen from above; the bottom face mirrored so it reads the
    // right way round from below); the edge takes the texture's circle of
    // radius COIN_EDGE_UV. A twelve-sided prism stands in for it in the shadow map.
    static constexpr float COIN_RIM_START = 0.88f;
    static constexpr float COIN_EDGE_UV = 0.485f;
    static std::shared_ptr<Mesh> Coin(float radius = 0.5f, float thickness = 0.08f, int segments = 32);
    // In the XZ plane facing +Y; u grows along +X, v along -Z.
    static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1, int subdivisions = 1);
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 4);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    // Along Y; `height` includes both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 32);
    // Around Y, in the XZ plane.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f,
                                       int majorSegments = 40, int minorSegments = 16);
    // `edgeLean` (below): for a light version without bevels.
    static std::shared_ptr<Mesh> Star(int points = 5, float outerRadius = 0.5f, float innerRadius = 0.22f,
                                      float thickness = 0.15f, float bevel = 0.03f, float edgeLean = 0);
    // About `size` wide and tall.
    static std::shared_ptr<Mesh> Heart(float size = 1, float thickness = 0.2f, float bevel = 0.03f,
                                       int samples = 72, float edgeLean = 0);
    // A square piece of side `size` whose sides (top, right, bottom, left) carry
    // a tab out (+1), a blank in (-1) or nothing (0).
    static std::shared_ptr<Mesh> JigsawPiece(float size = 1, float thickness = 0.15f,
                                             std::array<int, 4> sides = {1, -1, 1, -1}, float bevel = 0.02f,
                                             int arcSamples = 14, float edgeLean = 0);

    // Any simple outline (XY, either winding), extruded along Z with bevelled edges. Without a bevel,
    // `edgeLean` degrees tilt the side's normals toward the caps at its top and bottom, so its edges
    // shade rounded at no cost in triangles.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float thickness,
                                         float bevel = 0, float edgeLean = 0);
    // Triangles over a simple polygon (ear clipping), as index triples into it wound as the polygon is;
    // empty when it is degenerate.
    static std::vector<uint32_t> Triangulate(const std::vector<Vector2>& polygon);

    static std::vector<Vector2> HeartOutline(float size, int samples = 72);
    static std::vector<Vector2> JigsawOutline(float size, std::array<int, 4> sides, int arcSamples = 14);
};

}  // namespace engine
