#pragma once
#include <memory>

#include "engine/gui/Graphic.h"

namespace engine {

class Texture;

// A texture drawn as it is, through a rectangle of its coordinates: the way
// to show what a camera renders into a texture. The rectangle follows GL's
// habit ((0, 0) is the bottom-left of the picture), so a camera's picture
// shows upright with the default (0, 0, 1, 1).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    // Kept alive while it is shown.
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    void ClearTexture() { m_texture.reset(); }

    Rect GetUVRect() const { return m_uvRect; }
    void SetUVRect(const Rect& uv) { m_uvRect = uv; }

    void PopulateMesh(UIMeshWriter& writer, const Rect& rect) override;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
