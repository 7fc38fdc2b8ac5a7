/*
 * Numbers the GL contexts and defers deletion of GL objects until it can be done with their
 * context current. Begin opens a new number and reads the context's limits; resources keep that
 * number and pass it to DeleteLater from whichever thread drops them. CollectGarbage then deletes
 * the queued handles, and End does so a last time. Begin, CollectGarbage and End make GL calls, so
 * they need the context current on their thread.
 */
#include "engine/render/GpuContext.h"

#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"

namespace engine {

namespace {
struct Garbage {
    GpuContext::Kind kind;
    uint32_t handle;
    uint32_t context;
};
struct ContextState {
    std::mutex mutex;  // resources may die on a background thread
    std::vector<Garbage> garbage;
    uint32_t current = 0;
    uint32_t generation = 0;
    bool embedded = false;
    int maxSamples = 1;
    int maxTextureSize = 2048;
    std::string description;
};
ContextState& S() {
    static ContextState s;
    return s;
}

void DeleteNow(const Garbage& g) {
    GLuint h = g.handle;
    switch (g.kind) {
        case GpuContext::Kind::Buffer:
            glDeleteBuffers(1, &h);
            break;
        case GpuContext::Kind::VertexArray:
            glDeleteVertexArrays(1, &h);
            break;
        case GpuContext::Kind::Texture:
            glDeleteTextures(1, &h);
            break;
        case GpuContext::Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &h);
            break;
        case GpuContext::Kind::Framebuffer:
            glDeleteFramebuffers(1, &h);
            break;
        case GpuContext::Kind::Program:
            glDeleteProgram(h);
            break;
    }
}
}  // namespace

uint32_t GpuContext::Begin() {
    ContextState& s = S();
    {
        std::lock_guard lock(s.mutex);
        // Numbers start at 1, leaving 0 for no context. GL may reuse handle values in a new
        // context, so only the number tells an old handle 5 from a new one.
        s.current = ++s.generation;
        s.garbage.clear();  // what belonged to earlier contexts died with them
    }
    s.embedded = !epoxy_is_desktop_gl();
    GLint samples = 1, size = 2048;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    s.maxSamples = samples > 0 ? samples : 1;
    s.maxTextureSize = size;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    s.description = Str(renderer ? renderer : "?", ", ", version ? version : "?");
    // The state cached for the previous context does not describe this one.
    GlState::Invalidate();
    return s.current;
}

void GpuContext::End() {
    // Must come before current becomes 0, or CollectGarbage would skip each entry as foreign.
    CollectGarbage();
    std::lock_guard lock(S().mutex);
    S().current = 0;
}

uint32_t GpuContext::Current() {
    return S().current;
}

void GpuContext::DeleteLater(Kind kind, uint32_t handle, uint32_t context) {
    if (handle == 0 || context == 0) return;
    ContextState& s = S();
    std::lock_guard lock(s.mutex);
    if (context != s.current) return;  // its context is gone, and the object with it
    s.garbage.push_back({kind, handle, context});
}

void GpuContext::CollectGarbage() {
    std::vector<Garbage> list;
    {
        std::lock_guard lock(S().mutex);
        // Swapping the list out keeps the lock short: the GL deletions run without it, and other
        // threads can queue more meanwhile. Those wait for the next collection.
        list.swap(S().garbage);
    }
    for (const Garbage& g : list)
        if (g.context == Current()) DeleteNow(g);
}

bool GpuContext::IsEmbedded() {
    return S().embedded;
}
int GpuContext::MaxSamples() {
    return S().maxSamples;
}
int GpuContext::MaxTextureSize() {
    return S().maxTextureSize;
}
const std::string& GpuContext::Description() {
    return S().description;
}

}  // namespace engine
