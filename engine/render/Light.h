#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// The sun: a directional light shining along its node's Forward (-Z). Its
// shadow map covers a square area around a centre (the table), seen along the
// light, so shadows are sharp where the game is and absent elsewhere.
class Light : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float v) { m_intensity = v < 0 ? 0 : v; }
    bool GetShadows() const { return m_shadows; }
    void SetShadows(bool on) { m_shadows = on; }
    // 0: shadows invisible; 1: no sunlight at all in shadow.
    float GetShadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float v);
    // The area with shadows: within `extent` world units of the centre, across the light.
    Vector3 GetShadowCenter() const { return m_shadowCenter; }
    void SetShadowCenter(const Vector3& c) { m_shadowCenter = c; }
    float GetShadowExtent() const { return m_shadowExtent; }
    void SetShadowExtent(float e) { m_shadowExtent = e > 0.01f ? e : 0.01f; }

    Vector3 Direction() const;  // where the light travels
    // The first enabled light, or null.
    static Light* Sun();

    ~Light() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::FromHex(0xFFF4E0);
    float m_intensity = 1.0f;
    bool m_shadows = true;
    float m_shadowStrength = 0.8f;
    Vector3 m_shadowCenter;
    float m_shadowExtent = 8;
};

}  // namespace engine
