// settle-board: lays out the default board of the machine "Machine3", lets it
// come to rest under physics and writes the machine record; or renders the
// machine with a board to a PNG file.
//
//   settle-board [--out FILE] [--layers N] [--seed S]
//   settle-board --screenshot FILE [--board FILE] [--width W] [--height H] [--seconds S] [--start-pose]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/Machine3Scene.h"
#include "game/content/items/BoardItemTemplates.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/framework/Constants.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/CameraControl.h"
#include "game/machine/DefaultSpawn.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/ExpCoinBuilder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PrizeItemBuilder.h"
#include "game/machine/Pusher.h"

namespace {

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;
using L = Content::Machine3Layout;

// The defaults describe a plain settling run: an empty `screenshot` selects settling and an empty
// `board` means no board was named. `run` and `drops` matter for screenshots alone.
struct Options {
    std::string out = std::string(COINPUSHER_RESOURCES_DIR) + "/Scene_Machine3";
    std::string screenshot;
    std::string board;
    int layers = 3;
    unsigned seed = 20261223;
    int width = 540, height = 960;
    double seconds = 1.0;
    bool startPose = false;
    bool run = false;
    int drops = 0;
};

// Fills `o` from left to right, so a repeated option keeps its last value. Numbers go through
// atoi, atol and atof, which turn text that is not a number into 0 without an error.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` forward only when a value is there. The name is compared first in each branch,
        // so a value is consumed just for the matching option; a trailing `--out` gets null, falls
        // through the chain and is reported as a bad argument.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--out" && (v = next()))
            o.out = v;
        else if (a == "--layers" && (v = next()))
            o.layers = std::atoi(v);
        else if (a == "--seed" && (v = next()))
            o.seed = static_cast<unsigned>(std::atol(v));
        else if (a == "--screenshot" && (v = next()))
            o.screenshot = v;
        else if (a == "--board" && (v = next()))
            o.board = v;
        else if (a == "--width" && (v = next()))
            o.width = std::atoi(v);
        else if (a == "--height" && (v = next()))
            o.height = std::atoi(v);
        else if (a == "--seconds" && (v = next()))
            o.seconds = std::atof(v);
        else if (a == "--start-pose")
            o.startPose = true;
        else if (a == "--run")
            o.run = true;
        else if (a == "--drops" && (v = next()))
            o.drops = std::atoi(v);
        else {
            std::fprintf(stderr, "settle-board: bad argument %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// The engine with physics, the board-item templates and the entity builders, and the machine scene.
struct Machine {
    // The systems are added to the engine by address, so they live beside it in this struct.
    // Members are destroyed in reverse order, which makes the engine the last to go.
    engine::Engine engine;
    engine::InputSystem input;
    engine::PhysicsWorld world;
    Machine3Scene::Parts parts;
    std::string dataDir;

    explicit Machine(unsigned seed) {
        // The process id keeps parallel runs apart, but two machines in one process would share
        // this folder, and the destructor of the first would delete it under the second. Let one
        // machine go before making the next.
        dataDir = (std::filesystem::temp_directory_path() / ("settle-board-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::create_directories(dataDir);
        engine::Device::SetPersistentDataPath(dataDir);
        engine::Device::SetResourcesPath(COINPUSHER_RESOURCES_DIR);
        Constants::PersistentDataPath = dataDir;
        // Seeded before the scene and the board are built, so that their draws from RandomHelper
        // start from the chosen seed.
        RandomHelper::Seed(seed);
        engine.AddSystem(&input);
        engine.AddSystem(&world);
        engine::EnsureTweenSystem(engine);
        Content::BoardItemTemplates::Register();
        {
            engine::BuildScope scope;
            engine::Node* builders = engine::Node::Create("EntityBuilders");
            builders->AddComponent<EntityBuilderManager>();
            engine::Node::Create("ExpCoinBuilder", builders)->AddComponent<ExpCoinBuilder>();
            engine::Node::Create("PrizeItemBuilder", builders)->AddComponent<PrizeItemBuilder>();
        }
        parts = Machine3Scene::Build();
        engine.StepFrames(2);
    }
    // The body runs before the members are destroyed, so the world leaves the engine while both
    // still exist.
    ~Machine() {
        engine.RemoveSystem(&world);
        // With an error code, remove_all reports a failed delete here instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Rounds to whole frames at 60 per second: 1.5 s gives 90 frames, and anything under half a
    // frame gives none.
    void Seconds(double s) { engine.StepFrames(static_cast<int>(std::lround(s * 60))); }

    std::vector<GameItem*> Items() {
        std::vector<GameItem*> out;
        for (GameItem* item : parts.itemManager->GetOnBoardItemList())
            out.push_back(item);
        return out;
    }
    // The fastest item's speed, in units per second.
    float FastestSpeed() {
        float fastest = 0;
        for (GameItem* item : Items())
            if (engine::Rigidbody* body = item->m_rigidbody.Get())
                fastest = std::max(fastest, body->GetVelocity().Magnitude());
        // Stays 0 for an empty table or when no item has a body, which the settling loop takes as
        // rest.
        return fastest;
    }
    std::map<GameItem*, engine::Vector3> Positions() {
        std::map<GameItem*, engine::Vector3> out;
        for (GameItem* item : Items())
            out[item] = item->GetNode()->GetPosition();
        return out;
    }
};

// How far items moved and how many left the table over `seconds`, from now.
struct Drift {
    float largest = 0;
    int left = 0;
    std::string mover;
    engine::Vector3 from, to;
};
// Compares two snapshots keyed by item pointer. An item that arrives in between is not in the
// first one and is ignored.
Drift Measure(Machine& m, double seconds) {
    auto before = m.Positions();
    m.Seconds(seconds);
    Drift d;
    auto after = m.Positions();
    for (auto& [item, p] : before) {
        auto it = after.find(item);
        // An item that left may no longer exist, so its pointer serves only as a key here and is
        // not followed.
        if (it == after.end()) {
            ++d.left;
            continue;
        }
        float moved = engine::Vector3::Distance(p, it->second);
        // Strictly greater, so on a board where nothing moved `mover` stays empty and `largest`
        // stays 0.
        if (moved > d.largest) {
            d.largest = moved;
            d.mover = item->GetNode()->GetName();
            d.from = p;
            d.to = it->second;
        }
    }
    return d;
}

// Returns 0 once the record is written and 1 when nothing was saved or the output cannot be
// written.
int Settle(const Options& o) {
    Machine m(o.seed);
    engine::Node* spawnNode = engine::Node::Create("DefaultSpawn");
    auto* spawn = spawnNode->AddComponent<DefaultSpawn>();
    spawn->_machineName = L::MACHINE_NAME;
    spawn->_regionWidth = 2 * L::BOARD_HALF_WIDTH;
    spawn->_regionDeep = L::BOARD_FRONT_Z - L::BOARD_BACK_Z;
    spawnNode->SetPosition({0, 0.07f, (L::BOARD_FRONT_Z + L::BOARD_BACK_Z) / 2});
    // Layer upon layer, each shifted so that it nests into the one below, each let fall before the next.
    const float shifts[][2] = {{0, 0}, {0.32f, 0.55f}, {-0.32f, 0.28f}, {0.15f, 0.8f}};
    int placed = 0;
    for (int layer = 0; layer < o.layers; ++layer) {
        // The shifts repeat from the fifth layer on, while the first argument below keeps growing
        // with the layer.
        const float* s = shifts[layer % 4];
        // Layer 1 passes 0.23, 0.32 and 0; layer 2 passes 0.39, -0.32 and -0.27. Layer 0 is given
        // a plain 0 last, since its table entry would yield -0.55.
        placed += spawn->SpawnGoldCoinGrid(0.07f + 0.16f * layer, s[0], layer == 0 ? 0 : s[1] - 0.55f);
        m.Seconds(1.5);
    }
    // The specials go onto the middle of the heap, where the player sees them come closer.
    spawnNode->SetPosition(spawnNode->GetPosition() - engine::Vector3{0, 0, 2.2f});
    // Grows with the number of layers to stay above the heap: three layers give 0.68, while the
    // last coin layer was spawned with 0.39.
    placed += spawn->SpawnSpecials(0.2f + 0.16f * o.layers);
    // Rest: until nothing moves faster than a crawl (at least 3 s, at most 20 s).
    m.Seconds(3);
    // 34 steps of 0.5 s add at most 17 s to the 3 s above. The speed is tested before each step,
    // so a board already at rest adds none.
    for (int i = 0; i < 34 && m.FastestSpeed() > 0.005f; ++i)
        m.Seconds(0.5);
    std::printf("placed %d items, %zu on the table, fastest %.4f u/s\n", placed, m.Items().size(),
                m.FastestSpeed());

    m.parts.serializer->SaveMachine(false);
    // The file is read back just below, so the save must have finished by then.
    m.parts.serializer->WaitSave();
    std::string saved = m.parts.serializer->UserFullFilePath();
    std::ifstream in(saved, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened also leaves the text empty, so this catches both a missing
    // and an empty save.
    if (text.str().empty()) {
        std::fprintf(stderr, "settle-board: nothing saved at %s\n", saved.c_str());
        return 1;
    }
    // Opening truncates the old board, so it waits until there is a record to put in its place.
    std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out) {
        std::fprintf(stderr, "settle-board: cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::printf("wrote %s (%zu bytes)\n", o.out.c_str(), text.str().size());
    return 0;
}

// Restores the board `file` (the default board when empty) on a fresh machine.
void Restore(Machine& m, const std::string& file) {
    // The board is copied over the machine's own save file, where the serializer looks for it. The
    // temporary stream closes at the end of its statement, so the data is on file before LoadData
    // runs.
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::ofstream(m.parts.serializer->UserFullFilePath(), std::ios::binary) << text.str();
    }
    m.parts.serializer->LoadData();
    // An empty record (no file, no default board) would put the pusher at the origin.
    GameItemSerialization::DataDef* data = m.parts.serializer->m_dataDef();
    // Callers are not told about this early return; they carry on with the machine as the scene
    // built it.
    if (!data || data->version != MachineSerializer::m_version) return;
    m.parts.serializer->RestoreMachineFromSavedata();
}

// Reports how a restored board behaves and judges nothing: it returns 0 whatever the numbers are.
int Check(const Options& o) {
    Machine m(o.seed);
    Restore(m, o.board.empty() ? o.out : o.board);
    size_t count = m.Items().size();
    Drift first = Measure(m, 0.5);
    // Started only after the first measurement, so that drift caused by restoring is not mixed
    // with pushing. Items lost in the first half second are not counted again in the second
    // figure.
    m.parts.pusher->StartAnim();
    Drift pushed = Measure(m, 10);
    std::printf(
        "restored %zu items; first 0.5 s: largest move %.4f (%s from %.3f %.3f %.3f to %.3f %.3f %.3f), left "
        "%d; "
        "10 s pushing: left %d\n",
        count, first.largest, first.mover.c_str(), first.from.x, first.from.y, first.from.z, first.to.x,
        first.to.y, first.to.z, first.left, pushed.left);
    return 0;
}

// The context is declared before the machine and the renderer, so it outlives both.
int Screenshot(const Options& o) {
    std::string why;
    auto context = engine::OffscreenContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "settle-board: no offscreen GL (%s)\n", why.c_str());
        return 1;
    }
    Machine m(o.seed);
    context->SetSize(o.width, o.height);
    auto renderer = engine::Renderer::Offscreen(*context);
    if (!renderer) return 1;
    m.engine.AddSystem(renderer.get());
    Restore(m, o.board);
    m.parts.cameraControl->MoveCameraToWithNoAnim(o.startPose ? m.parts.cameraStartPoint
                                                              : m.parts.cameraMainPoint);
    if (o.run) m.parts.pusher->StartAnim();
    // Coins dropped over the time, the last one still falling when the picture is taken.
    for (int i = 0; i < o.drops; ++i) {
        // A result that is null or not a GameItem is skipped, but its share of the time still
        // passes.
        auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
        if (coin)
            m.parts.itemManager->DropItem(coin, m.parts.dropRegion->GetRandomInputDropPosition(),
                                          ItemManager::KEEP_TILT, SpawnSourceType::User);
        // With 1 s and 4 drops each coin gets 15 frames, so the last has fallen for 0.25 s in the
        // picture. Each share is rounded by itself: 7 drops give 9 frames each, 63 in all.
        m.Seconds(o.seconds / std::max(1, o.drops));
    }
    if (o.drops == 0) m.Seconds(o.seconds);
    bool ok = renderer->SaveScreenshot(o.screenshot);
    // The renderer is destroyed before the machine, so the engine must let go of it first.
    m.engine.RemoveSystem(renderer.get());
    std::printf("%s %s\n", ok ? "wrote" : "could not write", o.screenshot.c_str());
    return ok ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 for a failed settling or screenshot, 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    if (!o.screenshot.empty()) return Screenshot(o);
    int code = Settle(o);
    // Settle's machine is gone and the output file closed by now, so the check loads the record on
    // a new machine. Its result does not affect the exit code.
    if (code == 0) Check(o);
    return code;
}
