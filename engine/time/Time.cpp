/*
 * Gives static access to the TimeState held by the running engine; nothing is stored here, so each
 * call goes through State and needs an engine to answer.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

TimeState& Time::State() {
    return Engine::Get().GetTime();
}

// Code shared by frame and physics updates gets the matching clock without asking which one it
// runs in.
double Time::GetTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
// Zero, negative and NaN input all become 0.0001, so the step length stays positive.
void Time::SetFixedDeltaTime(float seconds) {
    State().fixedDeltaTime = seconds > 0 ? seconds : 0.0001f;
}
double Time::FixedTime() {
    return State().fixedTime;
}
float Time::TimeScale() {
    return State().timeScale;
}
// Negative scales become 0.
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0 ? 0 : scale;
}
double Time::RealtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
uint64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

}  // namespace engine
