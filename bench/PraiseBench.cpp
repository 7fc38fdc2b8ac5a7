// `coinpusher-bench praise --frames N`: the praise banners. What painting
// their word pictures costs the first build of the machine scene (and a
// build once they are painted), and what the banners add to a frame of the
// UI: the frame's UI work with all three banners up against none, as a share
// of a 60 Hz frame.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/SpriteSet.h"
#include "engine/platform/Input.h"
#include "engine/render/Font.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/screens/PraiseScreen.h"
#include "game/economy/GameEvents.h"
#include "game/hud/MiddlePraisePopup.h"
#include "game/hud/PraisePopupManager.h"
#include "game/hud/SidePraisePopup.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TavrelGame::GameShuvel;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

PraisePopupManager* Build() {
    engine::BuildScope scope;
    return PraiseScreen::Build();
}

// The frames' UI work: the engine's frame and the draw list the UI would hand to the renderer.
double MsPerFrame(engine::Engine& engine, engine::GuiSystem& gui, int frames) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        engine.StepFrames(1);
        gui.BuildFrame();
    }
    return Ms(start) / frames;
}

int Run(const std::vector<std::string>& args) {
    int frames = std::stoi(BenchArg(args, "--frames", "600"));
    engine::Engine engine;
    engine::EnsureTweenSystem(engine);
    engine::GuiSystem gui;
    engine.AddSystem(&gui);
    engine::Input::SetScreenSize({1080, 1920});

    // The built-in sprites and the font come first in any game: what is left is the painting.
    engine::SpriteSet::Default();
    engine::Font::Default(true);
    auto start = Clock::now();
    PraisePopupManager* first = Build();
    double coldMs = Ms(start);
    start = Clock::now();
    Build();
    double warmMs = Ms(start);
    engine.StepFrames(10);

    double idle = MsPerFrame(engine, gui, frames);
    // All three up for the whole run: the combo's banner stays by itself, the others are kept.
    first->_rightPopup->m_autoDismiss = false;
    first->m_middlePopup->m_autoDismiss = false;
    GameEvents::OnComboChange(0, 4);
    first->_rightPopup->SetSprites(first->_coinRainSprite_rain, first->_coinRainSprite_coin);
    first->_rightPopup->PlayAnim();
    GameEvents::OnPlayerLevelUp(1, 2);
    engine.StepFrames(60);
    bool up = first->_leftPopup->m_isPlaying() && first->_rightPopup->m_isPlaying() &&
              first->m_middlePopup->m_isPlaying();
    double shown = MsPerFrame(engine, gui, frames);
    std::printf(
        "{\"scene\":\"praise\",\"frames\":%d,\"first_build_ms\":%.2f,\"painted_build_ms\":%.3f,"
        "\"paint_over_build\":%.1f,\"ui_ms_per_frame_none\":%.4f,\"ui_ms_per_frame_three\":%.4f,"
        "\"three_share_of_60hz_frame\":%.4f}\n",
        frames, coldMs, warmMs, warmMs > 0 ? coldMs / warmMs : 0.0, idle, shown,
        (shown - idle) / (1000.0 / 60));
    engine.RemoveSystem(&gui);
    return up ? 0 : 1;
}

BenchRegistrar g_praise("praise", Run);

}  // namespace
