#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// A step smoothed over one sample either side (PolyBLEP), so squares, pulses
// and saws carry no harmonics above half the sample rate to fold back down.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// `dt` is the phase moved per sample.
float Shape(Synth::Wave wave, double phase, double dt) {
    double p = phase - std::floor(phase);
    auto edge = [&](double at) { return Blep(p - at < 0 ? p - at + 1 : p - at, dt); };
    switch (wave) {
        case Synth::Wave::Sine:
            return static_cast<float>(std::sin(TWO_PI * p));
        case Synth::Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Synth::Wave::Square:  // squares sound louder than their peak
            return static_cast<float>(((p < 0.5 ? 1.0 : -1.0) + edge(0) - edge(0.5)) * 0.7);
        case Synth::Wave::Pulse:  // a quarter high; centred, so it adds no offset to the clip
            return static_cast<float>(((p < 0.25 ? 1.0 : -1.0) + edge(0) - edge(0.25) + 0.5) * 0.47);
        case Synth::Wave::Saw:
            return static_cast<float>((2 * p - 1 - edge(0)) * 0.8);
    }
    return 0;
}

// A sine wave by rotation: one multiply-add per sample instead of a sin.
class Rotor {
public:
    explicit Rotor(double cyclesPerSample, double phase = 0)
        : m_c(std::cos(TWO_PI * phase)),
          m_s(std::sin(TWO_PI * phase)),
          m_dc(std::cos(TWO_PI * cyclesPerSample)),
          m_ds(std::sin(TWO_PI * cyclesPerSample)) {}
    double Next() {
        double s = m_s;
        double c = m_c * m_dc - m_s * m_ds;
        m_s = m_s * m_dc + m_c * m_ds;
        m_c = c;
        return s;
    }

private:
    double m_c, m_s, m_dc, m_ds;
};

}  // namespace

Synth::Synth(int sampleRate, double seconds, bool loop, uint32_t seed)
    : m_rate(sampleRate),
      m_loop(loop),
      m_samples(static_cast<size_t>(std::max(1.0, seconds * sampleRate)), 0.0f),
      m_state(seed ? seed : 1) {}

double Synth::NoteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

