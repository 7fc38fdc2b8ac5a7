#include "game/content/items/ToyMeshes.h"

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFactory.h"

namespace TavrelGame::GameShuvel::Content {

namespace {

using engine::MeshFactory;
using engine::Quaternion;
using engine::Vector3;

struct Part {
    std::shared_ptr<engine::Mesh> mesh;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
};

// One mesh from several posed parts. Normals follow the inverse transpose so
// squashed spheres stay smoothly lit.
std::shared_ptr<engine::Mesh> Merge(const char* name, const std::vector<Part>& parts) {
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        engine::Matrix4x4 m = engine::Matrix4x4::TRS(part.position, part.rotation, part.scale);
        auto base = static_cast<uint32_t>(vertices.size());
        for (engine::Vertex v : part.mesh->Vertices()) {
            v.position = m.MultiplyPoint3x4(v.position);
            Vector3 n{v.normal.x / part.scale.x, v.normal.y / part.scale.y, v.normal.z / part.scale.z};
            v.normal = (part.rotation * n).Normalized();
            vertices.push_back(v);
        }
        for (uint32_t i : part.mesh->Indices())
            indices.push_back(base + i);
    }
    return engine::Mesh::Create(name, std::move(vertices), std::move(indices));
}

// Flat outlines are extruded along Z; toys that lie on the table face up.
const Quaternion FACE_UP = Quaternion::Euler(-90, 0, 0);

// How finely each kind of part is cut, per use of the toy.
struct Detail {
    int seg, rings;            // spheres, capsules, cylinders
    int smallSeg, smallRings;  // the small spheres (ears, beak, buttons)
    int hatSeg;                // the snowman's hat
    int cylinderSeg;           // the robot's antenna
    int diceBox, robotBox;     // rounded-box steps
    bool plainFins;            // the rocket's fins as plain boxes
    int torusMajor, torusMinor;
    int heartSamples;
    float starBevel, heartBevel, edgeLean;
};

// Close up in the prize panel; on the board at the playing camera's distance (at most 300 triangles);
// in the shadow map; and the collider's hull, as coarse as it always was.
constexpr Detail FINE{28, 14, 28, 14, 28, 12, 4, 3, false, 36, 14, 72, 0.05f, 0.06f, 0};
constexpr Detail BOARD{12, 6, 8, 4, 8, 8, 1, 1, true, 14, 8, 32, 0, 0, 40};
constexpr Detail SHADOW{8, 4, 6, 3, 6, 6, 0, 0, true, 10, 4, 20, 0, 0, 0};
constexpr Detail HULL{10, 5, 10, 5, 10, 6, 1, 1, false, 12, 6, 72, 0, 0, 0};

std::shared_ptr<engine::Mesh> Box(Vector3 size, int steps, float radius) {
    return steps > 0 ? MeshFactory::RoundedBox(size, radius, steps) : MeshFactory::Box(size);
}

std::shared_ptr<engine::Mesh> Build(int index, const Detail& d) {
    const int seg = d.seg;
    auto sphere = [&](float r) { return MeshFactory::Sphere(r, seg, d.rings); };
    auto small = [&](float r) { return MeshFactory::Sphere(r, d.smallSeg, d.smallRings); };
    auto fin = [&](Vector3 size) {
        return d.plainFins ? MeshFactory::Box(size) : MeshFactory::RoundedBox(size, 0.02f, 2);
    };
    switch (index) {
        case 0:  // a chunky star lying flat
            return Merge("Toy_Star",
                         {{MeshFactory::Star(5, 0.6f, 0.28f, 0.3f, d.starBevel, d.edgeLean), {}, FACE_UP}});
        case 1:  // a puffy heart lying flat
            return Merge(
                "Toy_Heart",
                {{MeshFactory::Heart(1.1f, 0.32f, d.heartBevel, d.heartSamples, d.edgeLean), {}, FACE_UP}});
        case 2:  // a teddy-bear head: round head, two ears and a snout
            return Merge("Toy_TeddyBear",
                         {{sphere(0.4f), {0, 0, 0}},
                          {small(0.16f), {-0.3f, 0.3f, -0.04f}},
                          {small(0.16f), {0.3f, 0.3f, -0.04f}},
                          {small(0.16f), {0, -0.08f, 0.34f}, Quaternion::Identity(), {1.0f, 0.8f, 0.8f}}});
        case 3:  // a rubber duck: squashed body, head and a flat beak
            return Merge("Toy_Duck",
                         {{sphere(0.5f), {0, -0.08f, 0}, Quaternion::Identity(), {1.0f, 0.62f, 0.78f}},
                          {small(0.24f), {0.22f, 0.3f, 0}},
                          {small(0.12f), {0.46f, 0.26f, 0}, Quaternion::Identity(), {1.2f, 0.45f, 0.9f}},
                          {small(0.14f), {-0.44f, 0.06f, 0}, Quaternion::Identity(), {0.9f, 0.6f, 1.0f}}});
        case 4:  // a toy rocket on its side with three fins
            return Merge("Toy_Rocket",
                         {{MeshFactory::Capsule(0.22f, 1.0f, seg), {}, Quaternion::Euler(0, 0, 90)},
                          {fin({0.28f, 0.06f, 0.3f}), {-0.36f, 0, 0.2f}},
                          {fin({0.28f, 0.06f, 0.3f}), {-0.36f, 0, -0.2f}},
                          {fin({0.28f, 0.3f, 0.06f}), {-0.36f, 0.2f, 0}},
                          {small(0.1f), {0.1f, 0.18f, 0}, Quaternion::Identity(), {1, 0.4f, 1}}});
        case 5:  // a dice with rounded edges
            return Merge("Toy_Dice", {{Box({0.62f, 0.62f, 0.62f}, d.diceBox, 0.1f), {}}});
        case 6:  // a ring donut lying flat
            return Merge("Toy_Donut", {{MeshFactory::Torus(0.34f, 0.17f, d.torusMajor, d.torusMinor), {}}});
        case 7:  // a mushroom: stem and a domed cap
            return Merge("Toy_Mushroom",
                         {{MeshFactory::Cylinder(0.15f, 0.36f, seg), {0, -0.14f, 0}},
                          {sphere(0.4f), {0, 0.1f, 0}, Quaternion::Identity(), {1.0f, 0.55f, 1.0f}}});
        case 8:  // a snowman with a top hat
            return Merge("Toy_Snowman", {{sphere(0.3f), {0, -0.22f, 0}},
                                         {small(0.21f), {0, 0.2f, 0}},
                                         {MeshFactory::Cylinder(0.2f, 0.03f, d.hatSeg), {0, 0.39f, 0}},
                                         {MeshFactory::Cylinder(0.12f, 0.18f, d.hatSeg), {0, 0.48f, 0}}});
        case 9:  // a square robot with an antenna
            return Merge("Toy_Robot", {{Box({0.52f, 0.44f, 0.36f}, d.robotBox, 0.05f), {0, -0.14f, 0}},
                                       {Box({0.36f, 0.28f, 0.3f}, d.robotBox, 0.05f), {0, 0.24f, 0}},
                                       {MeshFactory::Cylinder(0.03f, 0.14f, d.cylinderSeg), {0, 0.44f, 0}},
                                       {small(0.055f), {0, 0.53f, 0}}});
        default:
            return nullptr;
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> ToyMeshes::Mesh(int index) {
    static std::array<std::shared_ptr<engine::Mesh>, COUNT> cache;
    if (index < 0 || index >= COUNT) return nullptr;
    auto& mesh = cache[static_cast<size_t>(index)];
    if (!mesh) mesh = Build(index, FINE);
    return mesh;
}

std::shared_ptr<engine::Mesh> ToyMeshes::BoardMesh(int index) {
    static std::array<std::shared_ptr<engine::Mesh>, COUNT> cache;
    if (index < 0 || index >= COUNT) return nullptr;
    auto& mesh = cache[static_cast<size_t>(index)];
    if (!mesh) {
        mesh = Build(index, BOARD);
        mesh->SetShadowProxy(Build(index, SHADOW));
    }
    return mesh;
}

std::vector<Vector3> ToyMeshes::HullPoints(int index) {
    std::vector<Vector3> points;
    std::shared_ptr<engine::Mesh> coarse = Build(index, HULL);
    if (!coarse) return points;
    points.reserve(coarse->VertexCount());
    for (const engine::Vertex& v : coarse->Vertices())
        points.push_back(v.position);
    return points;
}

std::string_view ToyMeshes::ToyName(int index) {
    static constexpr std::array<std::string_view, COUNT> NAMES = {
        "Star", "Heart", "TeddyBear", "Duck", "Rocket", "Dice", "Donut", "Mushroom", "Snowman", "Robot"};
    return index >= 0 && index < COUNT ? NAMES[static_cast<size_t>(index)] : std::string_view();
}

}  // namespace TavrelGame::GameShuvel::Content
