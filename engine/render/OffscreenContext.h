#pragma once
#include <memory>
#include <string>

namespace engine {

// A GL context with no window, for tests, benchmarks and screenshots on
// machines without a display: EGL on Mesa's surfaceless platform (software
// rendering with llvmpipe when there is no GPU), drawing into framebuffer
// objects only. Desktop GL 3.3 core where it can, GL ES 3.0 otherwise.
// It stands in for the window's surface: its size is the frame an offscreen
// renderer draws, and engine::Input's screen size follows it as a window's does.
class OffscreenContext {
public:
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    enum class Api { Any, DesktopGl, GlEs };

    // Made current at once. Null when no context can be made; `error` says why
    // (nothing is logged: callers decide how loud to be). GlEs gives the phone's
    // API on the desktop, to check that the shaders build for it.
    static std::unique_ptr<OffscreenContext> Create(std::string* error = nullptr, Api api = Api::Any);

    void MakeCurrent();
    const std::string& Description() const { return m_description; }

    // In pixels; 540 x 960 (a phone held upright) until set.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Clamped to 1..8192 on each side.
    void SetSize(int width, int height);

private:
    OffscreenContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::string m_description;
    int m_width = 0, m_height = 0;
};

}  // namespace engine
