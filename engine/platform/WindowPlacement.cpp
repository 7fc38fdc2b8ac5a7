/*
 * Decides where the game's window opens and keeps that placement in a one-line text file between
 * runs. Load passes the file's text to Parse, Choose takes a remembered rectangle if FitsADisplay
 * accepts it and else falls back on LargestPortrait, and Save writes what Format makes. The
 * rectangles handed in and out for a window are client areas, so its borders are added before a
 * fit is judged.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Past this a number in the file is not a desktop coordinate (and sums of them could overflow).
constexpr int LIMIT = 1000000;

// The client area with its frame around it.
WindowRect Framed(const WindowRect& client, const WindowBorders& b) {
    return {client.x - b.left, client.y - b.top, client.width + b.left + b.right,
            client.height + b.top + b.bottom};
}

}  // namespace

// The tighter side decides. A usable area of 1920 x 1040 with a 30 unit title bar gives a height
// of min(1010, 3413) = 1010 and a width of 1010 * 9 / 16 = 568, with the client area at x 676, y
// 30.
WindowRect WindowPlacement::LargestPortrait(const WindowRect& usable, const WindowBorders& borders) {
    int roomWidth = usable.width - borders.left - borders.right;
    int roomHeight = usable.height - borders.top - borders.bottom;
    int height = std::min(roomHeight, roomWidth * ASPECT_HEIGHT / ASPECT_WIDTH);
    height = std::max(height, MIN_HEIGHT);
    int width = height * ASPECT_WIDTH / ASPECT_HEIGHT;
    int frameWidth = width + borders.left + borders.right;
    int frameHeight = height + borders.top + borders.bottom;
    // When MIN_HEIGHT makes the frame larger than the area, the difference is negative and the
    // window sticks out about equally on opposite sides.
    return {usable.x + (usable.width - frameWidth) / 2 + borders.left,
            usable.y + (usable.height - frameHeight) / 2 + borders.top, width, height};
}

bool WindowPlacement::FitsADisplay(const WindowRect& client, const std::vector<WindowRect>& usable,
                                   const WindowBorders& borders) {
    if (client.width <= 0 || client.height <= 0) return false;
    WindowRect frame = Framed(client, borders);
    // A single area must hold the whole frame: a window straddling two displays is refused, and so
    // is any window when the list is empty.
    return std::any_of(usable.begin(), usable.end(),
                       [&](const WindowRect& area) { return area.Contains(frame); });
}

WindowRect WindowPlacement::Choose(const std::optional<WindowRect>& remembered,
                                   const std::vector<WindowRect>& usable, const WindowBorders& borders) {
    if (remembered && FitsADisplay(*remembered, usable, borders)) return *remembered;
    if (usable.empty())
        return {0, 0, UNKNOWN_DISPLAY_HEIGHT * ASPECT_WIDTH / ASPECT_HEIGHT, UNKNOWN_DISPLAY_HEIGHT};
    return LargestPortrait(usable.front(), borders);
}

std::optional<WindowRect> WindowPlacement::Parse(std::string_view text) {
    std::string line(text);
    WindowRect r;
    int used = 0;
    if (std::sscanf(line.c_str(), "%d %d %d %d %n", &r.x, &r.y, &r.width, &r.height, &used) != 4)
        return std::nullopt;
    // The count includes trailing whitespace, so Format's newline passes, while "10 20 540 960 x"
    // stops at 14 of 15 characters and is refused.
    if (static_cast<size_t>(used) != line.size()) return std::nullopt;
    for (int v : {r.x, r.y, r.width, r.height})
        if (std::abs(v) > LIMIT) return std::nullopt;
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r;
}

std::string WindowPlacement::Format(const WindowRect& r) {
    return Str(r.x, " ", r.y, " ", r.width, " ", r.height, "\n");
}

std::optional<WindowRect> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // A placement is one short line: anything much longer is not one.
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    // Reaching the end proves that the buffer holds the whole file; one of 256 bytes or more is
    // not parsed.
    std::optional<WindowRect> rect = in.eof() ? Parse(text) : std::nullopt;
    if (!rect) Log::Warning(Str("ignoring the damaged window placement ", path));
    return rect;
}

bool WindowPlacement::Save(const std::string& path, const WindowRect& rect) {
    // Written beside and renamed over: a crash leaves the old placement or the new one, never half of one.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Format(rect);
        // Buffered output may fail only when flushed, so the stream is tested after this.
        out.flush();
        if (!out) {
            Log::Warning(Str("cannot write the window placement ", temporary));
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Logged before the removal, which overwrites ec.
        Log::Warning(Str("cannot write the window placement ", path, ": ", ec.message()));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
