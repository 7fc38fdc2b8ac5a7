// `coinpusher-bench render`: a table of coins under the sun, drawn offscreen.
// Prints {"scene":"render","coins":N,"cpu_ms_per_frame":..,"draw_calls":..,"triangles":..}.
// --screenshot FILE also saves the last frame; docs/images/render-table.png is
// `render --coins 220 --aa 8 --screenshot docs/images/render-table.png`.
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

using namespace engine;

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

std::shared_ptr<Texture> CoinFace(Color light, Color mid, Color dark) {
    const int S = 256;
    const Vector2 c(S / 2.0f, S / 2.0f);
    ImageCanvas canvas(S, S, dark);
    canvas.FillCircle(c, S * 0.5f, Paint::Linear({0, 0}, light, {float(S), float(S)}, dark));
    // The rim lip and the inner ring catch the light; the field between is a little darker.
    canvas.FillCircle(c, S * 0.42f, Paint::Linear({0, 0}, mid, {float(S), float(S)}, dark));
    canvas.StrokeCircle(c, S * 0.335f, S * 0.03f, light);
    canvas.FillCircle(c, S * 0.29f, Paint::Radial(c - Vector2(20, 20), S * 0.35f, light, mid));
    canvas.FillStar(c, 5, S * 0.22f, S * 0.09f, Paint::Linear({c.x, c.y - 60}, light, {c.x, c.y + 60}, dark));
    canvas.FillStar(c, 5, S * 0.17f, S * 0.07f,
                    Paint::Linear({c.x, c.y - 50}, Color::White(), {c.x, c.y + 50}, light));
    return Texture::FromImage(canvas.TakeImage());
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

// The table with rails and a back wall, its coins, the sun and the camera.
void BuildTable(int coinCount) {
    const float W = 8, D = 14;  // the deck, centred on the origin; the front edge is at +Z
    Node* table = Node::Create("Table");
    auto deck = Material::Create(MaterialType::Lit);
    deck->SetMainTexture(TableTop());
    deck->SetMainTextureScale({4, 7});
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
    auto back = Material::Create(MaterialType::Lit, Color::FromHex(0xFF3D7F));
    back->SetSmoothness(0.6f);
    Node* wall = Node::Create("BackWall", table);
    wall->SetPosition({0, 1.2f, -D / 2 - 0.3f});
    wall->AddComponent<MeshRenderer>(MeshFactory::RoundedBox({W + 1, 2.4f, 0.6f}, 0.2f, 4), back);

    const float R = 0.36f;
    auto coinMesh = MeshFactory::Coin(R, 0.07f, 32);
    auto gold = Material::Create(MaterialType::Lit);
    gold->SetName("Gold");
    gold->SetMainTexture(
        CoinFace(Color::FromHex(0xFFE58A), Color::FromHex(0xF2B632), Color::FromHex(0xB4761A)));
    gold->SetMetallic(1);
    gold->SetSmoothness(0.72f);
    auto silver = Material::Create(MaterialType::Lit);
    silver->SetName("Silver");
    silver->SetMainTexture(
        CoinFace(Color::FromHex(0xFFFFFF), Color::FromHex(0xD6DCE4), Color::FromHex(0x8C96A3)));
    silver->SetMetallic(1);
    silver->SetSmoothness(0.78f);

    // A few towers stand in the open front; the rest settle in layers without
    // overlapping, each coin resting on the layer below, the heap deepest at
    // the back and thinning out toward the front.
    struct Placed {
        float x, z;
    };
    std::vector<std::vector<Placed>> layers(1);
    Lcg rng{20270101u};
    Node* coins = Node::Create("Coins");
    int laid = 0;
    auto lay = [&](float x, float z, int layer, float tilt) {
        if (int(layers.size()) <= layer) layers.resize(layer + 1);
        layers[layer].push_back({x, z});
        Node* coin = Node::Create("Coin", coins);
        coin->SetPosition({x, 0.036f + layer * 0.072f, z});
        coin->SetRotation(
            Quaternion::Euler(rng.Range(-tilt, tilt), rng.Range(0, 360), rng.Range(-tilt, tilt)));
        coin->AddComponent<MeshRenderer>(coinMesh, rng.Next() < 0.12f ? silver : gold);
        ++laid;
    };
    const Placed towers[] = {{-2.2f, 3.6f}, {1.4f, 4.6f},  {2.6f, 2.2f},
                             {-0.6f, 5.4f}, {-2.9f, 0.9f}, {0.3f, 1.9f}};
    for (int t = 0; t < 6 && laid + 8 <= coinCount / 4; ++t)
        for (int k = 0, h = 3 + (t * 5) % 6; k < h; ++k)
            lay(towers[t].x + rng.Range(-0.03f, 0.03f), towers[t].z + rng.Range(-0.03f, 0.03f), k, 1.5f);
    auto dist2 = [](const Placed& p, float x, float z) {
        return (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z);
    };
    for (int layer = 0; laid < coinCount && layer < 200; ++layer) {
        if (int(layers.size()) <= layer) layers.resize(layer + 1);
        for (int misses = 0; laid < coinCount && misses < 3000;) {
            float x = rng.Range(-W / 2 + R, W / 2 - R);
            float z = rng.Range(-D / 2 + R, D / 2 - R);
            float front = (z + D / 2) / D;  // 0 at the back, 1 at the front
            float keep = std::clamp(std::pow(1.0f - front, 1.0f + layer * 0.6f) * 1.5f, 0.04f, 1.0f);
            bool ok = rng.Next() < keep;
            for (int l = std::max(layer - 1, 0); ok && l < int(layers.size()) && l <= layer + 1; ++l)
                for (const Placed& p : layers[l])
                    if (l == layer ? dist2(p, x, z) < 4.1f * R * R : false) ok = false;
            // Nothing may already stand on this spot from the towers above.
            for (size_t l = layer + 1; ok && l < layers.size(); ++l)
                for (const Placed& p : layers[l])
                    if (dist2(p, x, z) < 4.1f * R * R) ok = false;
            if (ok && layer > 0) {
                ok = false;  // it needs a coin below to rest on
                for (const Placed& p : layers[layer - 1])
                    if (dist2(p, x, z) < 0.8f * R * R) ok = true;
            }
            if (!ok) {
                ++misses;
                continue;
            }
            misses = 0;
            lay(x, z, layer, layer > 0 ? 4.0f : 0.0f);
        }
    }

    Node* sun = Node::Create("Sun");
    sun->SetRotation(
        Quaternion::Euler(-40, 155, 0));  // from behind the table: shadows fall toward the player
    auto* light = sun->AddComponent<Light>();
    light->SetIntensity(1.1f);
    light->SetShadowExtent(8.5f);
    light->SetShadowStrength(0.75f);

    Node* eye = Node::Create("Camera");
    eye->SetPosition({0, 10.5f, 9.5f});
    eye->LookAt({0, 0, 0.6f});
    auto* cam = eye->AddComponent<Camera>();
    cam->SetFieldOfView(44);
    cam->SetClipPlanes(0.5f, 60);
}

int RunRenderBench(const std::vector<std::string>& args) {
    if (BenchArg(args, "--panel", "") == "prize") return RunPrizePanelBench(args);
    int coins = std::stoi(BenchArg(args, "--coins", "1000"));
    int frames = std::max(1, std::stoi(BenchArg(args, "--frames", "60")));
    int width = std::stoi(BenchArg(args, "--width", "540"));
    int height = std::stoi(BenchArg(args, "--height", "960"));
    std::string shot = BenchArg(args, "--screenshot", "");
    RenderSettings::SetAntiAliasing(std::stoi(BenchArg(args, "--aa", "1")));

    std::string why;
    auto context = OffscreenContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "render: no offscreen GL context (%s)\n", why.c_str());
        return 1;
    }
    {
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
        {
            BuildScope build;
            BuildTable(coins);
        }
        for (int i = 0; i < 5; ++i)
            engine.Step(1.0 / 60);  // uploads and warm-up
        renderer->WaitForGpu();
        double total = 0;
        for (int i = 0; i < frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            engine.Step(1.0 / 60);
            total +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            renderer
                ->WaitForGpu();  // outside the timing: the CPU cost of a frame, not the software rasteriser's
        }
        const RenderStats& s = renderer->Stats();
        std::printf(
            "{\"scene\":\"render\",\"coins\":%d,\"cpu_ms_per_frame\":%.3f,\"draw_calls\":%d,\"triangles\":%"
            "lld}\n",
            coins, total / frames, s.drawCalls, static_cast<long long>(s.triangles));
        std::fflush(stdout);
        if (!shot.empty() && !renderer->SaveScreenshot(shot)) return 1;
        engine.RemoveSystem(renderer.get());
        engine.RemoveSystem(&input);
    }
    return 0;
}

BenchRegistrar g_render("render", RunRenderBench);

}  // namespace
