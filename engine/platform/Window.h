#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Coin Pusher";
    int width = 540;  // portrait, as the phone holds it
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool fullscreen = false;
    bool vsync = true;
};

// The game's window with its GL context (GL 3.3 core on desktop, GL ES 3.0
// where that is what there is), made current on creation. Sizes in pixels of
// the drawable; the screen size of engine::Input follows them.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null when there is no display or no GL context to be had; `error` says
    // why (nothing is logged: the caller picks what to do instead).
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error = nullptr);

    int DrawableWidth() const { return m_drawableWidth; }
    int DrawableHeight() const { return m_drawableHeight; }
    // Drawable pixels per window unit (2 on a high-density display).
    float PixelScale() const { return m_pixelScale; }
    bool IsEmbeddedGl() const { return m_embedded; }

    bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }

    // Frames per swap: 1 follows the display, 2 halves it, 0 turns vsync off.
    // False when the driver refuses (the caller then paces frames itself).
    bool SetSwapInterval(int interval);
    int SwapInterval() const { return m_swapInterval; }
    // The display's refresh rate in Hz; 0 when unknown.
    int RefreshRate() const;

    void SwapBuffers();
    void MakeCurrent();
    void SetTitle(const std::string& title);
    uint32_t Id() const { return m_id; }
    // Reads the sizes again after the window changed (the platform's event pump calls it).
    void UpdateSize();
    // The SDL_Window, for the platform's own SDL code.
    void* NativeHandle() const { return m_window; }

private:
    Window() = default;
    void* m_window = nullptr;
    void* m_context = nullptr;
    uint32_t m_id = 0;
    int m_drawableWidth = 0, m_drawableHeight = 0;
    float m_pixelScale = 1;
    bool m_fullscreen = false;
    bool m_embedded = false;
    int m_swapInterval = 0;
};

}  // namespace engine
