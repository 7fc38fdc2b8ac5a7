// Prints {"scene":"render","panel":"prize",...}: per view (the table, the panel
// at the top of its list, half-way and at the end) the draw calls of a frame,
// the render-texture passes (one per prize row whose models are drawn), the
// rows in sight and the CPU time of a frame; and the panel's draw calls over
// the table's. A row out of sight draws nothing, so the passes follow the rows
// in sight, never the ten rows of the list.
#include "bench/PrizePanelBench.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchGame.h"
#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/ScrollRect.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/content/GameContent.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/hud/UIPrizePanel.h"
#include "game/hud/UIPrizeRowInfo.h"
#include "game/play/GamePlayScene.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// The time is a mean over the measured frames, while the counts are read once, after the last of
// them.
struct View {
    double cpuMs = 0;
    int drawCalls = 0;
    int texturePasses = 0;
    int cameras = 0;
    int rowsInSight = 0;
};

// A closed panel counts as zero without looking at its rows, so the table view reports none
// whatever their culling flags say. Empty row slots and rows without an image are skipped.
int RowsInSight(const UIPanel::UIPrizePanel* panel) {
    int n = 0;
    if (panel && panel->m_panelState() != PanelState::Closed)
        for (const auto& row : panel->m_uiPrizeRowInfo)
            if (row && row->m_rawImage && !row->m_rawImage->IsCulled()) ++n;
    return n;
}

// Needs `frames` of at least 1, since the total is divided by it; the caller clamps the option.
// The panel may be closed or null, which only makes the row count zero.
View Measure(engine::Engine& engine, engine::Renderer& renderer, int frames,
             const UIPanel::UIPrizePanel* panel) {
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60);  // settle: uploads, culling
    // Drains what the settling frames queued, so that the first timed step doesn't pay for it.
    renderer.WaitForGpu();
    View view;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        // Only the step lies between the two clock readings: 30 frames that add up to 45 ms give
        // 1.5 ms per frame.
        auto start = std::chrono::steady_clock::now();
        engine.Step(1.0 / 60);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        renderer.WaitForGpu();  // the CPU cost of a frame, not the software rasteriser's
    }
    const engine::RenderStats& s = renderer.Stats();
    view.cpuMs = total / frames;
    view.drawCalls = s.drawCalls;
    view.texturePasses = s.textureCameras;
    view.cameras = s.cameras;
    view.rowsInSight = RowsInSight(panel);
    return view;
}

// Returns a named member without enclosing braces, for the caller to join with commas: 12 draw
// calls for "table" begin `"table":{"draw_calls":12`. Text beyond 255 characters would be cut off.
std::string Json(const char* name, const View& v) {
    char buffer[256];
    std::snprintf(
        buffer, sizeof buffer,
        "\"%s\":{\"draw_calls\":%d,\"render_texture_passes\":%d,\"cameras\":%d,\"rows_in_sight\":%d,"
        "\"cpu_ms_per_frame\":%.3f}",
        name, v.drawCalls, v.texturePasses, v.cameras, v.rowsInSight, v.cpuMs);
    return buffer;
}

}  // namespace

