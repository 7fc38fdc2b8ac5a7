#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ui/UIDrawList.h"

namespace engine {

// A place in the UI atlas, with its texture coordinates (u0, v0 at the
// top-left corner, u1, v1 at the bottom-right; v grows downward because a
// page's top row uploads first).
struct UIAtlasRegion {
    bool valid = false;
    uint32_t page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    UITextureRef Texture() const { return UITextureRef::Atlas(page); }
};

// The one texture sheet of the UI: sprites drawn at start-up and text glyphs
// as they are first needed share its pages, so most of the UI draws from one
// texture in few draw calls. Pages hold premultiplied colour (the UI blends
// premultiplied, which keeps edges clean under filtering). The renderer
// uploads the rows that changed.
class UIAtlas {
public:
    static constexpr int PAGE_SIZE = UITextureRef::ATLAS_PAGE_SIZE;
    static constexpr int MAX_PAGES = 4;

    UIAtlas();
    ~UIAtlas();
    UIAtlas(const UIAtlas&) = delete;
    UIAtlas& operator=(const UIAtlas&) = delete;

    // The process's atlas.
    static UIAtlas& Shared();

    // A picture (straight alpha), its edge pixels repeated `padding` pixels
    // around it so that filtering at its border reads no neighbour. An
    // invalid region (and one log line) when the atlas is full.
    UIAtlasRegion AddImage(const Image& image, int padding = 2);
    // A coverage mask (one byte a pixel, row 0 at the top) drawn in white, in clear padding.
    UIAtlasRegion AddCoverage(int width, int height, const uint8_t* coverage, int padding = 1);

    size_t PageCount() const { return m_pages.size(); }
    // RGBA, premultiplied, PAGE_SIZE x PAGE_SIZE, row 0 at the top.
    const uint8_t* PagePixels(size_t page) const;
    // Grows whenever the page changes.
    uint64_t PageVersion(size_t page) const;
    // The band of rows changed since the last call; false when none.
    bool TakeDirtyRows(size_t page, int& firstRow, int& rowCount);
    // The pixel at a place of a page (premultiplied), for tests.
    Color PagePixel(size_t page, int x, int y) const;
    // Forgets everything (regions handed out before become invalid). Grows the generation.
    void Clear();
    uint32_t Generation() const { return m_generation; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextY = 0;
        uint64_t version = 1;
        int dirtyMin = 0, dirtyMax = 0;  // rows [min, max)
    };
    bool Place(int w, int h, uint32_t& page, int& x, int& y);
    bool PlaceIn(Page& p, int w, int h, int& x, int& y);
    Page& NewPage();
    void MarkDirty(Page& p, int y0, int y1);
    UIAtlasRegion RegionOf(uint32_t page, int x, int y, int w, int h) const;

    std::vector<std::unique_ptr<Page>> m_pages;
    uint32_t m_generation = 1;
    bool m_fullReported = false;
};

}  // namespace engine
