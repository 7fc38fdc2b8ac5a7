/*
 * Gives each material a process-wide unique id and reproduces on the CPU the colour lookup of a
 * textured surface.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <cmath>

#include "engine/math/Mathf.h"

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
    // The copy constructor duplicates the id too, so a fresh one must replace it; the texture
    // stays shared.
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
    // Wraps into 0 to 1, negatives included: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    t = {t.x - std::floor(t.x), t.y - std::floor(t.y)};
    return m_color * m_mainTexture->GetImage().Sample(t);
}

}  // namespace engine
