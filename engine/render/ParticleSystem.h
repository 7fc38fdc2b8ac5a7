#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

// A number that is either a constant or drawn between two values.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Lerp(float t) const { return min + (max - min) * t; }
};

// A colour that is either a constant or drawn between two colours.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(Color constant) : min(constant), max(constant) {}
    MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
};

// A piecewise-linear curve over a particle's life, time 0 (born) to 1 (gone).
struct LifetimeCurve {
    std::vector<std::pair<float, float>> keys;  // (time, value), in time order
    float Evaluate(float t) const;
};

struct LifetimeGradient {
    std::vector<std::pair<float, Color>> keys;  // (time, colour), in time order
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape {
    Point,   // from the node's origin, in every direction
    Sphere,  // from inside a ball, outward
    Cone,    // from a disc in the local XY plane, along local +Z, spreading by the cone angle
    Circle,  // from a circle in the local XY plane, outward within the plane
};
enum class ParticleSpace { Local, World };
enum class ParticleBlend { Additive, Alpha };

// Everything that shapes an effect; set it before playing, or any time.
struct ParticleSettings {
    // main
    float duration = 1;  // one cycle of emission, in seconds
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{1};
    MinMaxFloat startSpeed{2};
    MinMaxFloat startSize{0.2f};
    MinMaxFloat startRotation{0};  // degrees, in the screen plane
    MinMaxColor startColor;
    float gravityModifier = 0;  // times 9.81 units/s² downward, in world space
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 500;
    // emission
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    // shape
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;
    float coneAngle = 25;       // degrees from the axis
    bool emitFromEdge = false;  // circle and sphere: on the rim or surface only
    // over lifetime (unset curves leave start values alone)
    LifetimeGradient colorOverLifetime;
    LifetimeCurve sizeOverLifetime;
    // drawing
    ParticleBlend blend = ParticleBlend::Additive;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    uint32_t randomSeed = 0;           // 0: a seed of its own per system
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    Color startColor;
};

// Simulated on game time in Update; drawn by the renderer as camera-facing
// quads in one instanced call per system.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }

    // Starts emitting from the start of a cycle; a system already playing goes on.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    // Emits now, whatever the emission settings.
    void Emit(int count);
    // Advances the effect by `dt` seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    // From Play until Stop, or until a one-shot cycle has ended and its last particle died.
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    // Playing or with particles left.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    float PlaybackTime() const { return m_time; }
    size_t ParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& Particles() const { return m_particles; }

    // A particle's world position, size and colour now.
    Vector3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    static const std::shared_ptr<Texture>& DefaultTexture();
    // Enabled systems on active nodes.
    static const std::vector<ParticleSystem*>& AllEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Random01();
    void Spawn();

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0;
    float m_emitCarry = 0;
    std::vector<bool> m_burstDone;
    uint64_t m_rng = 0;
    bool m_seeded = false;
};

}  // namespace engine
