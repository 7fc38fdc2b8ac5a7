/*
 * Creates an OpenGL or OpenGL ES context through EGL with no window or surface behind it. Create
 * opens a surfaceless display, tries the allowed context kinds, makes the result current and only
 * then starts GpuContext. The size is just a pair of numbers, also passed to Input, since there is
 * no surface to resize. The destructor ends GpuContext first, then releases and destroys the
 * context.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {

// Finds name as a whole word in a space-separated list. A plain substring search would also accept
// a longer extension name that merely contains it, so both neighbours of a match are checked and
// the search goes on after a partial hit. A null list contains nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::string_view all(list), want(name);
    size_t pos = 0;
    while ((pos = all.find(want, pos)) != std::string_view::npos) {
        bool startOk = pos == 0 || all[pos - 1] == ' ';
        bool endOk = pos + want.size() == all.size() || all[pos + want.size()] == ' ';
        if (startOk && endOk) return true;
        pos += want.size();
    }
    return false;
}

// Returns an initialised display, or EGL_NO_DISPLAY with the reason in why.
EGLDisplay OpenDisplay(std::string& why) {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!client) {
        why = "no EGL client extensions (is libegl1 with Mesa installed?)";
        return EGL_NO_DISPLAY;
    }
    // An extension function has to be looked up at run time, and both the pointer and the
    // extension string are checked before the call.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && HasExtension(client, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major, minor;
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    }
    why = "EGL has no surfaceless platform";
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error, Api api) {
    std::string why;
    // The caller may pass a null error; the reason is then dropped and the result is still null.
    auto fail = [&](std::string reason) -> std::unique_ptr<OffscreenContext> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    EGLDisplay display = OpenDisplay(why);
    if (display == EGL_NO_DISPLAY) return fail(why);
    const char* ext = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) {
        eglTerminate(display);
        return fail("EGL cannot make a context current without a surface");
    }
    // With either extension a context needs no config, and config stays EGL_NO_CONFIG_KHR.
    // Otherwise each attempt below chooses one for its own API.
    bool noConfig =
        HasExtension(ext, "EGL_KHR_no_config_context") || HasExtension(ext, "EGL_MESA_configless_context");
    EGLConfig config = EGL_NO_CONFIG_KHR;
    EGLContext context = EGL_NO_CONTEXT;
    // Desktop GL 3.3 core first, then GL ES 3.0.
    for (int attempt = 0; attempt < 2 && context == EGL_NO_CONTEXT; ++attempt) {
        bool gles = attempt == 1;
        // DesktopGl skips the second attempt and GlEs the first; any other value lets both run.
        if ((api == Api::DesktopGl && gles) || (api == Api::GlEs && !gles)) continue;
        // Must come before eglCreateContext, which creates a context for whichever API is
        // currently bound.
        if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) continue;
        if (!noConfig) {
            const EGLint want[] = {EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
            EGLint count = 0;
            if (!eglChooseConfig(display, want, &config, 1, &count) || count == 0) continue;
        }
        const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
        const EGLint embedded[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, gles ? embedded : desktop);
    }
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return fail(api == Api::GlEs        ? "EGL cannot make a GL ES 3.0 context"
                    : api == Api::DesktopGl ? "EGL cannot make a GL 3.3 core context"
                                            : "EGL cannot make a GL 3.3 or GL ES 3.0 context");
    }
    // Both surfaces are EGL_NO_SURFACE, which is why EGL_KHR_surfaceless_context was required
    // above.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return fail("EGL cannot make the context current");
    }
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->m_display = display;
    out->m_context = context;
    // Runs with the new context already current, and before the description is read.
    GpuContext::Begin();
    out->m_description = GpuContext::Description();
    out->SetSize(540, 960);
    return out;
}

void OffscreenContext::SetSize(int width, int height) {
    // Limits each side to 1 to 8192, so a zero or negative size becomes 1. Input gets the clamped
    // values, not the ones asked for.
    m_width = std::clamp(width, 1, 8192);
    m_height = std::clamp(height, 1, 8192);
    Input::SetScreenSize({float(m_width), float(m_height)});
}

void OffscreenContext::MakeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(m_context));
}

OffscreenContext::~OffscreenContext() {
    GpuContext::End();
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    // Released before it is destroyed, because EGL puts off destroying a context that is still
    // current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(m_context));
    // The display stays initialised: Mesa shares it per process, and terminating
    // it under another live context would pull that one down too.
}

}  // namespace engine
