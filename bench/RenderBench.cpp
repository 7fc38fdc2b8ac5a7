// `coinpusher-bench render`: the game's board items heaped on a table under the sun, seen from the
// playing camera, drawn offscreen, at 300 and at 1,000 items (`--items N`: that count alone). Per count it
// prints {"scene":"render","items":N,"cpu_ms_per_frame":..,"draw_calls":..,"triangles":..,
// "triangles_per_item":..,"camera":{..},"shadow":{..}} (the shadow pass apart from the camera's) and a
// line with each kind's count and triangles in both passes.
// --screenshot FILE also saves the last frame; docs/images/render-table.png is
// `render --items 300 --aa 8 --screenshot docs/images/render-table.png`. `--lineup 1` draws every kind
// of item close up instead (docs/images/rendering-lineup-*.png, with --aa 8), from `--distance` (0.5) of
// the playing camera's distance, looking at (`--x`, 0, `--z`).
// `render --panel prize` draws the game itself with the prize panel open over the table (PrizePanelBench).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/PrizePanelBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/items/ToyMeshes.h"
#include "game/content/machine/Machine3Layout.h"

using namespace engine;
using namespace TavrelGame::GameShuvel;

namespace {

// A small deterministic generator, so every run lays out the same table.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / float(1 << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// What the table holds, one kind per entry of the mix below: the game's own board items, each with the
// mesh and material the game gives it.
struct ItemKind {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    float footprint;  // radius of the disc it covers lying on the table
    float height;     // how high it stands lying there
};

std::vector<ItemKind> ItemKinds() {
    using Looks = Content::BoardItemLooks;
    using Look = Looks::CoinLook;
    std::vector<ItemKind> kinds;
    auto coin = [&](const char* name, Look look) {
        kinds.push_back(
            {name, Looks::CoinMesh(), Looks::CoinMaterial(look), Looks::COIN_RADIUS, Looks::COIN_THICKNESS});
    };
    coin("GoldCoin", Look::Gold);
    coin("SilverCoin", Look::Silver);
    coin("WallCoin", Look::Wall);
    coin("GiftCoin", Look::Gift);
    coin("RainCoin", Look::Rain);
    coin("GemCoin", Look::Gem);
    coin("SilverBurstCoin", Look::SilverBurst);
    coin("DrawCoin", Look::Draw);
    coin("RedCoin", Look::Red);
    kinds.push_back({"GiantGoldCoin", Looks::GiantCoinMesh(), Looks::CoinMaterial(Look::GiantGold),
                     Looks::GIANT_COIN_RADIUS, Looks::GIANT_COIN_THICKNESS});
    // The prizes in their four colours, one shared material per colour as the board shows them.
    const Vector2 colours[4] = {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}};
    std::vector<std::shared_ptr<Material>> prizeMaterials;
    for (Vector2 offset : colours) {
        auto m = Content::BoardItemLooks::PrizeMaterial()->Clone();
        m->SetMainTextureOffset(offset);
        prizeMaterials.push_back(m);
    }
    for (int i = 0; i < Content::ToyMeshes::COUNT; ++i) {
        static std::vector<std::string> names;
        names.push_back("Prize_" + std::string(Content::ToyMeshes::ToyName(i)));
        auto mesh = Content::ToyMeshes::BoardMesh(i);
        Vector3 size = mesh->BoundsSize();
        kinds.push_back(
            {names.back().c_str(), mesh, prizeMaterials[i % 4], 0.5f * std::max(size.x, size.z), size.y});
    }
    kinds.push_back({"PuzzlePiece", Looks::PuzzlePieceMesh(3), Looks::PuzzlePieceMaterial(3),
                     Looks::PUZZLE_PIECE_SIZE * 0.6f, Looks::PUZZLE_PIECE_THICKNESS});
    kinds.push_back({"BonusBox", Looks::BonusBoxMesh(), Looks::BonusBoxMaterial(),
                     Looks::BONUS_BOX_SIZE * 0.7f, Looks::BONUS_BOX_SIZE * 0.75f});
    return kinds;
}

