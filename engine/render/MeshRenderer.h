#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its node's world transform. Renderers that
// share the mesh and the material are drawn in one instanced call.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : m_mesh(std::move(mesh)), m_material(std::move(material)) {}
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // The material as shared with other renderers.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces the shared one with
    // a copy, so changes (a texture offset, a colour) touch this object only.
    const std::shared_ptr<Material>& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    bool GetCastShadows() const { return m_castShadows; }
    void SetCastShadows(bool v) { m_castShadows = v; }
    bool GetReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool v) { m_receiveShadows = v; }

    // The mesh's bounding sphere at the node's world transform; false without a mesh.
    bool WorldBoundingSphere(Vector3& centre, float& radius) const;
    // What draws into the shadow map: the mesh's shadow proxy when it has one.
    const Mesh* ShadowMesh() const;

    // Enabled renderers on active nodes, in no set order.
    static const std::vector<MeshRenderer*>& AllEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    int m_index = -1;
};

}  // namespace engine
