#include "engine/platform/SdlPlatform.h"

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatformEvents.h"

namespace engine {

SdlPlatform::SdlPlatform(Engine& engine, Window* window)
    : m_engine(engine), m_events(std::make_unique<SdlPlatformEvents>(engine, window)) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::PlatformEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        m_events->Handle(e);
    // The previous frame's real length: this frame's has not been measured yet.
    m_events->Update(m_engine.GetTime().unscaledDeltaTime);
}

}  // namespace engine