// The kind of the i-th item laid: of every hundred, 80 gold coins, 6 silver, one of each other coin, a
// giant coin, four prizes, a puzzle piece and a bonus box; the prizes take the ten toys in turn, so every
// kind is on the table from 300 items on.
size_t KindOf(int i, const std::vector<ItemKind>& kinds) {
    int k = i % 100;
    if (k < 80) return 0;
    if (k < 86) return 1;
    if (k < 93) return static_cast<size_t>(2 + (k - 86));                        // Wall .. Red
    if (k == 93) return 9;                                                       // the giant coin
    if (k < 98) return 10 + static_cast<size_t>((i / 100 * 4 + (k - 94)) % 10);  // prizes
    if (k == 98) return kinds.size() - 2;
    return kinds.size() - 1;
}

std::shared_ptr<Texture> TableTop() {
    // One tile of the deck; it repeats seamlessly, so nothing in it may depend on where in the deck it lies.
    const int S = 256;
    ImageCanvas canvas(S, S, Color::FromHex(0x5A46D2));
    canvas.DrawLine({S / 2.0f, -4}, {S / 2.0f, S + 4.0f}, 3, Color(1, 1, 1, 0.12f));
    for (float y : {S * 0.25f, S * 0.75f})
        for (float x : {S * 0.25f, S * 0.75f}) {
            canvas.FillCircle({x, y}, 6, Color(1, 0.85f, 0.35f, 0.45f));
            canvas.StrokeCircle({x, y}, 9, 1.5f, Color(1, 1, 1, 0.15f));
        }
    return Texture::FromImage(canvas.TakeImage());
}

// The playing camera's pose and lens, and the sun, over a deck of the given size centred on the origin.
void AddSunAndCamera(float shadowExtent, Vector3 eyePos, Vector3 lookAt, float fieldOfView) {
    Node* sun = Node::Create("Sun");
    sun->SetRotation(
        Quaternion::Euler(-40, 155, 0));  // from behind the table: shadows fall toward the player
    auto* light = sun->AddComponent<Light>();
    light->SetIntensity(1.1f);
    light->SetShadowExtent(shadowExtent);
    light->SetShadowStrength(0.75f);

    Node* eye = Node::Create("Camera");
    eye->SetPosition(eyePos);
    eye->LookAt(lookAt);
    auto* cam = eye->AddComponent<Camera>();
    cam->SetFieldOfView(fieldOfView);
    cam->SetClipPlanes(0.5f, 80);
}

Node* AddDeck(float W, float D) {
    Node* table = Node::Create("Table");
    auto deck = Material::Create(MaterialType::Lit);
    deck->SetMainTexture(TableTop());
    deck->SetMainTextureScale({W / 2, D / 2});
    deck->SetSmoothness(0.55f);
    table->AddComponent<MeshRenderer>(MeshFactory::Plane(W, D), deck)->SetCastShadows(false);
    auto chrome = Material::Create(MaterialType::Lit, Color::FromHex(0xE8ECF2));
    chrome->SetMetallic(1);
    chrome->SetSmoothness(0.85f);
    auto rail = MeshFactory::RoundedBox({0.5f, 0.7f, D}, 0.2f, 4);
    for (float side : {-1.0f, 1.0f}) {
        Node* n = Node::Create("Rail", table);
        n->SetPosition({side * (W / 2 + 0.25f), 0.35f, 0});
        n->AddComponent<MeshRenderer>(rail, chrome);
    }
    return table;
}

// The table seen from the playing camera (the game's pose, lens and distance) with `itemCount` board
// items heaped on it, deepest at the back, thinning out toward the front; what each kind drew is counted
// into `perKind`.
void BuildTable(int itemCount, std::vector<int>& perKind) {
    using L = Content::Machine3Layout;
    const float W = 2 * L::BOARD_HALF_WIDTH + 1, D = 16;  // the deck, centred on z = -2
    const float zCentre = -2;
    AddDeck(W, D)->SetPosition({0, 0, zCentre});

    std::vector<ItemKind> kinds = ItemKinds();
    perKind.assign(kinds.size(), 0);
    struct Placed {
        float x, z, radius;
    };
    std::vector<std::vector<Placed>> layers(1);
    Lcg rng{20270101u};
    Node* items = Node::Create("Items");
    int laid = 0;
    for (int layer = 0; laid < itemCount && layer < 400; ++layer) {
        if (int(layers.size()) <= layer) layers.resize(layer + 1);
        for (int misses = 0; laid < itemCount && misses < 3000;) {
            const ItemKind& kind = kinds[KindOf(laid, kinds)];
            float r = kind.footprint;
            float x = rng.Range(-W / 2 + r, W / 2 - r);
            float z = rng.Range(-D / 2 + r, D / 2 - r);
            float front = (z + D / 2) / D;  // 0 at the back, 1 at the front
            float keep = std::clamp(std::pow(1.0f - front, 1.0f + layer * 0.3f) * 1.5f, 0.04f, 1.0f);
            bool ok = rng.Next() < keep;
            for (const Placed& p : layers[layer])
                if (ok && (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) < (p.radius + r) * (p.radius + r))
                    ok = false;
            if (!ok) {
                ++misses;
                continue;
            }
            misses = 0;
            layers[layer].push_back({x, z, r});
            Node* item = Node::Create(kind.name, items);
            float tilt = layer > 0 ? 6.0f : 0.0f;
            item->SetPosition({x, kind.height * 0.5f + layer * 0.13f, z + zCentre});
            item->SetRotation(
                Quaternion::Euler(rng.Range(-tilt, tilt), rng.Range(0, 360), rng.Range(-tilt, tilt)));
            item->AddComponent<MeshRenderer>(kind.mesh, kind.material);
            ++perKind[KindOf(laid, kinds)];
            ++laid;
        }
    }
    AddSunAndCamera(L::SHADOW_EXTENT + 2, L::CAMERA_MAIN_POSITION, L::CAMERA_MAIN_LOOK_AT,
                    L::CAMERA_FIELD_OF_VIEW);
}

