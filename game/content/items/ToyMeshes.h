#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace TavrelGame::GameShuvel::Content {

// The ten prize toys, one shape per prize kind, built from the renderer's
// procedural shapes. Every part maps its texture coordinates over 0..1, so a
// material that shows one quarter of the four-colour prize sheet paints the
// whole toy in that colour.
class ToyMeshes {
public:
    static constexpr int COUNT = 10;

    // The render mesh of toy `index` (0 for Prize_1 .. 9 for Prize_10), built once; none outside. As
    // fine as a close-up wants (the prize panel).
    static std::shared_ptr<engine::Mesh> Mesh(int index);
    // The same toy as the board shows it from the playing camera: at most 300 triangles, smooth normals
    // standing in for the rounding, with a coarser stand-in for the shadow map; none outside.
    static std::shared_ptr<engine::Mesh> BoardMesh(int index);
    // The corner points of a coarse version of the toy, for its convex collider.
    static std::vector<engine::Vector3> HullPoints(int index);
    // What the toy is ("TeddyBear"), for the authored-values table and logs.
    static std::string_view ToyName(int index);
};

}  // namespace TavrelGame::GameShuvel::Content
