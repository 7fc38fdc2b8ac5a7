#pragma once
#include <cstdint>

namespace engine {

// The clocks of a frame. Game time follows the time scale; unscaled time and
// real time do not. Read through the static accessors, which answer for the
// running engine.
struct TimeState {
    double time = 0;  // game time since start-up
    double unscaledTime = 0;
    double fixedTime = 0;  // game time reached by the physics steps
    double realtimeSinceStartup = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long
    int maxFixedStepsPerFrame = 8;         // further steps of a long frame are dropped
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static double GetTime();   // seconds of game time (fixed time inside a physics step)
    static float DeltaTime();  // this frame's game time (the step length inside a physics step)
    static double UnscaledTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double RealtimeSinceStartup();
    static uint64_t FrameCount();
    static bool InFixedStep();
    static TimeState& State();
};

}  // namespace engine
