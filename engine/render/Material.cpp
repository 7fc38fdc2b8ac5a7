/*
 * Gives materials their ids and reads their colour and normal textures on the CPU. Both sampling
 * methods transform the uv, wrap it and read the texture's image, with a plain answer when there
 * is none.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/NormalMap.h"

namespace engine {

namespace {
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Material::Material(MaterialType type, Color color) : m_type(type), m_color(color), m_id(NextId()) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // Copying the object copied its id too; without a new one, batching by id would take both for
    // the same material. The textures stay shared.
    copy->m_id = NextId();
    return copy;
}

void Material::SetMetallic(float v) {
    m_metallic = Mathf::Clamp01(v);
}
void Material::SetSmoothness(float v) {
    m_smoothness = Mathf::Clamp01(v);
}

Color Material::SampleAlbedo(Vector2 uv) const {
    if (!m_mainTexture || m_mainTexture->GetImage().IsEmpty()) return m_color;
    Vector2 t = TransformUV(uv);
    // Image::Sample clamps, so the repeat is made here: -0.25 becomes 0.75.
    t = {t.x - std::floor(t.x), t.y - std::floor(t.y)};
    return m_color * m_mainTexture->GetImage().Sample(t);
}

Vector3 Material::SampleNormal(Vector2 uv) const {
    if (!m_normalMap || m_normalMap->GetImage().IsEmpty()) return {0, 0, 1};
    Vector2 t = TransformUV(uv);
    t = {t.x - std::floor(t.x), t.y - std::floor(t.y)};
    Vector3 n = NormalMap::Decode(m_normalMap->GetImage().Sample(t));
    return Vector3(n.x * m_normalStrength, n.y * m_normalStrength, std::max(n.z, 0.0f)).Normalized();
}

}  // namespace engine
