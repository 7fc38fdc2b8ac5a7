/*
 * Packs UI images and coverage masks into square RGBA pages held in memory, with colour
 * premultiplied by alpha. An Add call reserves a padded rectangle through Place, writes the
 * pixels, marks the rows dirty and returns the inner rectangle with its texture coordinates. Pages
 * are filled in shelves, rows of fixed height that grow to the right, and space is not given back
 * until Clear. A renderer copies changes out through TakeDirtyRows and PagePixels.
 */
#include "engine/render/ui/UIAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

UIAtlas::UIAtlas() = default;
UIAtlas::~UIAtlas() = default;

UIAtlas& UIAtlas::Shared() {
    static UIAtlas atlas;
    return atlas;
}

UIAtlas::Page& UIAtlas::NewPage() {
    auto page = std::make_unique<Page>();
    page->pixels.assign(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE * 4, 0);
    // Plain colour samples this white block in the corner.
    const int white = UITextureRef::WHITE_BLOCK;
    for (int y = 0; y < white; ++y)
        std::memset(&page->pixels[(static_cast<size_t>(y) * PAGE_SIZE) * 4], 255, white * 4);
    // The first shelf starts to the right of the white block, so nothing is placed over it.
    page->shelves.push_back({0, white, white});
    page->nextY = white;
    page->dirtyMin = 0;
    page->dirtyMax = white;
    m_pages.push_back(std::move(page));
    // Pages are held by pointer, so this reference survives growth of m_pages.
    return *m_pages.back();
}

