#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() {
    return Registry();
}

MeshRenderer::~MeshRenderer() {
    OnDisable();
}

void MeshRenderer::OnEnable() {
    if (m_index >= 0) return;
    m_index = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    if (m_index < 0) return;
    auto& list = Registry();
    // Swap with the last so removal stays cheap with thousands of coins.
    MeshRenderer* last = list.back();
    list[m_index] = last;
    last->m_index = m_index;
    list.pop_back();
    m_index = -1;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (!m_ownsMaterial && m_material) {
        m_material = m_material->Clone();
        m_ownsMaterial = true;
    }
    return m_material;
}

}  // namespace engine
