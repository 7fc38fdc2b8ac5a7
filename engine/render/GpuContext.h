#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The GL context the render code draws with, as far as resources care.
// Meshes and textures upload lazily into the current context and remember
// which one it was; a resource of an older context uploads again. GL objects
// of a dying resource are deleted later, on the main thread, while their
// context is current.
class GpuContext {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    // A context became current and ready: starts a new generation and reads its limits.
    static uint32_t Begin();
    // The current context is about to go: frees what waits for deletion.
    static void End();
    // 0 when no context is ready.
    static uint32_t Current();
    static bool IsAvailable() { return Current() != 0; }

    static void DeleteLater(Kind kind, uint32_t handle, uint32_t context);
    static void CollectGarbage();

    // Facts about the current context.
    static bool IsEmbedded();  // OpenGL ES
    static int MaxSamples();
    static int MaxTextureSize();
    static const std::string& Description();  // renderer and version, for the log
};

}  // namespace engine
