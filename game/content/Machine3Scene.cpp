/*
 * Builds the machine scene node by node in code: table, pusher, wall, triggers, drop regions,
 * camera, launcher, lights and effects, then the HUD and the other screens. Sizes and positions
 * come from the layout constants, so a collider and its picture agree because both are worked out
 * from the same numbers. Build gathers pointers to what it made, passes them to the root hook,
 * then stores them beside a reference to the root, which Current tests before handing them out.
 * The "drop" automation command starts from Current, turns a fraction of the drop region into a
 * screen tap, runs a frame and reports what came of it.
 */
#include "game/content/Machine3Scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/content/MainHudScreen.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/machine/Machine3Effects.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/content/machine/MachineLooks.h"
#include "game/content/screens/DebugPanelScreen.h"
#include "game/content/screens/GameScreens.h"
#include "game/content/screens/PraiseScreen.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/CollisionProxy.h"
#include "game/machine/CameraControl.h"
#include "game/machine/CameraShake.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/FollowTarget.h"
#include "game/machine/GameItemCollector.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PlayerInput.h"
#include "game/machine/Pusher.h"
#include "game/machine/Wall.h"
#include "game/play/GamePlayScene.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::Vector3;
using L = Content::Machine3Layout;
using Looks = Content::MachineLooks;

// The layer the tap surface is put on when no layer has the name yet.
constexpr int DROP_AREA_DEFAULT_LAYER = 12;

// The static is constructed on the first call, so a hook can be set during another file's start-up
// without depending on initialisation order. It is an empty function until SetRootHook fills it,
// which is why Build tests it before the call.
Machine3Scene::RootHook& Hook() {
    static Machine3Scene::RootHook hook;
    return hook;
}

// `parts` holds plain pointers that can't tell when their nodes are gone. `root` is the guard:
// once the scene has died it tests false, and `parts` must not be read from then on.
struct LastBuild {
    engine::Ref<Node> root;
    Machine3Scene::Parts parts;
};
// There is one slot for the whole program. A second Build overwrites it, so the earlier machine
// can no longer be reached through Current even if it still lives.
LastBuild& Last() {
    static LastBuild last;
    return last;
}

// The material is created on the first call and the same instance is returned from then on, so
// rebuilding the scene adds no further copies. The pusher and wall materials work the same way.
std::shared_ptr<engine::PhysicsMaterial> TableMaterial() {
    static auto m = engine::PhysicsMaterial::Create("MachineTable", 0.3f, 0.35f, 0.05f);
    return m;
}
std::shared_ptr<engine::PhysicsMaterial> PusherMaterial() {
    static auto m = engine::PhysicsMaterial::Create("MachinePusher", 0.25f, 0.3f, 0.0f);
    return m;
}
// Shared by the housing, the cabinet sides, the low edges and the moving wall panels, so a change
// to these numbers is felt at all of them.
std::shared_ptr<engine::PhysicsMaterial> WallMaterial() {
    static auto m = engine::PhysicsMaterial::Create("MachineWall", 0.1f, 0.1f, 0.1f);
    return m;
}

// The parent is given at creation, before the position is set, so `localPosition` is an offset
// from that parent and not a place in the world.
Node* Child(Node* parent, const char* name, const Vector3& localPosition = Vector3::Zero()) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(localPosition);
    return n;
}

// A box that is seen, felt, or both: `look` null draws nothing, `material` null makes no collider.
Node* Box(Node* parent, const char* name, const Vector3& center, const Vector3& size,
          const std::shared_ptr<engine::Material>& look,
          const std::shared_ptr<engine::PhysicsMaterial>& material, float roundness = 0) {
    // The node sits at the box's middle and `size` is the full extent, for the mesh and the
    // collider alike. The table top, for example, is centred at y = -0.01 with a height of 0.02,
    // so its upper face lies at y = 0.
    Node* n = Child(parent, name, center);
    if (look) {
        auto mesh =
            roundness > 0 ? engine::MeshFactory::RoundedBox(size, roundness) : engine::MeshFactory::Box(size);
        // The rounding is lost in the shadow map's texels: a plain box casts the same shadow.
        if (roundness > 0) mesh->SetShadowProxy(engine::MeshFactory::Box(size));
        n->AddComponent<engine::MeshRenderer>(mesh, look);
    }
    // The collider stays a square-edged box even when the look is rounded. The low edges, drawn
    // with a rounding of 0.03, therefore still stop coins with a flat face.
    if (material) {
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetMaterial(material);
    }
    return n;
}

