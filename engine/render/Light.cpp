/*
 * Keeps the enabled lights in one shared list, in the order they were enabled; the front one is
 * the sun, so disabling it passes the role to the next.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::~Light() {
    std::erase(Registry(), this);
}

void Light::OnEnable() {
    // A second enable must not list the light twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Light::OnDisable() {
    std::erase(Registry(), this);
}

Light* Light::Sun() {
    return Registry().empty() ? nullptr : Registry().front();
}

void Light::SetShadowStrength(float v) {
    m_shadowStrength = Mathf::Clamp01(v);
}

Vector3 Light::Direction() const {
    return GetNode() ? GetNode()->Forward() : Vector3::Forward();
}

}  // namespace engine
