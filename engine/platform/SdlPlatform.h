#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;
class SdlPlatformEvents;
class Window;

// The desktop (and SDL on Android) side of the frame's platform events:
// polls SDL at the start of each frame, before the input of the frame is
// latched, and hands every event to the translation into pointers, the back
// key, the application events and the accelerometer stand-in.
class SdlPlatform : public EngineSystem {
public:
    SdlPlatform(Engine& engine, Window* window);
    ~SdlPlatform() override;
    int Order() const override { return -2000; }  // before InputSystem (-1000)
    void PlatformEvents() override;

private:
    Engine& m_engine;
    std::unique_ptr<SdlPlatformEvents> m_events;
};

}  // namespace engine
