/*
 * Keeps a global list of enabled renderers and answers per-renderer questions about bounds, shadow
 * mesh and material. OnEnable and OnDisable maintain the list, with m_index holding each
 * renderer's slot, or -1 when it is not listed.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

// The live list, not a copy: disabling a renderer while looping over it reorders the entries.
const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() {
    return Registry();
}

bool MeshRenderer::WorldBoundingSphere(Vector3& centre, float& radius) const {
    const Mesh* mesh = m_mesh.get();
    if (!mesh) return false;
    const Matrix4x4& m = GetNode()->LocalToWorld();
    centre = m.MultiplyPoint3x4(mesh->BoundsCenter());
    // The lengths of the matrix's axis vectors are the scales. The largest one keeps the sphere
    // enclosing under uneven scaling: (1, 2, 1) doubles the radius.
    float sx = Vector3(m.m[0], m.m[1], m.m[2]).Magnitude();
    float sy = Vector3(m.m[4], m.m[5], m.m[6]).Magnitude();
    float sz = Vector3(m.m[8], m.m[9], m.m[10]).Magnitude();
    radius = mesh->BoundingRadius() * std::max({sx, sy, sz});
    return true;
}

const Mesh* MeshRenderer::ShadowMesh() const {
    const Mesh* mesh = m_mesh.get();
    return mesh && mesh->GetShadowProxy() ? mesh->GetShadowProxy().get() : mesh;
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
    // Removing A from A, B, C leaves C, B. If this is itself the last entry it is written onto
    // itself, so m_index may be reset only afterwards.
    list[m_index] = last;
    last->m_index = m_index;
    list.pop_back();
    m_index = -1;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // Makes the next GetMaterial clone again.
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