// Every kind of board item in rows, seen along the playing camera's line of sight from half its
// distance, with a small stack and a coin on its edge, for a close look at the coins' rims and faces.
void BuildLineup(float distanceShare, Vector3 target) {
    using L = Content::Machine3Layout;
    AddDeck(12, 10);
    std::vector<ItemKind> kinds = ItemKinds();
    Node* items = Node::Create("Items");
    auto place = [&](const ItemKind& kind, Vector3 at, Quaternion rotation) {
        Node* item = Node::Create(kind.name, items);
        item->SetPosition(at);
        item->SetRotation(rotation);
        item->AddComponent<MeshRenderer>(kind.mesh, kind.material);
    };
    // Rows one and two: the nine coins of the game (gold, silver and the specials).
    for (int i = 0; i < 9; ++i)
        place(kinds[i],
              {-2.4f + (i % 5) * 1.2f + (i / 5) * 0.6f, kinds[i].height * 0.5f, -3.0f + (i / 5) * 1.2f},
              Quaternion::Euler(0, i * 17.0f, 0));
    // Rows three and four: the ten prizes.
    for (int i = 0; i < Content::ToyMeshes::COUNT; ++i) {
        const ItemKind& kind = kinds[10 + i];
        float y = -kind.mesh->BoundsMin().y;
        place(kind, {-2.4f + (i % 5) * 1.2f, y, -0.6f + (i / 5) * 1.2f}, Quaternion::Euler(0, 15, 0));
    }
    // Row five: a stack of gold with a coin leaning on it, the giant coin, a silver coin on its edge, and
    // below them a puzzle piece, a tilted coin and a bonus box.
    for (int k = 0; k < 4; ++k)
        place(kinds[0], {-2.3f, kinds[0].height * (0.5f + k), 1.9f}, Quaternion::Euler(0, k * 31.0f, 0));
    place(kinds[0], {-1.35f, 0.4f, 2.0f}, Quaternion::Euler(0, 0, 58));
    place(kinds[9], {0.5f, kinds[9].height * 0.5f, 2.0f}, Quaternion::Euler(0, 10, 0));
    place(kinds[1], {2.4f, 0.5f, 2.0f}, Quaternion::Euler(90, 20, 0));
    const ItemKind& piece = kinds[kinds.size() - 2];
    const ItemKind& box = kinds[kinds.size() - 1];
    place(piece, {-1.9f, piece.height * 0.5f, 3.3f}, Quaternion::Euler(0, 8, 0));
    place(kinds[0], {0.2f, 0.25f, 3.4f}, Quaternion::Euler(28, -30, 0));
    place(box, {2.0f, box.height * 0.5f, 3.4f}, Quaternion::Euler(0, 20, 0));
    Vector3 dir = (L::CAMERA_MAIN_POSITION - L::CAMERA_MAIN_LOOK_AT).Normalized();
    float distance = (L::CAMERA_MAIN_POSITION - L::CAMERA_MAIN_LOOK_AT).Magnitude() * distanceShare;
    AddSunAndCamera(7, target + dir * distance, target, L::CAMERA_FIELD_OF_VIEW);
}

struct Frame {
    double cpuMs = 0;
    RenderStats stats;
};