// Puts the collider on `n` itself and returns it, so the caller can give the same pointer to the
// CollisionProxy on that node. A trigger reports overlaps without pushing anything away.
engine::BoxCollider* Trigger(Node* n, const Vector3& size) {
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

Node* Marker(Node* parent, const char* name, const Vector3& position) {
    return Child(parent, name, position);
}

// The position has to be set before LookAt, because the rotation is worked out from where the node
// stands at that moment.
Node* PoseMarker(Node* parent, const char* name, const Vector3& position, const Vector3& lookAt) {
    Node* n = Child(parent, name, position);
    n->LookAt(lookAt);
    return n;
}

// Draws the machine without making it solid: the boxes here pass a null material and so get no
// collider. The solid shapes are made in Build from the same layout constants, so a size changed
// by hand in one place must be changed in the other too.
void Scenery(Node* root, float pusherCenterZ) {
    Node* cabinet = Child(root, "Cabinet");
    const float hw = L::TABLE_HALF_WIDTH;
    const float depth = L::TABLE_FRONT_Z - L::TABLE_BACK_Z;
    // The play field, its rounded gold rim along the front, and the slab under it.
    Box(cabinet, "TableTop", {0, -0.01f, (L::TABLE_FRONT_Z + L::TABLE_BACK_Z) / 2}, {2 * hw, 0.02f, depth},
        Looks::TableTop(), nullptr);
    // The slab runs from y = -0.04 down to -TABLE_THICKNESS: half its height is TABLE_THICKNESS /
    // 2 - 0.02, around a centre at -TABLE_THICKNESS / 2 - 0.02. That leaves 0.02 between it and
    // the underside of the top sheet, so their faces never coincide and flicker.
    Box(cabinet, "TableSlab", {0, -L::TABLE_THICKNESS / 2 - 0.02f, (L::TABLE_FRONT_Z + L::TABLE_BACK_Z) / 2},
        {2 * hw + 0.02f, L::TABLE_THICKNESS - 0.04f, depth - 0.02f}, Looks::TableSide(), nullptr);
    // A capsule stands upright until turned, so 90 degrees about z lays it along the table's
    // width. Its centre is as far below the field as its radius, 0.13, which brings its highest
    // line level with the field at y = 0.
    Node* rim = Child(cabinet, "FrontRim", {0, -0.13f, L::TABLE_FRONT_Z - 0.02f});
    rim->SetLocalEulerAngles({0, 0, 90});
    rim->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Capsule(0.13f, 2 * hw + 0.1f, 24),
                                            Looks::Gold());

    // The housing over the pusher's back, with its marquee and a row of bulbs.
    const float housingDepth = L::HOUSING_FRONT_Z - L::HOUSING_BACK_Z;
    const float housingZ = (L::HOUSING_FRONT_Z + L::HOUSING_BACK_Z) / 2;
    const float housingY = (L::HOUSING_BOTTOM_Y + L::HOUSING_TOP_Y) / 2;
    Box(cabinet, "HousingTrim", {0, L::HOUSING_BOTTOM_Y + 0.06f, L::HOUSING_FRONT_Z + 0.05f},
        {2 * hw + 1.8f, 0.12f, 0.12f}, Looks::Chrome(), nullptr, 0.05f);
    // The drawn housing sits 0.02 higher than its collider, which has the same height. The trim
    // above starts exactly at HOUSING_BOTTOM_Y and covers that strip from the front.
    Box(cabinet, "HousingLook", {0, housingY + 0.02f, housingZ},
        {2 * hw + 1.8f, L::HOUSING_TOP_Y - L::HOUSING_BOTTOM_Y, housingDepth}, Looks::Housing(), nullptr,
        0.12f);
    // A plane lies flat by default, as the water does, so it is turned 90 degrees about x to stand
    // up. The 0.03 in front of the housing keeps the two faces from fighting for the same depth.
    Node* marquee = Child(cabinet, "Marquee", {0, housingY + 0.15f, L::HOUSING_FRONT_Z + 0.03f});
    marquee->SetLocalEulerAngles({90, 0, 0});
    marquee->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Plane(8.4f, 2.1f), Looks::Marquee());
    for (int i = 0; i < 13; ++i) {
        // Thirteen bulbs make twelve gaps, hence the division by 12: i = 0 gives -(hw + 0.6), i =
        // 6 gives 0 and i = 12 gives hw + 0.6. Odd bulbs are cool, so both ends of the row are
        // warm.
        float x = -hw - 0.6f + i * (2 * hw + 1.2f) / 12.0f;
        Node* bulb = Child(cabinet, "HousingBulb", {x, L::HOUSING_TOP_Y + 0.02f, L::HOUSING_FRONT_Z + 0.15f});
        bulb->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Sphere(0.16f, 16, 8),
                                                 i % 2 ? Looks::BulbCool() : Looks::BulbWarm());
    }

    // The cabinet sides beside the pusher, topped with bulbs, and their gold caps.
    for (int side = -1; side <= 1; side += 2) {
        // Half the thickness is added outside the table's half width, so the inner face of each
        // side stands exactly at x = ±hw and takes no room from the play field.
        float x = side * (hw + L::SIDE_WALL_THICKNESS / 2);
        float sideDepth = L::SIDE_WALL_FRONT_Z - L::HOUSING_BACK_Z;
        float sideZ = (L::SIDE_WALL_FRONT_Z + L::HOUSING_BACK_Z) / 2;
        // This box reaches from -TABLE_THICKNESS up to SIDE_WALL_HEIGHT, so it also hides the end
        // of the slab. The matching collider in Build starts at y = 0.
        Box(cabinet, side < 0 ? "LeftSideLook" : "RightSideLook",
            {x, L::SIDE_WALL_HEIGHT / 2 - L::TABLE_THICKNESS / 2, sideZ},
            {L::SIDE_WALL_THICKNESS, L::SIDE_WALL_HEIGHT + L::TABLE_THICKNESS, sideDepth}, Looks::Cabinet(),
            nullptr, 0.12f);
        for (int i = 0; i < 6; ++i) {
            // The bulbs run from front to back: the first is 0.35 behind the side's front end and
            // the sixth 0.35 + 5 * 0.95 = 5.1 behind it.
            float z = L::SIDE_WALL_FRONT_Z - 0.35f - i * 0.95f;
            Node* bulb = Child(cabinet, "SideBulb", {x, L::SIDE_WALL_HEIGHT + 0.05f, z});
            bulb->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Sphere(0.15f, 16, 8),
                                                     i % 2 ? Looks::BulbWarm() : Looks::BulbCool());
        }
        // The front post of the side, where the low edge begins.
        Node* post = Child(cabinet, "SidePost", {x, L::SIDE_WALL_HEIGHT / 2, L::SIDE_WALL_FRONT_Z + 0.05f});
        post->AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::Capsule(0.22f, L::SIDE_WALL_HEIGHT + 0.4f, 20), Looks::Gold());
    }
    // The pool's floor, far below the water, so the water reads deep blue.
    Box(cabinet, "PoolFloor", {0, L::WATER_Y - 3.0f, 6.0f}, {36, 0.2f, 30}, Looks::Floor(), nullptr);
    // The arcade's back wall behind the pool, so the machine stands in a room rather than before a void.
    Box(cabinet, "BackWall", {0, 8.0f, L::HOUSING_BACK_Z - 0.8f}, {36, 28, 0.2f}, Looks::Floor(), nullptr);
    // The bars hang at y = 5.2, 6.1 and 7.0 with the cool one in the middle. The back wall's front
    // face is at HOUSING_BACK_Z - 0.7 and a bar's back at -0.68, so the bars stand just clear of
    // it.
    for (int i = 0; i < 3; ++i)
        Box(cabinet, "NeonBar", {0, 5.2f + 0.9f * i, L::HOUSING_BACK_Z - 0.65f}, {34, 0.14f, 0.06f},
            i == 1 ? Looks::BulbCool() : Looks::BulbWarm(), nullptr, 0.03f);
    (void)pusherCenterZ;
}

}  // namespace