bool UIAtlas::PlaceIn(Page& p, int w, int h, int& x, int& y) {
    // The shortest shelf that takes it without wasting much height.
    Shelf* best = nullptr;
    // An item 20 high fits shelves from 20 to 34 high (20 + 10 + 4). Taller ones are refused so
    // that small items do not use up their width.
    for (Shelf& s : p.shelves)
        if (s.height >= h && s.height <= h + h / 2 + 4 && PAGE_SIZE - s.x >= w)
            if (!best || s.height < best->height) best = &s;
    if (!best) {
        // A new shelf is exactly as high as its first item. On failure x and y are left untouched.
        if (p.nextY + h > PAGE_SIZE || w > PAGE_SIZE) return false;
        p.shelves.push_back({p.nextY, h, 0});
        p.nextY += h;
        best = &p.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

bool UIAtlas::Place(int w, int h, uint32_t& page, int& x, int& y) {
    // Earlier pages are tried first, so small items can still fill their gaps.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (PlaceIn(*m_pages[i], w, h, x, y)) {
            page = static_cast<uint32_t>(i);
            return true;
        }
    if (m_pages.size() >= MAX_PAGES || w > PAGE_SIZE || h > PAGE_SIZE) {
        // Reported once until Clear, since a full atlas could otherwise log on every attempt.
        if (!m_fullReported) Log::Warning(Str("UI atlas full: no room for ", w, "x", h, " pixels"));
        m_fullReported = true;
        return false;
    }
    Page& p = NewPage();
    page = static_cast<uint32_t>(m_pages.size() - 1);
    return PlaceIn(p, w, h, x, y);
}

void UIAtlas::MarkDirty(Page& p, int y0, int y1) {
    // An empty range is one whose end is not past its start. Otherwise the range grows to cover
    // both: rows 10 to 20 and 40 to 50 become 10 to 50, including the untouched rows between.
    if (p.dirtyMax <= p.dirtyMin) {
        p.dirtyMin = y0;
        p.dirtyMax = y1;
    } else {
        p.dirtyMin = std::min(p.dirtyMin, y0);
        p.dirtyMax = std::max(p.dirtyMax, y1);
    }
    ++p.version;
}

UIAtlasRegion UIAtlas::RegionOf(uint32_t page, int x, int y, int w, int h) const {
    const float s = 1.0f / PAGE_SIZE;
    UIAtlasRegion r;
    r.valid = true;
    r.page = page;
    r.x = x, r.y = y, r.width = w, r.height = h;
    // Coordinates run along the outer pixel edges, with v = 0 at the page's first row, the image's
    // top.
    r.u0 = x * s, r.v0 = y * s, r.u1 = (x + w) * s, r.v1 = (y + h) * s;
    return r;
}

UIAtlasRegion UIAtlas::AddImage(const Image& image, int padding) {
    const int w = image.Width(), h = image.Height();
    if (w <= 0 || h <= 0) return {};
    padding = std::max(0, padding);
    uint32_t page;
    int px, py;
    if (!Place(w + 2 * padding, h + 2 * padding, page, px, py)) return {};
    Page& p = *m_pages[page];
    const uint8_t* src = image.Data();
    // The loop runs over the padding too, and clamping repeats the nearest edge pixel there, so
    // filtering at the border does not mix in a neighbour. With padding 1, y = -1 reads source row
    // 0 and writes page row py.
    for (int y = -padding; y < h + padding; ++y) {
        int sy = std::clamp(y, 0, h - 1);
        uint8_t* row = &p.pixels[(static_cast<size_t>(py + padding + y) * PAGE_SIZE + px) * 4];
        for (int x = -padding; x < w + padding; ++x) {
            int sx = std::clamp(x, 0, w - 1);
            const uint8_t* s = src + (static_cast<size_t>(sy) * w + sx) * 4;
            uint8_t* d = row + (x + padding) * 4;
            const unsigned a = s[3];
            d[0] = static_cast<uint8_t>((s[0] * a + 127) / 255);
            d[1] = static_cast<uint8_t>((s[1] * a + 127) / 255);
            d[2] = static_cast<uint8_t>((s[2] * a + 127) / 255);
            d[3] = static_cast<uint8_t>(a);
        }
    }
    MarkDirty(p, py, py + h + 2 * padding);
    return RegionOf(page, px + padding, py + padding, w, h);
}

// Stores a mask as premultiplied white: coverage 128 becomes 128 in all four channels, ready to be
// tinted. The input is one byte per pixel with no gap between rows. Unlike in AddImage, the
// padding is transparent, so filtered edges fade out.
UIAtlasRegion UIAtlas::AddCoverage(int w, int h, const uint8_t* coverage, int padding) {
    if (w <= 0 || h <= 0 || !coverage) return {};
    padding = std::max(0, padding);
    uint32_t page;
    int px, py;
    if (!Place(w + 2 * padding, h + 2 * padding, page, px, py)) return {};
    Page& p = *m_pages[page];
    for (int y = 0; y < h + 2 * padding; ++y) {
        uint8_t* row = &p.pixels[(static_cast<size_t>(py + y) * PAGE_SIZE + px) * 4];
        std::memset(row, 0, static_cast<size_t>(w + 2 * padding) * 4);
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &p.pixels[(static_cast<size_t>(py + padding + y) * PAGE_SIZE + px + padding) * 4];
        for (int x = 0; x < w; ++x)
            std::memset(row + x * 4, coverage[static_cast<size_t>(y) * w + x], 4);
    }
    MarkDirty(p, py, py + h + 2 * padding);
    return RegionOf(page, px + padding, py + padding, w, h);
}

// The pointer holds until Clear, as a page's buffer is not resized after creation.
const uint8_t* UIAtlas::PagePixels(size_t page) const {
    return page < m_pages.size() ? m_pages[page]->pixels.data() : nullptr;
}

uint64_t UIAtlas::PageVersion(size_t page) const {
    return page < m_pages.size() ? m_pages[page]->version : 0;
}

// Taking the range empties it, so only one consumer per page can rely on it. The page version is
// unchanged and can be compared by others.
bool UIAtlas::TakeDirtyRows(size_t page, int& firstRow, int& rowCount) {
    if (page >= m_pages.size()) return false;
    Page& p = *m_pages[page];
    if (p.dirtyMax <= p.dirtyMin) return false;
    firstRow = p.dirtyMin;
    rowCount = p.dirtyMax - p.dirtyMin;
    p.dirtyMin = p.dirtyMax = 0;
    return true;
}

// The colour is returned as stored, premultiplied.
Color UIAtlas::PagePixel(size_t page, int x, int y) const {
    if (page >= m_pages.size() || x < 0 || y < 0 || x >= PAGE_SIZE || y >= PAGE_SIZE) return Color::Clear();
    const uint8_t* d = &m_pages[page]->pixels[(static_cast<size_t>(y) * PAGE_SIZE + x) * 4];
    return Color::FromBytes(d[0], d[1], d[2], d[3]);
}

// Regions handed out earlier no longer point at their pixels. The generation count lets their
// holders notice and add them again.
void UIAtlas::Clear() {
    m_pages.clear();
    m_fullReported = false;
    ++m_generation;
}

}  // namespace engine
