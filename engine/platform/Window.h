#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/WindowPlacement.h"

namespace engine {

struct WindowSettings {
    std::string title = "Coin Pusher";
    // A size of 0 x 0 opens the window where WindowPlacement chooses: the player's last placement (kept in
    // `placementFile`) while it fits a display, else the largest portrait window the display has room for.
    int width = 0;
    int height = 0;
    bool resizable = true;
    bool highDpi = true;
    bool fullscreen = false;
    bool vsync = true;
    // Where the window's size and position are kept when it closes; empty keeps nothing.
    std::string placementFile;

    // The defaults, with the placement kept in the data folder `dataFolder`.
    static WindowSettings RememberedIn(const std::string& dataFolder);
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
    // The client area in desktop units; while full screen, the one it had as a window.
    WindowRect Placement() const;
    // Writes the placement to the settings' placement file (the window does so as it closes); false when
    // there is no file to keep it in or it cannot be written.
    bool SavePlacement() const;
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
    std::string m_placementFile;
    WindowRect m_windowed;  // the placement before going full screen
};

}  // namespace engine
