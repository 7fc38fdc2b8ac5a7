#pragma once

namespace engine {

// A part of the platform that takes part in the frame (physics, rendering,
// tweens, input). The engine calls the hooks in the order of one frame:
//   1. PlatformEvents      input, pause and resume, quit
//   2. FixedStep(dt)       after FixedUpdate and fixed-step routines: the physics step and its callbacks
//   3. PointerEvents       pointer events to the UI and the world
//   4. (Start, Update)
//   5. (routines)
//   6. Animate             timers run first, then this: tweens and animation
//   7. (LateUpdate)
//   8. Render(alpha)       alpha: how far game time is between the last two physics steps
//   9. FrameEnd            after end-of-frame routines, before deferred destruction
// Systems with a lower Order run first within a hook.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void PlatformEvents() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void PointerEvents() {}
    virtual void Animate() {}
    virtual void Render(float /*alpha*/) {}
    virtual void FrameEnd() {}
};

}  // namespace engine
