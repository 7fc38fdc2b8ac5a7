#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// What a run of UI triangles samples: a page of the UI atlas (sprites and
// glyphs), a texture of the renderer (a camera's render texture), or nothing
// (plain colour, drawn from the atlas's white texel).
struct UITextureRef {
    enum class Kind : uint8_t { None, AtlasPage, External };
    Kind kind = Kind::None;
    uint32_t page = 0;
    const Texture* texture = nullptr;

    // Every atlas page is this many texels square and keeps a white block at
    // its top-left corner, where plain colour samples.
    static constexpr int ATLAS_PAGE_SIZE = 2048;
    static constexpr int WHITE_BLOCK = 4;
    static constexpr float WHITE_UV = 2.0f / ATLAS_PAGE_SIZE;

    static constexpr UITextureRef None() { return {}; }
    static constexpr UITextureRef Atlas(uint32_t page) { return {Kind::AtlasPage, page, nullptr}; }
    static constexpr UITextureRef External(const Texture* texture) {
        return texture ? UITextureRef{Kind::External, 0, texture} : UITextureRef{};
    }
    constexpr bool operator==(const UITextureRef&) const = default;
};

// A scissor rectangle in screen pixels, origin at the top-left, y down.
struct UIClipRect {
    int x = 0, y = 0, width = -1, height = -1;  // a negative width means no clipping
    constexpr bool IsEnabled() const { return width >= 0; }
    constexpr bool operator==(const UIClipRect&) const = default;
};

// One corner of a UI triangle: screen pixels (origin top-left, y down),
// texture coordinates as GL samples them (v = 0 is the first row uploaded:
// the top row of an atlas page, the bottom row of a camera's picture) and a
// straight-alpha colour packed as bytes R, G, B, A from the lowest.
struct UIVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t color = 0xffffffffu;

    static constexpr uint32_t Pack(float r, float g, float b, float a) {
        auto byte = [](float c) -> uint32_t {
            float v = c < 0 ? 0 : (c > 1 ? 1 : c);
            return static_cast<uint32_t>(v * 255.0f + 0.5f);
        };
        return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
    }
};

// A run of indices drawn with one texture and one scissor: one draw call.
struct UIDrawCommand {
    UITextureRef texture;
    UIClipRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The UI of one frame as triangles, in drawing order. The UI toolkit fills
// it; the UI renderer draws it after the 3D scene. Neighbouring triangles
// that share a texture and a scissor fall into one command.
class UIDrawList {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
        m_commands.clear();
    }

    // The screen the positions are in, in pixels; the renderer stretches it
    // over its frame when the two differ (zero: the frame's own size).
    void SetScreenSize(float width, float height) {
        m_screenWidth = width;
        m_screenHeight = height;
    }
    float ScreenWidth() const { return m_screenWidth; }
    float ScreenHeight() const { return m_screenHeight; }

    // A quad given as its corners in order around it.
    void AddQuad(const UIVertex (&corners)[4], UITextureRef texture, const UIClipRect& clip) {
        AddConvex(corners, 4, texture, clip);
    }
    // A convex polygon, as a fan from its first corner.
    void AddConvex(const UIVertex* corners, int count, UITextureRef texture, const UIClipRect& clip) {
        if (count < 3) return;
        UIDrawCommand& command = CommandFor(texture, clip);
        uint32_t base = static_cast<uint32_t>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), corners, corners + count);
        for (int i = 1; i + 1 < count; ++i) {
            m_indices.push_back(base);
            m_indices.push_back(base + i);
            m_indices.push_back(base + i + 1);
        }
        command.indexCount += static_cast<uint32_t>((count - 2) * 3);
    }

    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    const std::vector<UIDrawCommand>& Commands() const { return m_commands; }
    bool Empty() const { return m_commands.empty(); }

private:
    UIDrawCommand& CommandFor(UITextureRef texture, const UIClipRect& clip) {
        // Untextured triangles read the atlas's white texel, so they join any atlas run.
        if (!m_commands.empty()) {
            UIDrawCommand& last = m_commands.back();
            if (last.clip == clip) {
                if (last.texture == texture) return last;
                if (texture.kind == UITextureRef::Kind::None &&
                    last.texture.kind == UITextureRef::Kind::AtlasPage)
                    return last;
                if (last.texture.kind == UITextureRef::Kind::None &&
                    texture.kind == UITextureRef::Kind::AtlasPage) {
                    last.texture = texture;
                    return last;
                }
            }
        }
        UIDrawCommand command;
        command.texture = texture;
        command.clip = clip;
        command.firstIndex = static_cast<uint32_t>(m_indices.size());
        m_commands.push_back(command);
        return m_commands.back();
    }

    std::vector<UIVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<UIDrawCommand> m_commands;
    float m_screenWidth = 0, m_screenHeight = 0;
};

}  // namespace engine
