#include "engine/gui/RawImage.h"

#include "engine/gui/UIMeshWriter.h"

namespace engine {

void RawImage::PopulateMesh(UIMeshWriter& writer, const Rect& rect) {
    if (!m_texture) {
        // Without a texture the element still shows its colour, as an empty frame would.
        writer.Quad(rect, DrawColor());
        return;
    }
    const Rect& uv = m_uvRect;
    writer.Quad(rect, uv.XMin(), uv.YMax(), uv.XMax(), uv.YMin(), DrawColor(),
                UITextureRef::External(m_texture.get()));
}

}  // namespace engine