Frame Measure(Engine& engine, Renderer& renderer, int frames) {
    for (int i = 0; i < 5; ++i)
        engine.Step(1.0 / 60);  // uploads and warm-up
    renderer.WaitForGpu();
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        engine.Step(1.0 / 60);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        renderer.WaitForGpu();  // outside the timing: the CPU cost of a frame, not the software rasteriser's
    }
    return {total / frames, renderer.Stats()};
}

void PrintTable(int items, const Frame& f, const std::vector<int>& perKind) {
    const RenderStats& s = f.stats;
    long long cameraTriangles = static_cast<long long>(s.triangles - s.shadowTriangles);
    std::printf(
        "{\"scene\":\"render\",\"items\":%d,\"cpu_ms_per_frame\":%.3f,\"draw_calls\":%d,\"triangles\":%lld,"
        "\"triangles_per_item\":%.1f,\"camera\":{\"draw_calls\":%d,\"triangles\":%lld,\"instances\":%d},"
        "\"shadow\":{\"draw_calls\":%d,\"triangles\":%lld,\"triangles_per_item\":%.1f}}\n",
        items, f.cpuMs, s.drawCalls, static_cast<long long>(s.triangles),
        items > 0 ? double(s.triangles) / items : 0.0, s.drawCalls - s.shadowDrawCalls, cameraTriangles,
        s.instances, s.shadowDrawCalls, static_cast<long long>(s.shadowTriangles),
        items > 0 ? double(s.shadowTriangles) / items : 0.0);
    std::vector<ItemKind> kinds = ItemKinds();
    std::string rows;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Mesh* shadow =
            kinds[k].mesh->GetShadowProxy() ? kinds[k].mesh->GetShadowProxy().get() : kinds[k].mesh.get();
        char row[256];
        std::snprintf(row, sizeof row,
                      "%s{\"kind\":\"%s\",\"count\":%d,\"triangles\":%zu,\"shadow_triangles\":%zu}",
                      rows.empty() ? "" : ",", kinds[k].name, perKind[k], kinds[k].mesh->TriangleCount(),
                      shadow->TriangleCount());
        rows += row;
    }
    std::printf("{\"scene\":\"render\",\"items\":%d,\"kinds\":[%s]}\n", items, rows.c_str());
    std::fflush(stdout);
}

int RunRenderBench(const std::vector<std::string>& args) {
    if (BenchArg(args, "--panel", "") == "prize") return RunPrizePanelBench(args);
    bool lineup = BenchArg(args, "--lineup", "") == "1";
    std::vector<int> counts;
    std::string one = BenchArg(args, "--items", BenchArg(args, "--coins", ""));
    if (one.empty())
        counts = {300, 1000};
    else
        counts = {std::stoi(one)};
    int frames = std::max(1, std::stoi(BenchArg(args, "--frames", "30")));
    int width = std::stoi(BenchArg(args, "--width", lineup ? "720" : "540"));
    int height = std::stoi(BenchArg(args, "--height", lineup ? "900" : "960"));
    std::string shot = BenchArg(args, "--screenshot", "");
    RenderSettings::SetAntiAliasing(std::stoi(BenchArg(args, "--aa", "1")));

    std::string why;
    auto context = OffscreenContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "render: no offscreen GL context (%s)\n", why.c_str());
        return 1;
    }
    if (lineup) counts = {0};
    for (int items : counts) {
        Engine engine;
        InputSystem input;
        engine.AddSystem(&input);
        context->SetSize(width, height);
        auto renderer = Renderer::Offscreen(*context);
        if (!renderer) {
            std::fprintf(stderr, "render: the renderer did not start\n");
            return 1;
        }
        engine.AddSystem(renderer.get());
        std::vector<int> perKind;
        {
            BuildScope build;
            if (lineup)
                BuildLineup(
                    std::stof(BenchArg(args, "--distance", "0.5")),
                    {std::stof(BenchArg(args, "--x", "0")), 0, std::stof(BenchArg(args, "--z", "0"))});
            else
                BuildTable(items, perKind);
        }
        Frame f = Measure(engine, *renderer, frames);
        if (!lineup) PrintTable(items, f, perKind);
        if (!shot.empty() && !renderer->SaveScreenshot(shot)) return 1;
        engine.RemoveSystem(renderer.get());
        engine.RemoveSystem(&input);
    }
    return 0;
}

BenchRegistrar g_render("render", RunRenderBench);

}  // namespace