// The tap surface's layer and PlayerInput's layer mask are both taken from this call. They must
// stay the same number, or taps would be cast against a layer the surface isn't on.
int Machine3Scene::DropAreaLayer() {
    // Only taps look for it: nothing touches it.
    return engine::PhysicsLayers::ClaimLayer(DROP_AREA_LAYER_NAME, DROP_AREA_DEFAULT_LAYER);
}

// The Parts that Build returns are dropped here, so when the scene manager does the loading, the
// root hook and Current are the ways to reach them.
void Machine3Scene::Register(engine::SceneManager& scenes) {
    scenes.Register(SCENE_NAME, [](engine::Scene& scene) { Build(&scene); });
}

// There is room for one hook: a new one replaces the last, and an empty function turns it off. It
// takes effect from the next Build, so set it before the scene is loaded.
void Machine3Scene::SetRootHook(RootHook hook) {
    Hook() = std::move(hook);
}

// Gives back a copy of the pointers, with every one null when the root is gone. Ask again after a
// frame has run instead of keeping the copy, since the scene may have been unloaded meanwhile.
Machine3Scene::Parts Machine3Scene::Current() {
    LastBuild& last = Last();
    if (!last.root) return {};
    return last.parts;
}

Machine3Scene::Parts Machine3Scene::Build(engine::Scene* scene) {
    // Held until Build returns, so the components wake together after their fields are filled.
    // Without it, a component could wake inside AddComponent, before the assignments on the lines
    // that follow. The root hook also runs within it.
    engine::BuildScope scope;
    Parts p;
    Node* root = scene ? scene->CreateRoot(SCENE_NAME) : Node::Create(SCENE_NAME);
    p.root = root;
    p.machine = root->AddComponent<Machine>();
    p.machine->m_machineName = L::MACHINE_NAME;

    // --- the managers of the board ---
    Node* managers = Child(root, "Managers");
    p.itemContainer = Child(root, "Items");
    p.itemManager = managers->AddComponent<ItemManager>();
    p.itemManager->m_itemContainerTr = p.itemContainer;
    p.serializer = managers->AddComponent<MachineSerializer>();
    p.dropQueue = managers->AddComponent<ItemDropQueue>();

    // --- the table ---
    const float hw = L::TABLE_HALF_WIDTH;
    const float tableDepth = L::TABLE_FRONT_Z - L::TABLE_BACK_Z;
    const float tableZ = (L::TABLE_FRONT_Z + L::TABLE_BACK_Z) / 2;
    Node* table = Child(root, "Table");
    // The upper face of the table is y = 0, and the rest of the machine is measured from there:
    // sides and low edges stand on it, and the FlatHeight marker lies in it.
    Box(table, "TableBody", {0, -L::TABLE_THICKNESS / 2, tableZ}, {2 * hw, L::TABLE_THICKNESS, tableDepth},
        nullptr, TableMaterial());
    // The housing's front face scrapes coins off the pusher's top as it draws back.
    Box(table, "Housing",
        {0, (L::HOUSING_BOTTOM_Y + L::HOUSING_TOP_Y) / 2, (L::HOUSING_FRONT_Z + L::HOUSING_BACK_Z) / 2},
        {2 * hw + 1.8f, L::HOUSING_TOP_Y - L::HOUSING_BOTTOM_Y, L::HOUSING_FRONT_Z - L::HOUSING_BACK_Z},
        nullptr, WallMaterial());
    for (int side = -1; side <= 1; side += 2) {
        float sideDepth = L::SIDE_WALL_FRONT_Z - L::HOUSING_BACK_Z;
        Box(table, side < 0 ? "LeftSide" : "RightSide",
            {side * (hw + L::SIDE_WALL_THICKNESS / 2), L::SIDE_WALL_HEIGHT / 2,
             (L::SIDE_WALL_FRONT_Z + L::HOUSING_BACK_Z) / 2},
            {L::SIDE_WALL_THICKNESS, L::SIDE_WALL_HEIGHT, sideDepth}, nullptr, WallMaterial());
        // The low edge: a flat coin stops at it; one riding on others slips over into the water.
        float edgeDepth = L::TABLE_FRONT_Z - L::SIDE_WALL_FRONT_Z;
        // The edge stands inside the field, its outer face at ±hw, so it narrows the table's open
        // front part by SIDE_EDGE_THICKNESS on either side. The moving wall starts where it ends.
        Box(table, side < 0 ? "LeftEdge" : "RightEdge",
            {side * (hw - L::SIDE_EDGE_THICKNESS / 2), L::SIDE_EDGE_HEIGHT / 2,
             (L::TABLE_FRONT_Z + L::SIDE_WALL_FRONT_Z) / 2},
            {L::SIDE_EDGE_THICKNESS, L::SIDE_EDGE_HEIGHT, edgeDepth}, Looks::Gold(), WallMaterial(), 0.03f);
    }
    Scenery(root, 0);

    // --- the pusher ---
    Node* pusherNode = Child(root, "Pusher");
    // Lifts the pusher's underside to y = 0.005. The small gap keeps the pusher from rubbing on
    // the table through its whole stroke.
    const float pusherY = L::PUSHER_HEIGHT / 2 + 0.005f;
    Vector3 start{0, pusherY, L::PusherCenterZ(L::PUSHER_FRONT_START_Z)};
    // Start and target differ in z alone, so the stroke is a straight slide along the table's
    // depth.
    Vector3 target{0, pusherY, L::PusherCenterZ(L::PUSHER_FRONT_TARGET_Z)};
    pusherNode->SetPosition(start);
    auto* pusherBody = pusherNode->AddComponent<engine::Rigidbody>();
    // A kinematic body goes where it is told: it shoves the coins, and their weight can't slow it
    // or push it back.
    pusherBody->SetIsKinematic(true);
    auto* pusherBox = pusherNode->AddComponent<engine::BoxCollider>();
    pusherBox->SetSize({L::PUSHER_WIDTH, L::PUSHER_HEIGHT, L::PUSHER_DEPTH});
    pusherBox->SetMaterial(PusherMaterial());
    // The body's look ends 0.04 below the collider's top, from PUSHER_HEIGHT / 2 - 0.04 down to
    // -PUSHER_HEIGHT / 2. The chrome plate that follows is 0.04 thick and fills that gap, so coins
    // appear to rest right on the chrome.
    Box(pusherNode, "PusherLook", {0, -0.02f, 0},
        {L::PUSHER_WIDTH, L::PUSHER_HEIGHT - 0.04f, L::PUSHER_DEPTH}, Looks::PusherBody(), nullptr, 0.06f);
    Box(pusherNode, "PusherTop", {0, L::PUSHER_HEIGHT / 2 - 0.02f, 0},
        {L::PUSHER_WIDTH - 0.1f, 0.04f, L::PUSHER_DEPTH}, Looks::Chrome(), nullptr);
    Box(pusherNode, "PusherStrip", {0, 0.05f, L::PUSHER_DEPTH / 2 + 0.005f},
        {L::PUSHER_WIDTH - 0.6f, 0.16f, 0.04f}, Looks::LightStrip(), nullptr, 0.02f);
    p.pusher = pusherNode->AddComponent<Pusher>();
    p.pusher->_startPosition = start;
    p.pusher->_targetPosition = target;
    p.pusher->m_rigidbody = pusherBody;
    p.machine->m_pusher = p.pusher;

    // --- the wall along the low edges ---
    Node* wallNode = Child(root, "Wall");
    // Both panels and their caps are children of this one node, so changing its height moves left
    // and right together. It starts at the height that Wall is given as closed.
    Node* mover = Child(wallNode, "WallMover", {0, L::WALL_CLOSE_HEIGHT, 0});
    mover->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    for (int side = -1; side <= 1; side += 2) {
        float depth = L::TABLE_FRONT_Z - L::SIDE_WALL_FRONT_Z;
        // The inner face is at ±hw, where the low edge's outer face ends, so the panel passes the
        // edge without cutting into it. The panel's foot is at the mover's own height, since it is
        // centred WALL_HEIGHT / 2 above it.
        Box(mover, side < 0 ? "LeftWall" : "RightWall",
            {side * (hw + L::WALL_THICKNESS / 2), L::WALL_HEIGHT / 2,
             (L::TABLE_FRONT_Z + L::SIDE_WALL_FRONT_Z) / 2},
            {L::WALL_THICKNESS, L::WALL_HEIGHT, depth}, Looks::WallGlass(), WallMaterial());
        // Centred on the panel's upper rim, so 0.03 of the cap shows above the glass and 0.03 is
        // sunk into it. It has no collider, and the solid wall ends at WALL_HEIGHT.
        Box(mover, "WallCap",
            {side * (hw + L::WALL_THICKNESS / 2), L::WALL_HEIGHT,
             (L::TABLE_FRONT_Z + L::SIDE_WALL_FRONT_Z) / 2},
            {L::WALL_THICKNESS + 0.04f, 0.06f, depth}, Looks::LightStrip(), nullptr);
    }
    p.wall = wallNode->AddComponent<Wall>();
    p.wall->m_wallMoverTr = mover;
    p.wall->m_openHeight = L::WALL_OPEN_HEIGHT;
    p.wall->m_closeHeight = L::WALL_CLOSE_HEIGHT;

    // --- collection: the front trigger and the water trigger ---
    Node* collectorNode = Child(root, "Collector");
    p.collector = collectorNode->AddComponent<GameItemCollector>();
    p.machine->m_itemCollector = p.collector;
    float frontTriggerHeight = L::FRONT_TRIGGER_TOP_Y - L::FRONT_TRIGGER_BOTTOM_Y;
    // The trigger's near face is 0.05 beyond the table's front, so an item lying flush with the
    // edge is not yet inside. An item has to go over the edge to touch it.
    Node* front = Child(collectorNode, "FrontTrigger",
                        {0, (L::FRONT_TRIGGER_TOP_Y + L::FRONT_TRIGGER_BOTTOM_Y) / 2,
                         L::TABLE_FRONT_Z + 0.05f + L::FRONT_TRIGGER_DEPTH / 2});
    auto* frontBox = Trigger(front, {2 * hw, frontTriggerHeight, L::FRONT_TRIGGER_DEPTH});
    // The collider sits on a child node and not on the collector's, so the proxy goes on that same
    // child. The collector itself is given the front box and can tell it from the water's.
    front->AddComponent<CollisionProxy>()->_collider = frontBox;
    p.collector->_frontCollider = frontBox;
    Node* waterTrigger = Child(collectorNode, "WaterTrigger", {0, L::WATER_Y - 2.0f, 0});
    // The box reaches from WATER_Y down to WATER_Y - 4. The depth gives a fast-falling item
    // several physics steps in which to be noticed, and the 60 by 60 area reaches well past the
    // visible 36 by 30 pool.
    auto* waterBox = Trigger(waterTrigger, {60, 4.0f, 60});
    waterTrigger->AddComponent<CollisionProxy>()->_collider = waterBox;

    // The pool: from under the housing's back out past the bottom of the screen.
    Node* water = Child(root, "Water", {0, L::WATER_Y, 6.0f});
    water->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Plane(36, 30, 8), Looks::Water())
        ->SetCastShadows(false);
    p.machine->m_waterTr = water;
    p.machine->m_flatHeightTr = Marker(root, "FlatHeight", {0, 0, 0});

    // --- the drop regions and the tap surface ---
    Node* dropNode = Child(root, "DropRegion");
    // The region fills the space between the tap surface and the drop height. Its bounds are what
    // the "drop" command measures its fractions against, so resizing this box also moves where a
    // given [u, v] lands.
    Node* inputRegion = Child(dropNode, "InputDropRegion",
                              {0, (L::INPUT_DROP_HEIGHT + L::TAP_SURFACE_Y) / 2,
                               (L::INPUT_REGION_BACK_Z + L::INPUT_REGION_FRONT_Z) / 2});
    auto* inputBox = inputRegion->AddComponent<engine::BoxCollider>();
    inputBox->SetSize({2 * L::INPUT_REGION_HALF_WIDTH, L::INPUT_DROP_HEIGHT - L::TAP_SURFACE_Y,
                       L::INPUT_REGION_FRONT_Z - L::INPUT_REGION_BACK_Z});
    // As triggers, this box and the output region below mark out space without stopping the items
    // that fall through them.
    inputBox->SetIsTrigger(true);
    Node* outputRegion =
        Child(dropNode, "OutputDropRegion",
              {0, L::OUTPUT_DROP_HEIGHT / 2, (L::OUTPUT_REGION_BACK_Z + L::OUTPUT_REGION_FRONT_Z) / 2});
    auto* outputBox = outputRegion->AddComponent<engine::BoxCollider>();
    outputBox->SetSize({2 * L::OUTPUT_REGION_HALF_WIDTH, L::OUTPUT_DROP_HEIGHT,
                        L::OUTPUT_REGION_FRONT_Z - L::OUTPUT_REGION_BACK_Z});
    outputBox->SetIsTrigger(true);
    // Each height marker lies in the top face of its region, halfway along the depth.
    Node* inputHeight =
        Marker(dropNode, "InputDropHeight",
               {0, L::INPUT_DROP_HEIGHT, (L::INPUT_REGION_BACK_Z + L::INPUT_REGION_FRONT_Z) / 2});
    Node* outputHeight =
        Marker(dropNode, "OutputDropHeight",
               {0, L::OUTPUT_DROP_HEIGHT, (L::OUTPUT_REGION_BACK_Z + L::OUTPUT_REGION_FRONT_Z) / 2});
    p.dropRegion = dropNode->AddComponent<DropRegionInfo>();
    p.dropRegion->m_inputDropRegionCollider = inputBox;
    p.dropRegion->m_outDropRegionCollider = outputBox;
    p.dropRegion->m_inputDropHeightTr = inputHeight;
    p.dropRegion->m_outDropHeightTr = outputHeight;

    // The band shares its front edge with the input region but has a back edge of its own, so the
    // area that takes taps need not be as deep as the region the coins are dropped into.
    const float bandDepth = L::INPUT_REGION_FRONT_Z - L::DROP_BAND_BACK_Z;
    const float bandZ = (L::DROP_BAND_BACK_Z + L::INPUT_REGION_FRONT_Z) / 2;
    p.tapSurface = Child(dropNode, "TapSurface", {0, L::TAP_SURFACE_Y, bandZ});
    p.tapSurface->SetLayer(DropAreaLayer());
    // The margins are split between the two sides: 0.4 in width gives 0.2 at the left and right,
    // and 0.5 in depth gives 0.25 at the front and back. The glow below is drawn without them.
    auto* tapBox = p.tapSurface->AddComponent<engine::BoxCollider>();
    // A little wider and deeper than the band, so a tap on its very edge still counts.
    tapBox->SetSize({2 * L::INPUT_REGION_HALF_WIDTH + 0.4f, 0.05f, bandDepth + 0.5f});
    // Without this, coins would land on the tap surface instead of falling past it to the table.
    tapBox->SetIsTrigger(true);
    Node* glow = Child(dropNode, "DropGlow", {0, L::TAP_SURFACE_Y + 0.02f, bandZ});
    glow->AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::Plane(2 * L::INPUT_REGION_HALF_WIDTH, bandDepth), Looks::DropGlow())
        ->SetCastShadows(false);
    // Two nodes share the work: the outer one follows the marker, and the inner one holds the
    // height offset and the pulse. Following and scaling thus never write to the same node.
    Node* tapHere = Child(dropNode, "TapHere");
    Node* tapSpot = Child(tapHere, "TapSpot", {0, 0.05f, 0});
    tapSpot->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Plane(1.4f, 1.4f), Looks::TapHint())
        ->SetCastShadows(false);
    // A slow breathing pulse draws the eye to the drop area until the first tap.
    engine::Tweens::Scale(tapSpot, 1.25f, 0.7f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The hint stays over the drop point, wherever the markers are moved to.
    tapHere->AddComponent<FollowTarget>()->m_target = inputHeight;
    // The outer node sits at the marker, INPUT_DROP_HEIGHT above the table. Taking that height off
    // again leaves the spot at TAP_SURFACE_Y + 0.05, just over the glow, and this replaces the
    // offset given at creation.
    tapSpot->SetLocalPosition({0, L::TAP_SURFACE_Y + 0.05f - L::INPUT_DROP_HEIGHT, 0});
    p.playerInput = dropNode->AddComponent<PlayerInput>();
    p.playerInput->_layerMask = engine::LayerMask::FromLayer(DropAreaLayer());
    p.playerInput->m_tapHere = tapHere;

    // --- the camera rig ---
    Node* rig = Child(root, "CameraRig");
    // The shake gets a node of its own between rig and camera, so its jolts add to the camera's
    // pose. If both worked on the camera node, each would overwrite the other.
    Node* shakeNode = Child(rig, "CameraShake");
    Node* cameraNode = Child(shakeNode, "MainCamera");
    p.camera = cameraNode->AddComponent<engine::Camera>();
    p.camera->SetFieldOfView(L::CAMERA_FIELD_OF_VIEW);
    p.camera->SetClipPlanes(0.3f, 200);
    p.camera->SetClear(engine::CameraClear::Sky);
    p.cameraControl = rig->AddComponent<CameraControl>();
    p.cameraControl->SetCamera(p.camera);
    p.cameraShake = rig->AddComponent<CameraShake>();
    p.cameraShake->m_targetObject = shakeNode;
    // The two pose points hang under the rig and not under the shake node, so they keep still
    // while the picture shakes.
    p.cameraStartPoint =
        PoseMarker(rig, "CameraStartPoint", L::CAMERA_START_POSITION, L::CAMERA_START_LOOK_AT);
    p.cameraMainPoint = PoseMarker(rig, "CameraMainPoint", L::CAMERA_MAIN_POSITION, L::CAMERA_MAIN_LOOK_AT);
    cameraNode->SetPositionAndRotation(p.cameraMainPoint->GetPosition(), p.cameraMainPoint->GetRotation());

    // --- the launcher ---
    Node* cannonNode = Child(root, "CoinCannon", L::CANNON_BASE_POSITION);
    // The turret is a child of the base, so turning the base swings the whole gun sideways while
    // the turret alone tilts it. Aiming below relies on this split.
    Node* base = Child(cannonNode, "Base");
    base->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(0.55f, 0.3f), Looks::Chrome());
    Node* turret = Child(base, "Turret", {0, 0.45f, 0});
    turret->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Sphere(0.42f), Looks::CannonBody());
    // The cylinder is turned to lie along z. At length 1.1 and centre -0.55 it runs from the
    // turret's middle to -1.1, where the ring marks its mouth; the muzzle point at -1.35 is 0.25
    // beyond, clear of the metal.
    Node* barrel = Child(turret, "Barrel", {0, 0, -0.55f});
    barrel->SetLocalEulerAngles({90, 0, 0});
    barrel->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(0.26f, 1.1f), Looks::Gold());
    Node* muzzleRing = Child(turret, "MuzzleRing", {0, 0, -1.1f});
    muzzleRing->SetLocalEulerAngles({90, 0, 0});
    muzzleRing->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Torus(0.28f, 0.07f),
                                                   Looks::PusherBody());
    Node* muzzle = Child(turret, "Muzzle", {0, 0, -1.35f});
    p.cannon = cannonNode->AddComponent<CoinCannon>();
    p.cannon->_baseTr = base;
    p.cannon->_turretTr = turret;
    p.cannon->_muzzleTr = muzzle;
    // The aim points belong to the root, so they stay put while the cannon that aims at them
    // turns.
    p.cannon->_idleAimTr = Marker(root, "CannonIdleAim", L::CANNON_IDLE_AIM);
    p.cannon->_shootAimTr = Marker(root, "CannonShootAim", L::CANNON_SHOOT_AIM);
    // It rests aimed at the idle point.
    {
        // The one rotation is split in two: its y angle goes to the base and its x angle to the
        // turret. Giving both to one node would tilt the base off its stand.
        Vector3 look =
            engine::Quaternion::LookRotation(L::CANNON_IDLE_AIM - L::CANNON_BASE_POSITION).EulerAngles();
        base->SetLocalEulerAngles({0, look.y, 0});
        turret->SetLocalEulerAngles({look.x, 0, 0});
    }

    // --- light ---
    Node* sun = Child(root, "Sun", L::SUN_POSITION);
    sun->LookAt({0, 0, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(Color::FromHex(0xFFF1DC));
    light->SetIntensity(1.15f);
    light->SetShadows(true);
    light->SetShadowStrength(0.55f);
    light->SetShadowCenter({0, 0, -0.5f});
    light->SetShadowExtent(L::SHADOW_EXTENT);
    // These are global settings and not part of the scene's nodes, so they stay as set here after
    // the scene is gone, until something else changes them.
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Sky);
    engine::RenderSettings::SetSkyColor(Color::FromHex(0x8FD3FF));
    engine::RenderSettings::SetEquatorColor(Color::FromHex(0xFFC1E3));
    engine::RenderSettings::SetGroundColor(Color::FromHex(0x4A2C7A));
    engine::RenderSettings::SetAmbientIntensity(1.0f);

    // The effects take the camera shake, so they have to be built after the camera rig.
    Content::Machine3Effects::Parts effects = Content::Machine3Effects::Build(root, p.cameraShake);
    p.effects = effects.effects;
    p.blast = effects.blast;
    p.explosion = effects.explosion;
    p.combo = effects.combo;
    p.extraReward = effects.extraReward;

    // Reward lists, the wheel and the HUD's level reward show coins by their icons.
    Content::BoardItemLooks::AddCoinIcons();
    // The order matters: the effects exist by now and ConnectHud joins them to the new HUD, then
    // GameScreens needs both the HUD and the camera.
    p.hud = MainHudScreen::Build();
    Content::Machine3Effects::ConnectHud(p.effects, p.hud);
    GameScreens::Build(p.hud, p.camera);
    DebugPanelScreen::Build(light);
    p.praise = PraiseScreen::Build();

    // The hook runs before Last is updated, so it must use the parts it is given: inside it,
    // Current still answers for the previous build, or with nulls. It gets them as const, so what
    // it creates is not recorded in them, and `batchHandler` stays null.
    if (Hook()) Hook()(p);
    Last().root = root;
    Last().parts = p;
    return p;
}

