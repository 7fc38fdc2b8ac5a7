/*
 * Runs a graphic's tint fade and reports changes of its culled state. The CrossFade calls start a
 * fade and AdvanceFade moves it on; a duration above zero marks one in progress.
 */
#include "engine/gui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetNode());
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
    if (duration <= 0) {
        m_tint = m_tintFrom = m_tintTo = target;
        m_fadeDuration = m_fadeElapsed = 0;
        return;
    }
    if (target == m_tintTo && m_fadeDuration > 0) return;  // already heading there
    // Starting from the current tint keeps an interrupted fade from jumping.
    m_tintFrom = m_tint;
    m_tintTo = target;
    m_fadeDuration = duration;
    m_fadeElapsed = 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    // During a fade the colour comes from its target, so changing only the alpha does not freeze
    // the colour halfway.
    Color target = m_fadeDuration > 0 ? m_tintTo : m_tint;
    CrossFadeColor(target.WithAlpha(alpha), duration);
}

void Graphic::AdvanceFade(float unscaledDelta) {
    if (m_fadeDuration <= 0) return;
    m_fadeElapsed += unscaledDelta;
    float t = m_fadeElapsed / m_fadeDuration;
    // The interpolation is unclamped, so a late step (t = 1.2) would overshoot without this exact
    // landing.
    if (t >= 1) {
        m_tint = m_tintTo;
        m_fadeDuration = m_fadeElapsed = 0;
        return;
    }
    m_tint = Color::LerpUnclamped(m_tintFrom, m_tintTo, t);
}

void Graphic::SetCulled(bool culled) {
    if (culled == m_culled) return;
    m_culled = culled;
    m_onCullStateChanged.Invoke(culled);
}

}  // namespace engine
