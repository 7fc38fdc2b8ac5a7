#pragma once
#include <memory>
#include <string>

namespace engine {

// A GL context with no window, for tests, benchmarks and screenshots on
// machines without a display: EGL on Mesa's surfaceless platform (software
// rendering with llvmpipe when there is no GPU), drawing into framebuffer
// objects only. Desktop GL 3.3 core where it can, GL ES 3.0 otherwise.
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

private:
    OffscreenContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::string m_description;
};

}  // namespace engine
