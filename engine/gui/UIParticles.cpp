/*
 * Simulates short-lived sparkles and turns the living ones into textured quads. Update feeds
 * unscaled frame time to Advance, which ages and moves the particles, drops the expired and then
 * calls Emit as often as the rate demands. PopulateMesh only reads that list, deriving size and
 * colour from age and adding the element's centre to each stored offset.
 */
#include "engine/gui/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/UIMeshWriter.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Each emitter draws its own sequence, so neighbours do not sparkle in step.
uint32_t NextSeed() {
    static uint32_t seed = 0x9e3779b9u;
    seed = seed * 1664525u + 1013904223u;
    // xorshift maps zero to zero for good, so the lowest bit is set to keep the seed non-zero.
    return seed | 1u;
}
}  // namespace

UIParticles::UIParticles() : m_seed(NextSeed()) {
    SetRaycastTarget(false);
}

float UIParticles::Random01() {
    // xorshift32: cheap, and the same run after run.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
}

void UIParticles::Play() {
    if (m_playing) return;
    m_playing = true;
    m_toNext = 0;
}

void UIParticles::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

void UIParticles::OnDisable() {
    // An element out of sight keeps no half-faded sparkles for when it comes back.
    m_particles.clear();
}

void UIParticles::Update() {
    Advance(Time::UnscaledDeltaTime());
}

void UIParticles::Emit() {
    // At the cap a birth is skipped, not postponed: Advance still moves its timer on.
    if (static_cast<int>(m_particles.size()) >= m_settings.maxParticles) return;
    float a = Random01() * 2 * Mathf::PI;
    Vector2 dir{std::cos(a), std::sin(a)};
    Particle p;
    p.position = dir * (m_settings.radius * (0.8f + 0.4f * Random01()));
    p.velocity = dir * (m_settings.speed * (0.6f + 0.8f * Random01()));
    p.angle = Random01() * 90;
    p.spin = m_settings.spin * (Random01() < 0.5f ? -1.0f : 1.0f);
    m_particles.push_back(p);
}

void UIParticles::Advance(float seconds) {
    if (seconds <= 0) return;
    float life = std::max(0.01f, m_settings.lifetime);
    for (Particle& p : m_particles) {
        p.age += seconds;
        p.position = p.position + p.velocity * seconds;
        p.angle += p.spin * seconds;
    }
    std::erase_if(m_particles, [life](const Particle& p) { return p.age >= life; });
    if (!m_playing || m_settings.rate <= 0) return;
    m_toNext -= seconds;
    // A long step gives several births: at rate 8, a step of 0.3 from 0 emits at -0.3, -0.175 and
    // -0.05, leaving 0.075 to wait.
    while (m_toNext <= 0) {
        Emit();
        m_toNext += 1 / m_settings.rate;
    }
}

void UIParticles::PopulateMesh(UIMeshWriter& writer, const Rect& rect) {
    if (m_particles.empty()) return;
    const Sprite* s = m_sprite.get();
    UITextureRef texture = s ? s->texture : UITextureRef::None();
    float life = std::max(0.01f, m_settings.lifetime);
    Vector2 centre = rect.Center();
    Vector2 uv[4] = {{s ? s->u0 : 0, s ? s->v1 : 1},
                     {s ? s->u1 : 1, s ? s->v1 : 1},
                     {s ? s->u1 : 1, s ? s->v0 : 0},
                     {s ? s->u0 : 0, s ? s->v0 : 0}};
    for (const Particle& p : m_particles) {
        float t = std::clamp(p.age / life, 0.0f, 1.0f);
        // Grows to its peak half-way, then shrinks away as it fades.
        float size = t < 0.5f ? Mathf::Lerp(m_settings.startSize, m_settings.peakSize, t * 2)
                              : Mathf::Lerp(m_settings.peakSize, 0.0f, (t - 0.5f) * 2);
        // Squaring t holds back the fade: at half life the colour is a quarter of the way to
        // endColor.
        Color c = Color::LerpUnclamped(m_settings.startColor, m_settings.endColor, t * t) * DrawColor();
        float r = size * 0.5f, a = p.angle * Mathf::DEG2RAD;
        Vector2 ax{std::cos(a) * r, std::sin(a) * r}, ay{-ax.y, ax.x};
        Vector2 o = centre + p.position;
        // ax and ay are perpendicular half-edges, so the quad turns about its own centre; corners
        // run in the same order as uv.
        Vector2 corners[4] = {o - ax - ay, o + ax - ay, o + ax + ay, o - ax + ay};
        writer.Fan(corners, uv, 4, c, texture);
    }
}

}  // namespace engine