int RunPrizePanelBench(const std::vector<std::string>& args) {
    // Zero or a negative count becomes one frame, which keeps the division in `Measure` defined.
    int frames = std::max(1, std::stoi(BenchArg(args, "--frames", "30")));
    int width = std::stoi(BenchArg(args, "--width", "720"));
    int height = std::stoi(BenchArg(args, "--height", "1280"));
    engine::RenderSettings::SetAntiAliasing(std::stoi(BenchArg(args, "--aa", "1")));

    std::filesystem::path dir = std::filesystem::temp_directory_path() / "coinpusher-bench-panel";
    // The directory name is fixed, so whatever an interrupted run left there is cleared before the
    // new save is written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A collection to show: some of every prize.
    std::ofstream(dir / "inventory.bin") << R"({"Prize_1#0":2,"Prize_1#1":1,"Prize_1#2":1,"Prize_1#3":3,)"
                                         << R"("Prize_4#0":3,"Prize_6#1":4,"Prize_9#3":1})";
    // Set before the game content is built, so that it starts from the inventory just written;
    // that temporary stream closed its file at the end of its statement.
    engine::Device::SetPersistentDataPath(dir.string());
    engine::WallClock::SetVirtual(engine::WallClock::NowUtcMicros());
    engine::Log::Memory();  // the log stays in memory only: no console noise in the figures
    bench_game::ClaimTodaysDailyReward();

    std::string why;
    // Declared outside the block below, so the context outlives the renderer that draws through
    // it.
    auto context = engine::OffscreenContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "render: no offscreen GL context (%s)\n", why.c_str());
        return 1;
    }
    // If the game or panel doesn't start, the failure is carried here rather than returned at
    // once, so the systems are still removed and the directory deleted.
    int status = 0;
    {
        engine::Engine engine;
        engine::InputSystem input;
        engine.AddSystem(&input);
        context->SetSize(width, height);
        auto renderer = engine::Renderer::Offscreen(*context);
        if (!renderer) {
            std::fprintf(stderr, "render: the renderer did not start\n");
            return 1;
        }
        engine.AddSystem(renderer.get());
        {
            // The content gets a scope of its own: it is destroyed while the engine, input and
            // renderer still exist.
            GameContent content(engine, true);
            content.Start();
            // Stops as soon as the scene accepts interaction, or after 3000 steps, which is 50
            // seconds of game time.
            for (int i = 0;
                 i < 3000 && !(GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable);
                 ++i)
                engine.Step(1.0 / 60);
            MainHud* hud = Finder::FindObjectInCached<MainHud>();
            UIPanel::UIPrizePanel* panel = hud ? hud->m_prizePanel.Get() : nullptr;
            auto* list = engine.Scenes().FindNode("PanelCanvas/PrizePanel/List");
            auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
            // A missing HUD or list has already turned into a null `panel` or `scroll`, so this
            // one test covers the whole chain and `hud` can be used freely below.
            if (!GamePlayScene::Instance() || !panel || !scroll) {
                std::fprintf(stderr, "the game or its prize panel did not start\n");
                status = 1;
            } else {
                // The baseline has to be taken before the panel is opened.
                View table = Measure(engine, *renderer, frames, panel);
                hud->ShowPrizePanel();
                for (int i = 0; i < 30; ++i)
                    engine.Step(1.0 / 60);  // past its opening fade
                View top = Measure(engine, *renderer, frames, panel);
                // 0.5 is half-way and 0 the end of the list. The untimed steps at the start of
                // `Measure` let the new position reach the culling before anything is counted.
                scroll->SetVerticalNormalizedPosition(0.5f);
                View middle = Measure(engine, *renderer, frames, panel);
                scroll->SetVerticalNormalizedPosition(0);
                View bottom = Measure(engine, *renderer, frames, panel);
                // The closing ratio uses the top view: 150 draw calls over a table of 100 print
                // 1.500, and a table that drew nothing prints 0.
                std::printf(
                    "{\"scene\":\"render\",\"panel\":\"prize\",\"width\":%d,\"height\":%d,\"rows\":%zu,%s,%s,"
                    "%s,%s,"
                    "\"panel_over_table_draw_calls\":%.3f}\n",
                    width, height, panel->m_uiPrizeRowInfo.size(), Json("table", table).c_str(),
                    Json("panel_top", top).c_str(), Json("panel_middle", middle).c_str(),
                    Json("panel_bottom", bottom).c_str(),
                    table.drawCalls > 0 ? static_cast<double>(top.drawCalls) / table.drawCalls : 0.0);
                std::fflush(stdout);
            }
        }
        // The engine was given raw pointers, and both systems are destroyed before it because they
        // were declared later, so they are taken out first.
        engine.RemoveSystem(renderer.get());
        engine.RemoveSystem(&input);
    }
    std::filesystem::remove_all(dir);
    return status;
}
