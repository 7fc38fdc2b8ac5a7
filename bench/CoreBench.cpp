// `coinpusher-bench core`: what the frame loop itself costs — components with
// Update and FixedUpdate, routines waiting frames, timers — per object and frame.
#include <chrono>
#include <cstdio>

#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace {

// Does next to no work in either hook, so the measured time is mostly the engine's own dispatch.
class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += engine::Time::DeltaTime(); }
    void FixedUpdate() override { angle -= 0.001f; }
};

// Never finishes: each resume adds one to the caller's counter, which has to outlive the routine.
engine::Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_yield engine::Wait::Frame();
    }
}

int Run(const std::vector<std::string>& args) {
    int objects = std::stoi(BenchArg(args, "--objects", "10000"));
    int frames = std::stoi(BenchArg(args, "--frames", "600"));
    engine::Engine engine;
    int ticks = 0, timerCalls = 0;
    for (int i = 0; i < objects; ++i) {
        engine::Node* n = engine::Node::Create("n" + std::to_string(i));
        auto* s = n->AddComponent<Spinner>();
        // One object in ten gets a routine and as many timers are made: 1000 of each for 10000
        // objects.
        if (i % 10 == 0) s->StartRoutine(Ticker(&ticks));
        if (i % 10 == 5) engine.Timers().Repeat(0.1f, 0.1f, [&] { ++timerCalls; });
    }
    // Ten untimed frames keep first-frame work out of the figures.
    engine.StepFrames(10);
    auto start = std::chrono::steady_clock::now();
    engine.StepFrames(frames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 3 s for 10000 objects over 600 frames is 500 ns. The cast keeps the product from overflowing
    // an int.
    double nsPerObjectFrame = seconds * 1e9 / (static_cast<double>(objects) * frames);
    std::printf(
        "{\"scene\":\"core\",\"objects\":%d,\"frames\":%d,\"ms_per_frame\":%.4f,\"ns_per_object_per_frame\":%"
        ".2f}\n",
        objects, frames, seconds * 1e3 / frames, nsPerObjectFrame);
    // Fails when routines or timers never ran; fewer than six objects create no timer, so that run
    // returns 1.
    return ticks > 0 && timerCalls > 0 ? 0 : 1;
}

BenchRegistrar g_core("core", Run);

}  // namespace
