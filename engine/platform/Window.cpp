#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/platform/Input.h"

namespace engine {

namespace {
// Tries at opening the X display before settling for no window, and the wait between them.
constexpr int X11_ATTEMPTS = 3;
constexpr Uint32 X11_RETRY_MS = 200;

SDL_Window* W(void* p) {
    return static_cast<SDL_Window*>(p);
}

std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> areas;
    // Displays that cannot be queried or have no room are left out, so the list may be empty and
    // callers have to check before using its front.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// Where the window opens and whether that is the player's own placement.
struct Opening {
    WindowRect place;
    bool remembered = false;
};

Opening ChooseOpening(const WindowSettings& s, const std::vector<WindowRect>& usable) {
    // An explicit size wins over everything, and the placement file is not even read.
    if (s.width > 0 && s.height > 0)
        return {{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height}};
    std::optional<WindowRect> last;
    if (!s.placementFile.empty()) last = WindowPlacement::Load(s.placementFile);
    Opening o{WindowPlacement::Choose(last, usable)};
    // Choose may answer with another place than the saved one. Only an unchanged rectangle counts
    // as the player's own, and that one is later spared the fitting to the frame.
    o.remembered = last && o.place == *last;
    // With no usable area known there is nothing to position against, so SDL is asked to centre
    // the window.
    if (usable.empty()) o.place.x = o.place.y = SDL_WINDOWPOS_CENTERED;
    return o;
}

// The decorations are known only once the window exists: a window sized without them is made smaller
// until its frame fits too.
void FitFrame(SDL_Window* window, const WindowRect& usable) {
    WindowBorders b;
    // Some platforms cannot report borders, and a window without any needs no correction; in both
    // cases it stays as opened.
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return;
    if (b.top <= 0 && b.left <= 0 && b.bottom <= 0 && b.right <= 0) return;
    WindowRect fit = WindowPlacement::LargestPortrait(usable, b);
    SDL_SetWindowSize(window, fit.width, fit.height);
    SDL_SetWindowPosition(window, fit.x, fit.y);
}
}  // namespace

WindowSettings WindowSettings::RememberedIn(const std::string& dataFolder) {
    WindowSettings s;
    s.placementFile = dataFolder + "/" + WindowPlacement::FILE_NAME;
    return s;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& s, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    std::string x11Failure;
    bool initialised = false;
#if !defined(__ANDROID__)
    // Without a display SDL would settle for its invisible offscreen driver; a
    // window nobody sees is no window. Asking for a driver by name still works.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (!forced && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return fail("no display: DISPLAY and WAYLAND_DISPLAY are not set");
    // On an X display, SDL quietly falls through to its offscreen driver when
    // the display does not answer: ask for X by name, a few times (a server
    // just started may not take clients yet), and keep its reason.
    if (!forced && std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        for (int attempt = 0; attempt < X11_ATTEMPTS && !initialised; ++attempt) {
            if (attempt > 0) SDL_Delay(X11_RETRY_MS);
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
            initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (!initialised) x11Failure = SDL_GetError();
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    }
#else
    const char* forced = nullptr;
#endif
    if (!initialised && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!forced && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::string why = std::string("no display, only SDL's ") + driver + " video driver";
        if (!x11Failure.empty()) why += "; the X display did not open: " + x11Failure;
        return fail(why);
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::vector<WindowRect> usable = UsableAreas();
    Opening opening = ChooseOpening(s, usable);

    // The scene draws into its own framebuffers; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    struct Profile {
        int mask, major, minor;
        bool embedded;
    };
#if defined(__ANDROID__)
    const Profile profiles[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#else
    const Profile profiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#endif
    std::string why = "no GL context";
    for (const Profile& p : profiles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.mask);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
        const WindowRect& at = opening.place;
        SDL_Window* window = SDL_CreateWindow(s.title.c_str(), at.x, at.y, at.width, at.height, flags);
        if (!window) {
            why = SDL_GetError();
            break;  // no window at all: another profile will not help
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            why = SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        std::unique_ptr<Window> out(new Window());
        out->m_window = window;
        out->m_context = context;
        out->m_id = SDL_GetWindowID(window);
        out->m_fullscreen = s.fullscreen;
        out->m_embedded = p.embedded;
        out->m_placementFile = s.placementFile;
        if (!SDL_WINDOWPOS_ISCENTERED(opening.place.x)) out->m_windowed = opening.place;
        if (!opening.remembered && !(s.width > 0 && s.height > 0) && !usable.empty())
            FitFrame(window, usable.front());
        SDL_GL_MakeCurrent(window, context);
        out->SetSwapInterval(s.vsync ? 1 : 0);
        out->UpdateSize();
        return out;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
}

// The placement is read from the live window, so it is saved before anything is torn down. The
// context goes before its window, and the video subsystem last, balancing the start in Create.
Window::~Window() {
    if (m_window) SavePlacement();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(W(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(W(m_window), &w, &h);
    SDL_GL_GetDrawableSize(W(m_window), &dw, &dh);
    // When the drawable size is unavailable the window size stands in, which makes the scale 1. On
    // a high-density display, 2560 drawable pixels over 1280 units give 2.
    m_drawableWidth = dw > 0 ? dw : w;
    m_drawableHeight = dh > 0 ? dh : h;
    m_pixelScale = w > 0 ? float(m_drawableWidth) / float(w) : 1.0f;
    Input::SetScreenSize({float(m_drawableWidth), float(m_drawableHeight)});
}

WindowRect Window::Placement() const {
    // In full screen the live rectangle would be the whole display, so the one remembered from
    // before is returned.
    if (m_fullscreen) return m_windowed;
    WindowRect r;
    SDL_GetWindowPosition(W(m_window), &r.x, &r.y);
    SDL_GetWindowSize(W(m_window), &r.width, &r.height);
    return r;
}

bool Window::SavePlacement() const {
    WindowRect placement = Placement();
    // Full screen from the start has no placement as a window to keep.
    if (m_placementFile.empty() || placement.width <= 0 || placement.height <= 0) return false;
    return WindowPlacement::Save(m_placementFile, placement);
}

void Window::SetFullscreen(bool fullscreen) {
    // Taken before the switch, while position and size still describe the window. Asking for full
    // screen again skips this and keeps the earlier rectangle.
    if (fullscreen && !m_fullscreen) m_windowed = Placement();
    // The flag follows only a successful switch, so after a refusal it still tells the real mode.
    if (SDL_SetWindowFullscreen(W(m_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullscreen = fullscreen;
    UpdateSize();
}

bool Window::SetSwapInterval(int interval) {
    if (SDL_GL_SetSwapInterval(interval) == 0) {
        m_swapInterval = interval;
        return true;
    }
    // Late swaps tearing beats stalling a whole frame, where the driver offers it.
    if (interval == 1 && SDL_GL_SetSwapInterval(-1) == 0) {
        // The adaptive mode is recorded as 1, so callers see the interval they asked for and not
        // -1.
        m_swapInterval = 1;
        return true;
    }
    // Nothing was accepted, so what the driver really uses is recorded instead of the request.
    m_swapInterval = SDL_GL_GetSwapInterval();
    return false;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(W(m_window));
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    // Zero stands for an unknown rate; SDL itself may also report zero, so callers must not divide
    // by it unchecked.
    return 0;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(W(m_window));
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(W(m_window), static_cast<SDL_GLContext>(m_context));
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(W(m_window), title.c_str());
}

}  // namespace engine
