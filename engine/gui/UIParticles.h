#pragma once
#include <cstdint>
#include <vector>

#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"

namespace engine {

// Sparkles drawn by the UI: small sprites born on a ring round the element's
// centre that drift outward, grow and fade, on real time (a paused game still
// sparkles). Stopping ends the emission and lets the living sparkles fade out.
// Draws nothing that catches a touch.
class UIParticles : public Graphic {
public:
    struct Settings {
        float rate = 8;         // sparkles born per second while playing
        float lifetime = 0.9f;  // seconds each one lives
        float radius = 40;      // canvas units from the centre where they are born
        float speed = 30;       // canvas units per second outward
        float startSize = 10;   // canvas units across when born
        float peakSize = 26;    // across at the middle of their life
        float spin = 180;       // degrees per second, either way
        Color startColor = Color::White();
        Color endColor = Color(1, 1, 1, 0);
        int maxParticles = 32;
    };

    UIParticles();

    Settings& GetSettings() { return m_settings; }
    const SpriteRef& GetSprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }

    // Starts emitting (the first sparkle at once); playing again changes nothing.
    void Play();
    // Ends the emission; `clear` also takes away the sparkles alive now.
    void Stop(bool clear = false);
    bool IsPlaying() const { return m_playing; }
    int AliveCount() const { return static_cast<int>(m_particles.size()); }
    // Moves the sparkles on by `seconds` (the frame does it with the real-time delta).
    void Advance(float seconds);

    void PopulateMesh(UIMeshWriter& writer, const Rect& rect) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, angle = 0, spin = 0;
    };
    void Emit();
    float Random01();

    Settings m_settings;
    SpriteRef m_sprite;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_toNext = 0;
    uint32_t m_seed;
};

}  // namespace engine
