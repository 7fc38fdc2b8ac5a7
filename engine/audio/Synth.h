#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Builds a clip by adding simple voices into one buffer: tones with pitch
// glides, bells, metallic hits and filtered noise, each with a fast attack
// and an exponential decay. A looping clip wraps tails around to its start,
// so the loop has no seam.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Pulse, Saw };

    Synth(int sampleRate, double seconds, bool loop = false, uint32_t seed = 1);

    // A note gliding from `fromHz` to `toHz` over its length; `decay` is the
    // time for the level to fall to a third (0 holds it), with a short fade at the end.
    void Tone(double start, double length, double fromHz, double toHz, Wave wave, float amp, double decay = 0,
              double attack = 0.002);
    // A bright FM bell.
    void Bell(double start, double hz, float amp, double decay);
    // A struck piece of metal: inharmonic partials that die fast.
    void Metal(double start, double hz, float amp, double decay);
    // Noise through a one-pole filter whose cut-off glides from `fromHz` to
    // `toHz`; `highPass` keeps what is above it instead of below.
    void Noise(double start, double length, float amp, double fromHz, double toHz, double decay,
               double attack = 0.002, bool highPass = false);
    // Noise whose level wobbles `wobbleHz` times a second (rumbles, engines).
    void Rumble(double start, double length, float amp, double cutoffHz, double wobbleHz);

    // Scales the whole clip so that its loudest sample is `peak`.
    void Normalize(float peak);
    double Random(double lo, double hi);
    static double NoteHz(int midiNote);

    std::shared_ptr<AudioClip> Make(std::string name) const;

private:
    void Add(int64_t index, float value);
    int64_t At(double seconds) const { return static_cast<int64_t>(seconds * m_rate + 0.5); }
    float White();

    int m_rate;
    bool m_loop;
    std::vector<float> m_samples;
    uint32_t m_state;
};

}  // namespace engine
