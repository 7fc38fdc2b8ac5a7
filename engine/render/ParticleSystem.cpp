/*
 * Simulates particle effects on the CPU and keeps the list of enabled systems. Update feeds game
 * time to Simulate, which first ages and moves the living particles, then walks the emission clock
 * and calls Spawn for new ones. Play resets that clock, Stop halts it, and Emit spawns without
 * regard to it. Stored particles hold only their start values; current size, colour and world
 * position are worked out on request from age and settings. All randomness comes from Random01, so
 * the order of its calls decides what a given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/render/ImageCanvas.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Holds plain pointers it does not own, which is why both OnDisable and the destructor take the
// system out.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> list;
    return list;
}
uint32_t g_seedCounter = 0;
constexpr float GRAVITY = 9.81f;
}  // namespace

// Times outside the keys take the nearest end value, and no keys give 1, which leaves the start
// size unchanged. With keys (0, 1) and (0.5, 3), t = 0.25 gives 2. Two keys at the same time make
// a step, and the earlier one wins at exactly that time.
float LifetimeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            auto [t0, v0] = keys[i - 1];
            auto [t1, v1] = keys[i];
            return t1 > t0 ? Mathf::LerpUnclamped(v0, v1, (t - t0) / (t1 - t0)) : v1;
        }
    return keys.back().second;
}

Color LifetimeGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            auto [t0, c0] = keys[i - 1];
            auto [t1, c1] = keys[i];
            return t1 > t0 ? Color::LerpUnclamped(c0, c1, (t - t0) / (t1 - t0)) : c1;
        }
    return keys.back().second;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() {
    return Registry();
}

void ParticleSystem::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    if (m_settings.playOnAwake) {
        // Play returns at once for a playing system, so the flag is cleared to make enabling start
        // a fresh cycle.
        m_playing = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    std::erase(Registry(), this);
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

// Returns a value from 0 up to but not including 1: the top 24 bits over 2^24 fit a float exactly,
// so the largest result is 16777215/16777216. Seeding waits for the first draw, so a seed set
// before then still counts.
float ParticleSystem::Random01() {
    if (!m_seeded) {
        uint32_t seed = m_settings.randomSeed ? m_settings.randomSeed : ++g_seedCounter * 2654435761u;
        // The seed changes only the low 32 bits, so the state cannot start at zero, where xorshift
        // would stay forever.
        m_rng = 0x9E3779B97F4A7C15ull ^ seed;
        m_seeded = true;
    }
    // xorshift64*: the same sequence on every platform for the same seed.
    m_rng ^= m_rng >> 12;
    m_rng ^= m_rng << 25;
    m_rng ^= m_rng >> 27;
    uint64_t r = m_rng * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

// Particles left from before stay alive; only the clock, the carry and the burst marks start over.
void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0;
    m_emitCarry = 0;
    m_burstDone.assign(m_settings.bursts.size(), false);
    m_seeded = m_seeded && m_settings.randomSeed == 0;  // a set seed replays the same effect
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_emitting = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

// Does nothing once maxParticles is reached; Simulate notices this by the unchanged particle
// count. Adding, removing or reordering random draws here changes every effect that has a fixed
// seed.
void ParticleSystem::Spawn() {
    const ParticleSettings& s = m_settings;
    if (static_cast<int>(m_particles.size()) >= std::max(s.maxParticles, 0)) return;
    Particle p;
    Vector3 pos, dir;
    auto randomUnit = [&] {
        // An even height and an even angle spread directions evenly over the sphere. The slice at
        // z = 0.6 has radius 0.8; the max keeps rounding from putting a negative number under the
        // root.
        float z = Random01() * 2 - 1;
        float a = Random01() * Mathf::PI * 2;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    switch (s.shape) {
        case ParticleShape::Point:
            dir = randomUnit();
            break;
        case ParticleShape::Sphere: {
            dir = randomUnit();
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 lands at half the radius.
            float r = s.emitFromEdge ? s.radius : s.radius * std::cbrt(Random01());
            pos = dir * r;
            break;
        }
        case ParticleShape::Cone: {
            float a = Random01() * Mathf::PI * 2;
            // The square root does the same for a disc's area: a draw of 0.25 lands at half the
            // radius.
            float f = std::sqrt(Random01());
            Vector3 radial(std::cos(a), std::sin(a), 0);
            pos = radial * (s.radius * f);
            // Stopping at 89 degrees keeps the tangent finite. At 45 degrees the spread is 1, so a
            // particle on the rim leaves at exactly 45 degrees from the axis.
            float spread = std::tan(Mathf::Clamp(s.coneAngle, 0.0f, 89.0f) * Mathf::DEG2RAD);
            // From a disc the spread grows toward the rim; from a point it is drawn across the cone.
            float tilt = s.radius > 1e-5f ? f : std::sqrt(Random01());
            dir = Vector3(radial.x * spread * tilt, radial.y * spread * tilt, 1).Normalized();
            break;
        }
        case ParticleShape::Circle: {
            float a = Random01() * Mathf::PI * 2;
            float f = s.emitFromEdge ? 1.0f : std::sqrt(Random01());
            dir = Vector3(std::cos(a), std::sin(a), 0);
            pos = dir * (s.radius * f);
            break;
        }
    }
    p.velocity = dir * s.startSpeed.Lerp(Random01());
    p.position = pos;
    // World particles are placed once, at birth, so later movement of the node does not drag them
    // along.
    if (s.simulationSpace == ParticleSpace::World && GetNode()) {
        p.position = GetNode()->TransformPoint(pos);
        p.velocity = GetNode()->LocalToWorld().MultiplyVector(p.velocity);
    }
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(s.startLifetime.Lerp(Random01()), 1e-3f);
    p.startSize = s.startSize.Lerp(Random01());
    p.rotation = s.startRotation.Lerp(Random01());
    float t = Random01();
    // One draw serves all channels, so the colour lies on the straight blend between min and max.
    p.startColor = Color::LerpUnclamped(s.startColor.min, s.startColor.max, t);
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    const ParticleSettings& s = m_settings;

    // Age and move what is alive.
    Vector3 gravity(0, -GRAVITY * s.gravityModifier * dt, 0);
    // Local velocities are in the node's frame, so gravity is turned into it and particles still
    // fall downward in the world.
    if (s.simulationSpace == ParticleSpace::Local && GetNode())
        gravity = GetNode()->InverseTransformDirection(gravity);
    // Survivors are packed to the front in their old order; kept never passes the particle being
    // read, so nothing unread is overwritten.
    size_t kept = 0;
    for (Particle& p : m_particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity;
        p.position += p.velocity * dt;
        m_particles[kept++] = p;
    }
    m_particles.resize(kept);

    // Bursts added after Play count from now on.
    if (m_burstDone.size() != s.bursts.size()) m_burstDone.resize(s.bursts.size(), false);
    if (m_emitting) {
        float duration = std::max(s.duration, 1e-3f);
        float left = dt;
        // Each pass covers one piece of a cycle. With duration 1, m_time 0.9 and dt 0.3, the first
        // pass runs 0.1 to the cycle's end and the second runs the remaining 0.2 from zero.
        while (m_emitting) {
            float step = std::min(left, duration - m_time);
            float start = m_time, end = m_time + step;
            float after = left - step;  // what is left of dt once this piece of the cycle is done
            // Particles born inside the step have already lived part of it.
            auto born = [&](float at, int count) {
                for (int k = 0; k < count; ++k) {
                    size_t before = m_particles.size();
                    Spawn();
                    if (m_particles.size() == before) return;
                    Particle& p = m_particles.back();
                    // In that example a particle born at 0.95 has lived 0.05 of its own piece plus
                    // the 0.2 after it, so it starts at age 0.25 and is moved ahead to match.
                    p.age = std::max(end - at, 0.0f) + after;
                    p.position += p.velocity * p.age;
                }
            };
            // The fraction carries over between frames: a rate of 10 at 60 frames per second adds
            // about 0.167 a frame, so a particle appears roughly every sixth frame.
            m_emitCarry += s.rateOverTime * step;
            int n = static_cast<int>(m_emitCarry);
            m_emitCarry -= n;
            for (int k = 0; k < n; ++k)
                born(start + step * (k + 1) / n, 1);
            for (size_t i = 0; i < s.bursts.size(); ++i)
                if (!m_burstDone[i] && s.bursts[i].time <= end && s.bursts[i].time >= start - 1e-6f) {
                    m_burstDone[i] = true;
                    born(std::max(s.bursts[i].time, start), std::max(s.bursts[i].count, 0));
                }
            m_time = end;
            left = after;
            if (m_time < duration - 1e-6f) break;
            if (!s.looping) {
                m_emitting = false;
                break;
            }
            m_time = 0;  // the next cycle
            m_burstDone.assign(s.bursts.size(), false);
            // With no time left, another pass would fire the next cycle's time-zero bursts now;
            // stopping leaves them to the next call.
            if (left <= 1e-7f) break;
        }
    }
    // A one-shot effect counts as playing until its last particle has died.
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (m_settings.simulationSpace == ParticleSpace::Local && GetNode())
        return GetNode()->TransformPoint(p.position);
    return p.position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.startSize * m_settings.sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    return p.startColor * m_settings.colorOverLifetime.Evaluate(p.age / p.lifetime);
}

// Painted on first use and then shared by every system without a texture of its own.
const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        // The background is white with zero alpha, so filtering at the dot's edge does not pull in
        // a dark colour. Radius 31 leaves a clear one-pixel border for clamped sampling.
        ImageCanvas canvas(64, 64, Color(1, 1, 1, 0));
        // A soft dot: a bright core that fades out to the edge.
        canvas.FillCircle({32, 32}, 31, Paint::Radial({32, 32}, 31, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
        canvas.FillCircle({32, 32}, 10, Paint::Radial({32, 32}, 10, Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)));
        auto t = Texture::FromImage(canvas.TakeImage(), TextureFilter::Trilinear, TextureWrap::Clamp);
        t->SetName("ParticleDot");
        return t;
    }();
    return dot;
}

}  // namespace engine
