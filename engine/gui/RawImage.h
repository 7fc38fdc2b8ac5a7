#pragma once
#include <memory>

#include "engine/gui/Graphic.h"
#include "engine/render/ui/UIDrawList.h"

namespace engine {

// A texture drawn as it is, through a rectangle of its coordinates: the way
// to show what a camera renders into a texture. The rectangle follows GL's
// habit ((0, 0) is the bottom-left of the picture), so a camera's picture
// shows upright with the default (0, 0, 1, 1).
class RawImage : public Graphic {
public:
    UITextureRef GetTexture() const { return m_texture; }
    // `owner` keeps the texture alive while it is shown (the render texture object).
    void SetTexture(UITextureRef texture, std::shared_ptr<const void> owner = nullptr);
    void ClearTexture() { SetTexture(UITextureRef::None()); }
    bool HasTexture() const { return m_texture.kind != UITextureRef::Kind::None; }

    Rect GetUVRect() const { return m_uvRect; }
    void SetUVRect(const Rect& uv) { m_uvRect = uv; }

    void PopulateMesh(UIMeshWriter& writer, const Rect& rect) override;

private:
    UITextureRef m_texture;
    std::shared_ptr<const void> m_owner;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
