#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A rectangle of the desktop in window units: a display's usable area, or a
// window's client area (without its decorations).
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Contains(const WindowRect& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
               other.y + other.height <= y + height;
    }
    constexpr bool operator==(const WindowRect&) const = default;
};

// How far the window system's frame reaches out of a window's client area on each side.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Where the game's window opens: the player's last placement while it still
// fits a display, else the largest portrait (9:16) window whose frame fits the
// display's usable area, centred in it. Pure arithmetic and a one-line file,
// so that it can be tested without a window system.
class WindowPlacement {
public:
    static constexpr int ASPECT_WIDTH = 9;
    static constexpr int ASPECT_HEIGHT = 16;
    // Below this a phone layout cannot be read: a smaller display gets a window that overlaps its edges.
    static constexpr int MIN_HEIGHT = 320;
    // The height of the window when no display tells its size.
    static constexpr int UNKNOWN_DISPLAY_HEIGHT = 960;
    static constexpr const char* FILE_NAME = "window.txt";

    // The largest 9:16 client area whose frame fits `usable`, with the frame centred in it.
    static WindowRect LargestPortrait(const WindowRect& usable, const WindowBorders& borders = {});
    // Whether `client`, with its frame, lies wholly within one of the usable areas.
    static bool FitsADisplay(const WindowRect& client, const std::vector<WindowRect>& usable,
                             const WindowBorders& borders = {});
    // The remembered placement when it fits a display, else the largest portrait on the first display (at
    // the desktop's origin when there is none).
    static WindowRect Choose(const std::optional<WindowRect>& remembered,
                             const std::vector<WindowRect>& usable, const WindowBorders& borders = {});

    // "x y width height"; none for anything else, or for a size that is not positive.
    static std::optional<WindowRect> Parse(std::string_view text);
    static std::string Format(const WindowRect& rect);
    // The placement kept in `path`: none when there is no file (silently) or a damaged one (one warning).
    static std::optional<WindowRect> Load(const std::string& path);
    // Replaces the file whole; false (and one warning) when it cannot be written.
    static bool Save(const std::string& path, const WindowRect& rect);
};

}  // namespace engine