float Synth::White() {
    // xorshift32: the same noise on every run, so clips never change between builds
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

double Synth::Random(double lo, double hi) {
    return lo + (hi - lo) * (White() * 0.5 + 0.5);
}

void Synth::Add(int64_t index, float value) {
    int64_t size = static_cast<int64_t>(m_samples.size());
    if (index < 0) return;
    if (index >= size) {
        if (!m_loop) return;
        index %= size;
    }
    m_samples[static_cast<size_t>(index)] += value;
}

void Synth::Tone(double start, double length, double fromHz, double toHz, Wave wave, float amp, double decay,
                 double attack) {
    int64_t first = At(start), count = At(length);
    if (count <= 0) return;
    double phase = 0, hz = fromHz;
    double glide = std::pow(toHz / fromHz, 1.0 / double(count));  // even steps in pitch, not in Hz
    double level = 1.0, fall = decay > 0 ? std::exp(-1.0 / (decay * m_rate)) : 1.0;
    int64_t attackSamples = std::max<int64_t>(1, At(attack)), fadeFrom = count - At(0.004);
    // A steady sine turns as a rotation: most of the music's notes, far cheaper than sin.
    const bool steadySine = wave == Wave::Sine && fromHz == toHz;
    Rotor rotor(fromHz / m_rate, fromHz / m_rate);
    for (int64_t i = 0; i < count; ++i) {
        double dt = hz / m_rate;
        phase += dt;
        hz *= glide;
        double env = i < attackSamples ? double(i) / double(attackSamples) : (level *= fall);
        if (i > fadeFrom) env *= double(count - i) / double(count - fadeFrom);
        float value = steadySine ? static_cast<float>(rotor.Next()) : Shape(wave, phase, dt);
        Add(first + i, amp * static_cast<float>(env) * value);
    }
}

void Synth::Bell(double start, double hz, float amp, double decay) {
    double length = decay * 6;
    int64_t first = At(start), count = At(length);
    // Levels fall by a constant factor per sample and the plain partials turn
    // as rotations: far cheaper than exp and sin on every sample.
    double level = 1.0, fall = std::exp(-1.0 / (decay * m_rate));
    double index = 2.5, indexFall = std::exp(-1.0 / (decay * 0.4 * m_rate));
    Rotor modulator(hz * 3.5 / m_rate), octave(hz * 2.0 / m_rate);
    double step = TWO_PI * hz / m_rate;
    int64_t fadeFrom = count - At(0.004);
    for (int64_t i = 0; i < count; ++i) {
        double tone = std::sin(step * double(i) + modulator.Next() * index) + 0.3 * octave.Next();
        double env = level * (i < 44 ? double(i) / 44 : 1.0);
        if (i > fadeFrom) env *= double(count - i) / double(count - fadeFrom);
        Add(first + i, amp * static_cast<float>(env * tone * 0.7));
        level *= fall;
        index *= indexFall;
    }
}

void Synth::Metal(double start, double hz, float amp, double decay) {
    // The modes of a thin free disc (a coin); the close pair near 4 beats into a shimmer.
    static constexpr double RATIOS[] = {1.0, 1.73, 2.33, 3.91, 4.11, 6.30};
    static constexpr double LEVELS[] = {1.0, 0.55, 0.7, 0.35, 0.3, 0.15};
    int64_t first = At(start);
    for (size_t k = 0; k < std::size(RATIOS); ++k) {
        double f = hz * RATIOS[k] * Random(0.994, 1.006);  // no two discs ring quite alike
        if (f > m_rate * 0.45) continue;
        double partDecay = decay / std::sqrt(RATIOS[k]);
        int64_t count = At(partDecay * 7);  // about -60 dB
        Rotor partial(f / m_rate, Random(0, 1));
        double level = LEVELS[k] * 0.35, fall = std::exp(-1.0 / (partDecay * m_rate));
        for (int64_t i = 0; i < count; ++i) {
            double env = level * (i < 22 ? double(i) / 22 : 1.0);
            Add(first + i, amp * static_cast<float>(env * partial.Next()));
            level *= fall;
        }
    }
    Noise(start, 0.006, amp * 0.5f, 9000, 6000, 0.002, 0.0002, true);  // the tick of the strike
}

void Synth::Noise(double start, double length, float amp, double fromHz, double toHz, double decay,
                  double attack, bool highPass) {
    int64_t first = At(start), count = At(length);
    if (count <= 0) return;
    double low = 0, k = 0;
    double cutoff = fromHz, glide = std::pow(toHz / fromHz, 1.0 / double(count));
    double level = 1.0, fall = decay > 0 ? std::exp(-1.0 / (decay * m_rate)) : 1.0;
    int64_t attackSamples = std::max<int64_t>(1, At(attack)), fadeFrom = count - At(0.004);
    for (int64_t i = 0; i < count; ++i) {
        if (i % 16 == 0) k = 1.0 - std::exp(-TWO_PI * cutoff / m_rate);  // the cut-off moves slowly
        cutoff *= glide;
        double white = White();
        low += k * (white - low);
        double sample = highPass ? white - low : low;
        double env = i < attackSamples ? double(i) / double(attackSamples) : (level *= fall);
        if (i > fadeFrom) env *= double(count - i) / double(count - fadeFrom);
        Add(first + i, amp * static_cast<float>(env * sample));
    }
}

void Synth::Rumble(double start, double length, float amp, double cutoffHz, double wobbleHz) {
    int64_t first = At(start), count = At(length);
    double low = 0, lower = 0;
    double k = 1.0 - std::exp(-TWO_PI * cutoffHz / m_rate);
    for (int64_t i = 0; i < count; ++i) {
        double t = double(i) / m_rate;
        low += k * (White() - low);
        lower += k * (low - lower);  // two poles: a deep, soft rumble
        double wobble = 0.65 + 0.35 * std::sin(TWO_PI * wobbleHz * t + 2.0 * std::sin(TWO_PI * 0.7 * t));
        double env = std::min(1.0, t / 0.25) * std::min(1.0, (length - t) / 0.6);
        Add(first + i, amp * static_cast<float>(env * wobble * lower * 6.0));
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0;
    for (float s : m_samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    float scale = peak / loudest;
    for (float& s : m_samples)
        s *= scale;
}

std::shared_ptr<AudioClip> Synth::Make(std::string name) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = m_rate;
    clip->samples = m_samples;
    if (!m_loop) {
        // Tails cut by the clip's end fade out instead of clicking.
        size_t fade = std::min(clip->samples.size(), static_cast<size_t>(m_rate * 0.01));
        for (size_t i = 0; i < fade; ++i)
            clip->samples[clip->samples.size() - 1 - i] *= float(i) / float(fade);
    }
    clip->loop = m_loop;
    return clip;
}

}  // namespace engine
