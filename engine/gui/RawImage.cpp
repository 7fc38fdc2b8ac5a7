#include "engine/gui/RawImage.h"

#include "engine/gui/UIMeshWriter.h"

namespace engine {

void RawImage::SetTexture(UITextureRef texture, std::shared_ptr<const void> owner) {
    m_texture = texture;
    m_owner = std::move(owner);
}

void RawImage::PopulateMesh(UIMeshWriter& writer, const Rect& rect) {
    if (!HasTexture()) {
        // Without a texture the element still shows its colour, as an empty frame would.
        writer.Quad(rect, DrawColor());
        return;
    }
    const Rect& uv = m_uvRect;
    writer.Quad(rect, uv.XMin(), uv.YMax(), uv.XMax(), uv.YMin(), DrawColor(), m_texture);
}

}  // namespace engine