// The command keeps a reference to `server`, which therefore has to outlive it. Bad arguments or a
// missing camera are thrown as errors, while a tap that dropped nothing is a normal answer with a
// reason.
void Machine3Scene::RegisterAutomation(engine::AutomationServer& server) {
    using Json = engine::AutomationServer::Json;
    using Outcome = GamePlayScene::TouchOutcome;
    // The words the "drop" answer gives for a tap that dropped nothing (README, Automation).
    auto reason = [](Outcome outcome) -> Json {
        switch (outcome) {
            case Outcome::Dropped:
                // Becomes JSON null, which is how the answer at the end recognises a successful
                // drop.
                return nullptr;
            case Outcome::NotRunning:
                return "not running";
            case Outcome::DropTaskWaiting:
                return "drop task waiting";
            case Outcome::WalletEmpty:
                return "wallet empty";
            case Outcome::QueueEmpty:
                return "queue empty";
            case Outcome::NoCoin:
                return "no coin made";
        }
        return "not running";
    };
    server.SetCommand("drop", [&server, reason](const Json& c) -> Json {
        // A missing "at" becomes a null value, which fails the array test below, so an absent and
        // a malformed argument end in the same error.
        const auto& at = c.contains("at") ? c["at"] : Json();
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
            throw engine::AutomationError("\"at\" must be [u, v]");
        float u = at[0].get<float>(), v = at[1].get<float>();
        // Comparisons with NaN are false, so the range tests alone would let it through; isfinite
        // is what stops it. The ends 0 and 1 are allowed and mean the region's very edges.
        if (!std::isfinite(u) || !std::isfinite(v) || u < 0 || u > 1 || v < 0 || v > 1)
            throw engine::AutomationError("\"at\" must lie within [0, 1]");
        Parts p = Current();
        // Before the machine scene is there, there is nothing to drop on yet.
        if (!p.root || !p.dropRegion)
            return {{"ok", true},
                    {"dropped", false},
                    {"reason", "not running"},
                    {"frame", engine::Engine::Get().GetTime().frameCount}};
        // The player input's camera comes first because the point must be projected through the
        // same camera that the tap is later cast from.
        engine::Camera* camera = p.playerInput ? p.playerInput->m_camera() : nullptr;
        if (!camera) camera = engine::Camera::Main();
        if (!camera) throw engine::AutomationError("no camera");
        const engine::Bounds& region = p.dropRegion->m_inputDropRegionBounds();
        Vector3 lo = region.Min(), hi = region.Max();
        // Mixes linearly between the region's corners: with x from -2 to 2, u = 0.75 gives -2 + 4
        // * 0.75 = 1. The height is the tap surface's, because the camera looks down at a slant
        // and a point at another height would project to a tap that hits the surface elsewhere.
        Vector3 world{lo.x + (hi.x - lo.x) * u, p.tapSurface ? p.tapSurface->GetPosition().y : lo.y,
                      lo.z + (hi.z - lo.z) * v};
        Vector3 screen = camera->WorldToScreenPoint(world);
        // z is the depth in front of the camera. A point at or behind it has no meaningful place
        // on the screen, so there is nothing to tap.
        if (screen.z <= 0) throw engine::AutomationError("the drop region is behind the camera");

        // The game hears the tap in the next frame: run it to learn what the tap did.
        GamePlayScene* scene = GamePlayScene::Instance();
        // Counted before the tap and compared after the frame: a changed count means the game took
        // the touch and its last outcome belongs to this command.
        int touches = scene ? scene->m_touchCount() : 0;
        engine::Input::PostTap({screen.x, screen.y});
        engine::Engine& engine = engine::Engine::Get();
        if (!engine.QuitRequested()) server.StepFrame(engine::AutomationServer::DEFAULT_DT);
        // Both are fetched again, since the frame just run may have ended or replaced the scene
        // they belonged to.
        scene = GamePlayScene::Instance();
        PlayerInput* input = Current().playerInput;
        // The tests go from certain to inferred. A counted touch has a recorded outcome; failing
        // that, the game may be closed to input, then the tap may have come within
        // MIN_TAP_INTERVAL of the last one. What is left over is called missed.
        Json why;
        if (scene && scene->m_touchCount() != touches)
            why = reason(scene->m_lastTouchOutcome());
        else if (!scene || !scene->m_interactionEnable || engine.QuitRequested())
            why = "not running";
        else if (input && engine::Time::GetTime() - input->m_lastTouchTime() < PlayerInput::MIN_TAP_INTERVAL)
            why = "too soon";
        else
            why = "missed";  // a window in front took the tap, or it found no tap surface
        // "ok" says that the command ran, even if no coin fell; "dropped" is true just when no
        // reason was found.
        return {{"ok", true},
                {"dropped", why.is_null()},
                {"reason", why},
                {"frame", engine.GetTime().frameCount},
                {"screen", {screen.x, screen.y}},
                {"world", {{"x", world.x}, {"y", world.y}, {"z", world.z}}}};
    });
}

}  // namespace TavrelGame::GameShuvel
